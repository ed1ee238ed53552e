label a
exit
label a
