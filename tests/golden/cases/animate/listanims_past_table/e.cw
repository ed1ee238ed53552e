global entity e
animate entity e performing action 327
animate entity e performing action 328 kill
