debug enable , move
