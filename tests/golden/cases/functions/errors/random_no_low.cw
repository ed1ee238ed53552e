global entity e
global int n
global float f
global vector v
use entity random from to 2
exit
