global entity e
global int n
global float f
global vector v
use entity spawn entity with fields get entity other = 1
exit
