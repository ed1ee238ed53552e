label twice
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
exit
label twice
