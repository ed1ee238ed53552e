exit
bogus
