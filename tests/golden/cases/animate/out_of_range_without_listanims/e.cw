global entity e
animate entity e performing action -1
animate entity e performing action 328
