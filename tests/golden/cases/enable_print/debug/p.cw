global entity e
enable trigger entity e
disable ambient sounds
enable plague skin
print "hi" at level 2 to entity e centered
