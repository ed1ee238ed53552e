global int a
field float hp
suspend
