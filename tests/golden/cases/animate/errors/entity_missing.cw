global entity e
global entity f
global int n
global vector v
global float r
animate entity 5 performing action 5
exit
