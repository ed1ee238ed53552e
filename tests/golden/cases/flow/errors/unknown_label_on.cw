label there
on 1 = 1 goto where
