global entity e
global entity f
global int n
global vector v
global float r
playsong 3.0
exit
