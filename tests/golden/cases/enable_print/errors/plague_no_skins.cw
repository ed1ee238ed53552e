global entity e
global int n
global float f
global vector v
disable plague sounds
