global int b
global int v
v = b +
exit
