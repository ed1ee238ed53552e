while 1 <
exit
