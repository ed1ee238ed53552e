global entity e
global entity f
global int n
global vector v
global float r
animate entity e performing 5
exit
