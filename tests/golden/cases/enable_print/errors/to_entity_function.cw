global entity e
print 1 to entity get entity other
