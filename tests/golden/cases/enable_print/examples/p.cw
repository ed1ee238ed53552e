global entity e
disable trigger entity e
enable ambient sounds
enable cinematics
disable plague skin
print 5
print 7 centered captioned
print 3 at level 2 to entity e
