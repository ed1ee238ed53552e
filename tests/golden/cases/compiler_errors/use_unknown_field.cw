global entity e
use entity e.nothing
