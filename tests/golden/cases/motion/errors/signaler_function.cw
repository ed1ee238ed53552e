global entity e
global vector v
move entity e to v signaling get entity other
