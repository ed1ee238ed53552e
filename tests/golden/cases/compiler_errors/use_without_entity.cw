global entity e
use e
