bogus exit
