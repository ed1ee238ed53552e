global int a = 5
field int health
output here
local vector v = [1, -2, 3.5]
exit
