global entity e
global int n
global float f
global vector v
tank entity e 1 targetname n
exit
