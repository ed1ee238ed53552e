goto top
