global int a
global int b
wait random from 1 to 3 seconds
wait for all get entity other, a
