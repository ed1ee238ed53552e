global entity e
global entity f
global int n
global vector v
global float r
reset ai entity e
exit
