global entity e
global vector v
global int s
rotate e to v
