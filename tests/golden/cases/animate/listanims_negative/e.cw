global entity e
animate entity e performing action 3
animate entity e performing action -1
exit
