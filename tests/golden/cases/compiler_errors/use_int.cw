global int i
use entity i
