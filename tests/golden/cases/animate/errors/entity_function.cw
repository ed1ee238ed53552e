global entity e
global entity f
global int n
global vector v
global float r
animate entity get entity other performing action 5
exit
