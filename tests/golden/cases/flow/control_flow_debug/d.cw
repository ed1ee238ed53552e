global int a
global int b
label top
if a < b exit else exit endif
while a < b
  a += 1
endwhile
on a = b goto top
