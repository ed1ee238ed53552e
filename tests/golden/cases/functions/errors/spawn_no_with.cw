global entity e
global int n
global float f
global vector v
use entity spawn entity fields "a" = 1
exit
