#include "e.cw"
#include "e.cw"
