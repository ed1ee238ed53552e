global int v
v-=3
