global entity e
global vector v
global int s
move e to v
