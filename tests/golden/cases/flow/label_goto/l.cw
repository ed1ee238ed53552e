label top
goto top
