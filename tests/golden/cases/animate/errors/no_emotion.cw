global entity e
global entity f
global int n
global vector v
global float r
animate entity e showing 3
exit
