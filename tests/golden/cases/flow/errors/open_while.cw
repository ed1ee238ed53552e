while 1 = 1
exit
