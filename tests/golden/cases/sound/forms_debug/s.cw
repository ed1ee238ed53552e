global entity e
play sound "door" after 2 seconds at volume 0.5 for entity e
playsong 3
setcvar cvar "g_speed" to 1.5
run console command "map next"
