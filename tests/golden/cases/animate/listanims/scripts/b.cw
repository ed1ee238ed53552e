global entity e
animate entity e performing action 7
animate entity e performing action 327
animate entity e performing action 0
