if exit
