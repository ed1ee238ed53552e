label top
