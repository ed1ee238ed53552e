global int i
remove entity i
