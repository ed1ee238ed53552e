exit
global int a
