global entity e
global int n
animate entity e performing action 7
animate entity e showing emotion 7
animate entity e performing action n
animate entity e performing action 7 repeating
