global entity h
global vector v
helicopter entity h 1 to v for 2.5 seconds
tank entity h 2
snowcat entity h 3 signaling h
