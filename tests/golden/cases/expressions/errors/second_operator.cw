global int a
global int b
global int c
global int v
v = a + b + c
