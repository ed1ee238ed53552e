global entity e
global entity f
global int n
global vector v
global float r
play sound "s" for entity v
exit
