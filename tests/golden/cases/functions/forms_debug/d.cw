global entity e
global int n
use entity find entity with scripttarget "s"
use entity spawn entity with fields "a" = n, "b" = get entity player 2
use entity random from e.x to cos n
