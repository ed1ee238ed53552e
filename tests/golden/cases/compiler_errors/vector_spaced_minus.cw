global vector v = [- 1, 0, 0]
