global entity e
global int n
global float f
global vector v
use entity get entity player sin 1
exit
