global entity e
global int n
global float f
global vector v
tank entity e 2 for 5 minutes
exit
