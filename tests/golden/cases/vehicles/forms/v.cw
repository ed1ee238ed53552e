global entity h
global entity e
global int c
global vector v
global vector w
global float flag
helicopter entity h 3
tank entity h 2 facing v to w
snowcat entity h 2 signaling flag for 4 units targetname e
helicopter entity h c for random from 1 to 3 seconds
tank entity e 7 for 5 unit for 6 second targetname h targetname e to [1, 2, 3] signaling h signaling e.x
snowcat entity e -1 facing w for sin 2 units
