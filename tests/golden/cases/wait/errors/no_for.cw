global int a
global entity e
wait all a
