global entity e
global int n
global float f
global vector v
helicopter entity find entity player 1
exit
