global entity e
global entity f
global int n
global vector v
global float r
set view angles of e to [0, 90, 0]
exit
