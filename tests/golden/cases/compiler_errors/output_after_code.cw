exit
output bin
