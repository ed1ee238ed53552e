global float a
global float b
global float v
v = sin a + cos b
if cos a > 0.5
  v = sin b
endif
on sin a < cos b goto x
label x
