global entity e
global int n
field entity owner
enable trigger entity e.owner
enable ambient sound
disable ambient sounds
disable ambient sound
disable cinematics
enable plague skins
enable plague skin
disable plague skins
print "hello"
print n
print "all" captioned to entity e at level n centered
print 1 centered centered
print 1 at level 2 at level 3
print 2 to entity e to entity e.owner
