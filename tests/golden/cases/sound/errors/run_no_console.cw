global entity e
global entity f
global int n
global vector v
global float r
run command "quit"
exit
