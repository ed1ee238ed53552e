global vector v = [1, 2, 3 4
