global entity e
global vector v
global int s
rotate entity e to v signaling
exit
