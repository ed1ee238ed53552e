on goto x
