global entity alpha
global entity beta
global entity e
debug enable move, time
debug disable rotate
debug variables
debug disable
debug enable
debug enable move, move
use entity e
remove entity e
suspend
exit
debug disable time,
exit
