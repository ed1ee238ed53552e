global entity e
global entity f
global int n
global vector v
global float r
copy attributes from entity e to entity f
exit
