global entity e
global int n
global float f
global vector v
snowcat entity e 1 signaling 5
exit
