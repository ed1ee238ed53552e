global int a = - 5
