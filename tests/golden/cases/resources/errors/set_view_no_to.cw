global entity e
global entity f
global int n
global vector v
global float r
set view angles of entity e [0, 90, 0]
exit
