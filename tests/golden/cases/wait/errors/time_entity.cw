global int a
global entity e
wait e seconds
