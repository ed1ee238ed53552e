global int a = "five"
