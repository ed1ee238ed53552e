global entity e
global int n
global float f
global vector v
use entity get other
exit
