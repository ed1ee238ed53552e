global entity e
global entity f
global int n
global vector v
global float r
unload sound 5
exit
