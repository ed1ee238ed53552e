global int v
v + 5
