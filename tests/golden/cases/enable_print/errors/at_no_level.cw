global entity e
global int n
global float f
global vector v
print 1 at 2
