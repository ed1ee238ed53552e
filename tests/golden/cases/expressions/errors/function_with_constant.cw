global float a
global float v
v = sin a + 1.0
