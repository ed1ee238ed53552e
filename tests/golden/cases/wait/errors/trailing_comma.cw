global int a
global entity e
wait for any a,
exit
