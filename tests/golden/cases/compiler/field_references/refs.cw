field entity escort
field float x
global entity e
local entity e
use entity e.escort
remove entity e.escort
use entity e
