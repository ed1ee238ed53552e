debug move
