global int a
global entity e
wait 3 exit
