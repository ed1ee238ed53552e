label exit
