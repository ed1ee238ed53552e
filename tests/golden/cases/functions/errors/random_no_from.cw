global entity e
global int n
global float f
global vector v
use entity random 1 to 2
exit
