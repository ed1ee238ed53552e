while 1 = 1
endif
