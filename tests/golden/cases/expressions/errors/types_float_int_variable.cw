global int i
global float f
f = f - i
