global entity e
global int n
global float f
global vector v
snowcat v 3
exit
