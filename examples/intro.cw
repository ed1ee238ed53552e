// Harbour opening: the guard walks to the crates, the horn sounds, and the
// crate is cleared once the guard has arrived.
#define GUARD guard

field int health

global entity GUARD
global entity crate
global int arrived
local int tries = 0
local vector dock = [128, -64, 0.5]
parameter float pace = 1.5

debug enable move, time
GUARD = find entity with targetname "harbour_guard"
crate = find entity with targetname "crate_01"
move entity GUARD to dock over pace seconds signaling arrived
play sound "ambient/horn.wav" at volume 0.8
animate entity GUARD performing action 12

label again
tries += 1
wait for all arrived
if GUARD.health < 1
  print "The guard did not make it" centered
  exit
endif
if tries < 3
  goto again
endif
remove entity crate
print "The dock is clear" at level 2
exit
