global entity e
global vector v
global int s
move entity v to v
