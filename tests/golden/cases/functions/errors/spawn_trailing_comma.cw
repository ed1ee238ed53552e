global entity e
global int n
global float f
global vector v
use entity spawn entity with fields "a" = 1,
exit
