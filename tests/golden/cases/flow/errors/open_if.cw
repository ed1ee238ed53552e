global int a
global int b
global int c
if a = b
exit
