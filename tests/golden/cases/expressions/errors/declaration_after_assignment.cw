global int v
v = 1
global int w
