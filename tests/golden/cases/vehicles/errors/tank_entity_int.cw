global entity e
global int n
global float f
global vector v
tank entity n 1
exit
