output nodir
