global int a
global int b
global vector v
wait 2 seconds
wait 1.5 second
wait 2 second
wait a seconds
wait for all a, b
wait for any clearing a
wait for all clearing b, a
wait for any "door", [1, 2.5, -3], 4
wait for all v.y, a
