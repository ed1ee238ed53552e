global vector v
use entity v.X
