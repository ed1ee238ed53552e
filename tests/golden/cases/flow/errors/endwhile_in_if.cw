if 1 = 1
endwhile
