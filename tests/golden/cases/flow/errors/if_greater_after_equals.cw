global int a
global int b
if a => b
