field int health
field float x
global int a
local int b
global int c
local vector v = [0, 0, 1]
parameter int p = 3
parameter int q
global float f = -2.5
global entity e
local int a
parameter int a = -5
