global entity e
global entity f
global int n
global vector v
global float r
setcvar "g" to 1.5
exit
