global int a
global int b
global vector v
a = a - b
a *= b / a
v.x = 1.0
