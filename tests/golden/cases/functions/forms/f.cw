global entity e
global int n
global float f
global float x
global float y
use entity find entity player
use entity find entity with targetname "door"
use entity find entity with scripttarget n
use entity find entity with targetname find entity with scripttarget e.x
use entity sin f
use entity cos 1.5
use entity spawn entity with fields "a" = 1, "b" = 2.5
use entity spawn entity with field "c" = find entity player
use entity get entity other
use entity get entity activator
use entity get entity player 1.5
use entity get entity player n
use entity random from sin 1 to cos [1, 2, 3]
x = random from 1 to sin y
