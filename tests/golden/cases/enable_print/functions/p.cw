global entity e
enable trigger entity find entity player
