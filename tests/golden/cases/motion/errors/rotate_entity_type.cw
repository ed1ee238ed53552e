global entity e
global vector v
global int s
rotate entity 3 to v
