exit
#endif
