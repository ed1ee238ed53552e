global entity e
debug enable
move entity e
