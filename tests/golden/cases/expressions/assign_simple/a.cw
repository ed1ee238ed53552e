global int a = 5
a = 7
