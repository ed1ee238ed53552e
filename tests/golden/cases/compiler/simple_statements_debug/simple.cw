global entity e
debug enable move, rotate
use entity e
remove entity e
suspend
debug disable time, moverotate
exit
