global vector v
use entity v.w
