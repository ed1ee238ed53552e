field int health
global int i
global float f
global vector v
global entity e
// not folded: 2 is pushed first
i = 1 + 2
i = i - -3
f = f * 2.5
f = 1.0 / f
i += 4
i -= i
f *= f / 2.0
f / = 2.0
v = [1, 2, 3] + v
v.y = 1.5
e.health = i
e = e
// the target's type is not compared with the expression's
i = 2.5
i = "a" + "b"
