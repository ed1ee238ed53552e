global entity e
global entity f
global int n
global vector v
global float r
setcvar cvar 5 to 1.5
exit
