label Error
goto error
