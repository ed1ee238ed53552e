global entity e
global entity f
global int n
global vector v
global float r
moverotate entity e from file 5
exit
