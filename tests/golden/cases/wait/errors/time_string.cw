global int a
global entity e
wait "x" seconds
