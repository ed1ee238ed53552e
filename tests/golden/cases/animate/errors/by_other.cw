global entity e
global entity f
global int n
global vector v
global float r
animate entity e performing action 5 by rotating [0, 0, 0]
exit
