global entity e
global vector v
animate entity e performing action 5 by moving to [0, 64, 0] signaling v.y
animate entity e showing emotion 3 kill
