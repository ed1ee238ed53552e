global float f
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
if f = 0
use entity sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin sin f
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
endif
