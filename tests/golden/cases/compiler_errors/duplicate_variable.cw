global int a
local int a
global int a
