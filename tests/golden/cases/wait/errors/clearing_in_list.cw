global int a
global entity e
wait for all a, clearing
