global int v
v = 5-3
