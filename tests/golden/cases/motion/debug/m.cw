global entity e
global vector v
global int s
move entity e to v signaling s at 5 speed
rotate entity e by [0, 90, 0] over 2 seconds
