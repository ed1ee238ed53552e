field entity owner
global entity e
global int n
global float r
global vector v
play sound "door"
play sound "door" after 2 seconds at volume 0.5 for entity e
play sound "bell" on channel 3 at attenuation r after 1 second
play sound "horn" after 0.5 seconds on channel n at attenuation 2 at volume 1 for entity e
play sound "last" at volume 1 at volume 0.25 for entity e for entity e.owner
playsong 3
playsong n
setcvar cvar "g_speed" to 1.5
setcvar cvar "name" to "cue"
setcvar cvar "g_gravity" to r
run console command "quit"
