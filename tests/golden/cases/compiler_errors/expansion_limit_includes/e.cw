global int a
#include "f0.inc"
