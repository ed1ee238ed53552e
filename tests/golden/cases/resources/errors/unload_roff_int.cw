global entity e
global entity f
global int n
global vector v
global float r
unload roff 5
exit
