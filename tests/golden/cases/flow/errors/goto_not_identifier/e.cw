goto "top"
