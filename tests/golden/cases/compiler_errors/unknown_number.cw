exit
5
