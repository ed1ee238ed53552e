exit
#include "missing.cw"
exit
