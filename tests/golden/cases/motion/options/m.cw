global entity e
global vector v
global int s
field entity leader
move entity e to v at 5 speed over 2 seconds
move entity e to v over 2 seconds at 5 speed
move entity e to v over 1 seconds over 2 seconds
move entity e by v
move entity e by [1, 0, -1] over [1, 2, 3] second
move entity e.leader to v over "slow" seconds at 1.5 speed signaling v.x
rotate entity e to v signaling s over 3 second at s speed signaling e
rotate entity e by v at 2 speed at 4 speed
rotate entity e.leader by [0, 90, 0]
