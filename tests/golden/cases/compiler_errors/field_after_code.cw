suspend
field int h
