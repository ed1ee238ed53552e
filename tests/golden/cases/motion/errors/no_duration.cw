global entity e
global vector v
global int s
move entity e to v over seconds
