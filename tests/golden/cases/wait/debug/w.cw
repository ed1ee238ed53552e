global int a
global int b
wait 2 seconds
wait for all a, b
wait for any clearing a
