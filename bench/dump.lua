-- The peer's side of the benchmark: compiles every file of a list in one
-- process and writes each compiled chunk beside its source.
--   lua5.4 dump.lua LIST
local list = assert(io.open(arg[1], "r"))
for path in list:lines() do
  local source = assert(io.open(path, "rb"))
  local text = source:read("a")
  source:close()
  local chunk = assert(load(text, "@" .. path))
  local out = assert(io.open(path:sub(1, -5) .. ".luac", "wb"))
  out:write(string.dump(chunk))
  out:close()
end
list:close()
