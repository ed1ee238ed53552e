on 1 = 2 exit
