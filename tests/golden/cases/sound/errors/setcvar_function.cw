global entity e
global entity f
global int n
global vector v
global float r
setcvar cvar "g" to sin 1.0
exit
