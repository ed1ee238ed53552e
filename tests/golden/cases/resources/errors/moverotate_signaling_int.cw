global entity e
global entity f
global int n
global vector v
global float r
moverotate entity e from file "f" signaling 5
exit
