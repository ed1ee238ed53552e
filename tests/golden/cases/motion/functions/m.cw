global entity e
global vector v
global int s
move entity get entity activator to random from 1 to 2 at sin 5 speed
rotate entity find entity with targetname "door" by v over random from 1 to 2 seconds signaling s
