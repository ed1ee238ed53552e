global entity e = 0
