global entity e
global vector v
global int s
move entity e to v
move entity e to v signaling s at 5 speed
rotate entity e by v over 2 seconds
