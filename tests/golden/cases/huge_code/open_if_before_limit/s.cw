if 1 = 1
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
