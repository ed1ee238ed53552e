global entity e
global entity f
global int n
global vector v
global float r
copy player attributes from entity find entity player to entity e
exit
