global int a
global int v
v = a -3
