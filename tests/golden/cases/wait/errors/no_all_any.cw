global int a
global entity e
wait for a
