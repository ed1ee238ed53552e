// Harbour opening: the guard wakes, the crate is cleared, then the script
// waits to be resumed by the level.
#define GUARD guard

field int health
field entity escort

global entity GUARD
global entity crate
local float delay = 1.5
local vector start = [128, -64, 0.5]
parameter int mode = 2

debug enable move, time
use entity GUARD
remove entity crate
suspend
debug variables
exit
