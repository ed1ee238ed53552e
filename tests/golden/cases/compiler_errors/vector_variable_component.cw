global float a
global vector v = [a, 0, 0]
