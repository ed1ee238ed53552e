global entity e
global entity f
global int n
global vector v
global float r
copy player attributes from entity e entity f
exit
