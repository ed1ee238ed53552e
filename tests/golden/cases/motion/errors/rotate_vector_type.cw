global entity e
global vector v
global int s
rotate entity e by e
