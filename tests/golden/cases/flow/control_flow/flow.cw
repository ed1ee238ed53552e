global int a
global int b
global int c
goto forward
label top
if a < b
  a = 1
else
  a = 2
endif
if a = b endif
if a <= b exit else suspend else exit endif
while a > b
  if a ! b
    goto top
  endif
  a -= 1
endwhile
on a >= 3 goto inside
while a == b
  label inside
endwhile
label forward
if 1 = 2.5
endif
label a
on "x" != 1.0 goto a
if a < = b endif
if a > b endif
if a != b endif
