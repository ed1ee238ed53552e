global float f = 1
