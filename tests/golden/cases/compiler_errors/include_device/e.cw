exit
#include "NUL"
exit
