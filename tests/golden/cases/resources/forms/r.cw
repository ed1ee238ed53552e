global entity e
global entity f
global int n
global vector v
global float w
cache sound "door"
cache roff "path"
cache strings "menu"
unload sound "door"
unload roff "path"
moverotate entity e from file "spin"
moverotate entity e from file "spin" signaling v signaling w
copy player attributes from entity e to entity f
set view angles of entity e to [0, 90, 0]
set view angles of entity f to v
set cache size to 4
set cache size to n
reset ai for entity e
