global int a
global entity e
wait [1, 2, 3] seconds
