global entity e
global entity f
global int n
global vector v
global float r
set cache size to 4.0
exit
