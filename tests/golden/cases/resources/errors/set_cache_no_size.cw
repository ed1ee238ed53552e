global entity e
global entity f
global int n
global vector v
global float r
set cache to 4
exit
