global entity e
global entity f
global int n
global vector v
global float r
playsong random from 1 to 3
exit
