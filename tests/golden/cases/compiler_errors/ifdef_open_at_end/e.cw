#ifdef NOTHING
exit
