global entity e
global int n
global float f
global vector v
tank 3
exit
