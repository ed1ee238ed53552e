field int health
global entity e
use entity e.health
