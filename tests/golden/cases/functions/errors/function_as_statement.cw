global entity e
global int n
global float f
global vector v
sin f
exit
