exit
resume
