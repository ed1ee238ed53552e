output sub
field int hp
global int a = 1
exit
