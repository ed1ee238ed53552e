global int b
global int c
global int v
v = b = c
