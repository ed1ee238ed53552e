output first
output second
exit
