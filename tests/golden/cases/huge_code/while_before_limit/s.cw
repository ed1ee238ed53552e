while 1 = 1
exit
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
#include "c10k.cw"
endwhile
label late
goto late
