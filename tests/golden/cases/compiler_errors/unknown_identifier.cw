global int a
wait_here
