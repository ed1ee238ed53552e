global int v
v = exit
