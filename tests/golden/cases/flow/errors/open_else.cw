if 1 = 1
if 1 = 1
else
exit
