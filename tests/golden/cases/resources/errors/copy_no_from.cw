global entity e
global entity f
global int n
global vector v
global float r
copy player attributes entity e to entity f
exit
