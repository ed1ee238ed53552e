#include "f0.inc"
