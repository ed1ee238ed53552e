global int a = 5
global vector v
exit
