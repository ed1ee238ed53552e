print random from 1 to 2
