global entity e
global entity f
global int n
global vector v
global float r
set cache size 4
exit
