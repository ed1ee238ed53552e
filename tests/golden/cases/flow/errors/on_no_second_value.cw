on 1 > goto x
