#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
while 1 = 1
if 1 = 1
exit
else
exit
endif
endwhile
bogus
