global int a
global int b
global int v
v = a-b
