while 1 2
