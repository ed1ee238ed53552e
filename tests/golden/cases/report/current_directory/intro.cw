suspend
