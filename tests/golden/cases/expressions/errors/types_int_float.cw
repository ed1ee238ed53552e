global int v
v = 1 + 2.0
