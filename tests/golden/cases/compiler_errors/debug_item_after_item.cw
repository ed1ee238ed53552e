debug enable move time
