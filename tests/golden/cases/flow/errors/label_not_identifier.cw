label 5
