global entity e
global int n
global float f
global vector v
helicopter entity e 1 for seconds
exit
