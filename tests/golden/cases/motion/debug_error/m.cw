global entity e
global vector v
move entity e to v over 2 seconds
move entity e v
