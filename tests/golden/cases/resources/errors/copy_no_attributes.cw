global entity e
global entity f
global int n
global vector v
global float r
copy player from entity e to entity f
exit
