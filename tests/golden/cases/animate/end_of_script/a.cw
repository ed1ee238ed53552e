global entity e
animate entity e performing action 5 kill