global entity e
global int n
global float f
global vector v
tank entity e random from 1 to 2
exit
