global entity e
global entity f
global int n
global vector v
animate entity e performing action 5
animate entity e showing emotion 3
animate entity e performing action 5 repeating holding
animate entity e performing action 5 kill by moving to [0, 64, 0]
animate entity e performing action 5 kill by moving to [0, 64, 0] by moving [1, 1, 1]
animate entity e performing action n nulltarget 2 kill targeting entity f holding for 2.5 from source entity f repeating for 3 times signaling v by turning [1, 2, 3] by moving [4, 5, 6]
animate entity e performing action 1 repeating for 2 times repeating for 4 times signaling e.x
animate entity f showing emotion n by turning [0, 90, 0]
