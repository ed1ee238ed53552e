#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
goto nowhere
