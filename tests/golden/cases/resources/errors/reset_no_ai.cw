global entity e
global entity f
global int n
global vector v
global float r
reset for entity e
exit
