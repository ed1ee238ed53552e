global int b
global int a = b
