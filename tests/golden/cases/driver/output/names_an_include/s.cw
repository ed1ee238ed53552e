#include "inc.cw"
exit
