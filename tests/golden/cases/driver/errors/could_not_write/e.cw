output "/dev"
exit
