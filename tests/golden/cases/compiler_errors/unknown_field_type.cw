field text h
