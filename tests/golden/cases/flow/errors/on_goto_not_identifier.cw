on 1 = 2 goto 7
