global entity e
global int n
global float f
global vector v
snowcat entity e 1.5
exit
