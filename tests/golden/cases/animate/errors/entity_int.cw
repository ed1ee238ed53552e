global entity e
global entity f
global int n
global vector v
global float r
animate entity n performing action 5
exit
