global entity e
global vector v
global int s
move entity to v
