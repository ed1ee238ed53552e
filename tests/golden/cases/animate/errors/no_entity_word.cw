global entity e
global entity f
global int n
global vector v
global float r
animate e performing action 5
exit
