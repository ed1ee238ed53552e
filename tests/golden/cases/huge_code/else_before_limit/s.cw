if 1 = 1
exit
else
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
endif
