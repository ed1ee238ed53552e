global int a
suspend
