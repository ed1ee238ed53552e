global int wait
