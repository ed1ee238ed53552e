global entity e
global entity f
global int n
global vector v
global float r
animate entity e performing action random from 1 to 5
exit
