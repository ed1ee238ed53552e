while 1 = 1
else
