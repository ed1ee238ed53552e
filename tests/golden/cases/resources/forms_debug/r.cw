global entity e
global vector v
cache roff "path"
unload sound "door"
moverotate entity e from file "spin" signaling v.x
copy player attributes from entity e to entity e
set view angles of entity e to [0, 90, 0]
set cache size to 4
reset ai for entity e
