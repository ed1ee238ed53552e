#!/usr/bin/env python3
"""Writes the benchmark corpus: a tree of realistic .cw scripts and a Lua
corpus of the same number of files and the same sizes.

The output depends only on the arguments: the same seed and count give the
same bytes on every machine.

    gen_corpus.py OUT_DIR [--scripts N] [--seed S]

OUT_DIR/cw/...     the scripts (area_NN/part_M/<name>_NNNN.cw), 1 to 16 KB each
OUT_DIR/lua/...    one .lua file per script, of the same size
OUT_DIR/lua.list   the Lua files, one a line
OUT_DIR/cw.list    the scripts, one a line
"""

import argparse
import os
import random
import sys

MIN_SIZE = 1024
MAX_SIZE = 16 * 1024
SCRIPTS_PER_PART = 25
PARTS_PER_AREA = 8

WORDS = [
    "harbour", "guard", "crate", "dock", "tower", "gate", "bridge", "cellar",
    "lantern", "wagon", "barrel", "signal", "patrol", "horn", "beacon", "ferry",
    "market", "chapel", "mill", "forge", "quarry", "rider", "scout", "cliff",
    "ridge", "hollow", "marsh", "keeper", "sentry", "convoy", "depot", "vault",
]
STRINGS = [
    "harbour_guard", "crate_01", "door", "bell", "ambient/horn.wav", "menu",
    "path_north", "spin", "The guard did not make it", "The dock is clear",
    "g_speed", "g_gravity", "map next", "sound/gate_open.wav", "roff/ferry",
    "cin_intro", "music/theme", "Hold the line", "Find the key", "scout_02",
]


class Script:
    """One script being written: its names, labels and text."""

    def __init__(self, rng):
        self.rng = rng
        self.lines = []
        self.size = 0
        self.ints = []
        self.floats = []
        self.vectors = []
        self.entities = []
        self.labels = []
        self.defines = []
        self.name_count = 0
        self.last_play = False  # the last statement can take an "on" option

    def add(self, line):
        self.lines.append(line)
        self.size += len(line) + 1
        code = line.strip()
        if code and not code.startswith(("//", "/*")) and not code.endswith("*/"):
            self.last_play = code.startswith("play ")

    def name(self, kind):
        self.name_count += 1
        word = self.rng.choice(WORDS)
        sep = self.rng.choice(["_", "_", "-", ""])
        return "%s%s%s%d" % (word, sep, kind, self.name_count)


def pick(rng, items):
    return items[rng.randrange(len(items))]


def int_lit(rng):
    return str(rng.choice([rng.randrange(0, 10), rng.randrange(0, 1000), -rng.randrange(1, 50)]))


def float_lit(rng):
    return "%d.%d" % (rng.randrange(0, 100), rng.randrange(0, 100))


def vec_lit(rng):
    parts = []
    for _ in range(3):
        parts.append(float_lit(rng) if rng.random() < 0.4 else str(rng.randrange(-256, 256)))
    return "[%s]" % ", ".join(parts)


def str_lit(rng):
    return '"%s"' % pick(rng, STRINGS)


def statement(s):
    """One simple statement, as the golden cases write each form."""
    rng = s.rng
    e = lambda: pick(rng, s.entities)
    i = lambda: pick(rng, s.ints)
    f = lambda: pick(rng, s.floats)
    v = lambda: pick(rng, s.vectors)
    n = lambda: str(rng.randrange(1, 20))
    x = lambda: float_lit(rng)
    st = lambda: str_lit(rng)
    vec = lambda: vec_lit(rng)
    anim = lambda: str(rng.randrange(0, 328))
    forms = [
        # wait
        lambda: "wait %s seconds" % n(),
        lambda: "wait %s second" % x(),
        lambda: "wait %s seconds" % i(),
        lambda: "wait for all %s, %s" % (i(), i()),
        lambda: "wait for any clearing %s" % i(),
        lambda: "wait for all clearing %s, %s" % (i(), i()),
        lambda: "wait for any %s, %s, %s" % (st(), vec(), n()),
        lambda: "wait for all %s.y, %s" % (v(), i()),
        lambda: "wait random from 1 to %s seconds" % n(),
        lambda: "wait for all get entity other, %s" % i(),
        # move and rotate
        lambda: "move entity %s to %s" % (e(), v()),
        lambda: "move entity %s to %s signaling %s at %s speed" % (e(), v(), i(), n()),
        lambda: "move entity %s to %s at %s speed over %s seconds" % (e(), v(), n(), n()),
        lambda: "move entity %s by %s" % (e(), vec()),
        lambda: "move entity %s.owner to %s over %s seconds at %s speed signaling %s.x"
        % (e(), v(), n(), x(), v()),
        lambda: "rotate entity %s by %s over %s seconds" % (e(), v(), n()),
        lambda: "rotate entity %s to %s signaling %s over 3 second at %s speed signaling %s"
        % (e(), v(), i(), i(), e()),
        lambda: "rotate entity %s.owner by [0, 90, 0]" % e(),
        lambda: "move entity get entity activator to random from 1 to 2 at sin %s speed" % n(),
        lambda: "rotate entity find entity with targetname %s by %s over random from 1 to 2 "
        "seconds signaling %s" % (st(), v(), i()),
        # animate
        lambda: "animate entity %s performing action %s" % (e(), anim()),
        lambda: "animate entity %s showing emotion %s" % (e(), n()),
        lambda: "animate entity %s performing action %s repeating holding" % (e(), anim()),
        lambda: "animate entity %s performing action %s kill by moving to %s"
        % (e(), anim(), vec()),
        lambda: "animate entity %s performing action %s nulltarget 2 kill targeting entity %s "
        "holding for 2.5 from source entity %s repeating for 3 times signaling %s by turning "
        "%s by moving %s" % (e(), i(), e(), e(), v(), vec(), vec()),
        lambda: "animate entity %s performing action %s repeating for 2 times signaling %s.x"
        % (e(), anim(), e()),
        lambda: "animate entity %s showing emotion %s by turning [0, 90, 0]" % (e(), i()),
        # enable, disable, print
        lambda: "enable trigger entity %s.owner" % e(),
        lambda: "disable trigger entity %s" % e(),
        lambda: "enable ambient sound",
        lambda: "disable ambient sounds",
        lambda: "enable cinematics",
        lambda: "disable cinematics",
        lambda: "enable plague skins",
        lambda: "disable plague skin",
        lambda: "print %s" % st(),
        lambda: "print %s" % i(),
        lambda: "print %s captioned to entity %s at level %s centered" % (st(), e(), i()),
        lambda: "print %s at level %s" % (st(), n()),
        lambda: "print %s to entity %s.owner centered" % (st(), e()),
        # built-in functions
        lambda: "use entity find entity player",
        lambda: "use entity find entity with targetname %s" % st(),
        lambda: "use entity find entity with scripttarget %s" % i(),
        lambda: 'use entity spawn entity with fields "a" = %s, "b" = %s' % (n(), x()),
        lambda: 'use entity spawn entity with field "c" = find entity player',
        lambda: "use entity get entity other",
        lambda: "use entity get entity activator",
        lambda: "use entity get entity player %s" % x(),
        lambda: "use entity random from sin 1 to cos %s" % vec(),
        lambda: "%s = random from 1 to sin %s" % (f(), f()),
        lambda: "%s = find entity with targetname %s" % (e(), st()),
        # sound, song, console
        lambda: "play sound %s" % st(),
        lambda: "play sound %s after %s seconds at volume 0.5 for entity %s" % (st(), n(), e()),
        lambda: "play sound %s on channel 3 at attenuation %s after 1 second" % (st(), f()),
        lambda: "play sound %s after 0.5 seconds on channel %s at attenuation 2 at volume 1 "
        "for entity %s" % (st(), i(), e()),
        lambda: "playsong %s" % n(),
        lambda: "playsong %s" % i(),
        lambda: "setcvar cvar %s to %s" % (st(), x()),
        lambda: "setcvar cvar %s to %s" % (st(), st()),
        lambda: "setcvar cvar %s to %s" % (st(), f()),
        lambda: "run console command %s" % st(),
        # resources and entities
        lambda: "cache sound %s" % st(),
        lambda: "cache roff %s" % st(),
        lambda: "cache strings %s" % st(),
        lambda: "unload sound %s" % st(),
        lambda: "unload roff %s" % st(),
        lambda: "moverotate entity %s from file %s" % (e(), st()),
        lambda: "moverotate entity %s from file %s signaling %s signaling %s"
        % (e(), st(), v(), f()),
        lambda: "copy player attributes from entity %s to entity %s" % (e(), e()),
        lambda: "set view angles of entity %s to %s" % (e(), vec()),
        lambda: "set view angles of entity %s to %s" % (e(), v()),
        lambda: "set cache size to %s" % n(),
        lambda: "set cache size to %s" % i(),
        lambda: "reset ai for entity %s" % e(),
        # vehicles
        lambda: "helicopter entity %s %s" % (e(), n()),
        lambda: "tank entity %s 2 facing %s to %s" % (e(), v(), v()),
        lambda: "snowcat entity %s 2 signaling %s for 4 units targetname %s" % (e(), f(), e()),
        lambda: "helicopter entity %s %s for random from 1 to 3 seconds" % (e(), i()),
        lambda: "tank entity %s 7 for 5 unit for 6 second targetname %s targetname %s to "
        "[1, 2, 3] signaling %s signaling %s.x" % (e(), e(), e(), e(), e()),
        lambda: "snowcat entity %s -1 facing %s for sin 2 units" % (e(), v()),
        # expressions and assignment
        lambda: "%s = %s + %s" % (i(), i(), n()),
        lambda: "%s = %s - -3" % (i(), i()),
        lambda: "%s = %s * %s" % (f(), f(), x()),
        lambda: "%s = 1.0 / %s" % (f(), f()),
        lambda: "%s += %s" % (i(), n()),
        lambda: "%s -= %s" % (i(), i()),
        lambda: "%s *= %s / 2.0" % (f(), f()),
        lambda: "%s = %s + %s" % (v(), vec(), v()),
        lambda: "%s.y = %s" % (v(), x()),
        lambda: "%s.health = %s" % (e(), i()),
        lambda: "%s = sin %s + cos %s" % (f(), f(), f()),
        lambda: "%s = %s" % (i(), int_lit(rng)),
        # simple statements
        # A debug list runs on into a following option word: a wait ends it.
        lambda: "debug enable move, time\nwait %s seconds" % n(),
        lambda: "debug disable rotate\nwait %s second" % x(),
        lambda: "use entity %s" % e(),
        lambda: "remove entity %s" % e(),
        lambda: "suspend",
    ]
    # Assignments and waits are the most common statements in real scripts.
    if rng.random() < 0.25:
        return pick(rng, forms[-17:-5])()
    return pick(rng, forms)()


def condition(s):
    rng = s.rng
    ops = ["<", ">", "=", "==", "!=", "<=", ">=", "!"]
    choice = rng.randrange(4)
    if choice == 0:
        return "%s %s %s" % (pick(rng, s.ints), pick(rng, ops), pick(rng, s.ints))
    if choice == 1:
        return "%s %s %s" % (pick(rng, s.ints), pick(rng, ops), rng.randrange(0, 10))
    if choice == 2:
        return "%s.health < %d" % (pick(rng, s.entities), rng.randrange(1, 100))
    return "cos %s > %s" % (pick(rng, s.floats), float_lit(rng))


def comment(s):
    rng = s.rng
    words = " ".join(pick(rng, WORDS) for _ in range(rng.randrange(3, 10)))
    if rng.random() < 0.8:
        return ["// " + words]
    return ["/* " + words, "   " + " ".join(pick(rng, WORDS) for _ in range(4)) + " */"]


def block(s, depth, indent):
    """Statements and nested blocks until the script has its share of text."""
    rng = s.rng
    pad = "  " * indent
    count = rng.randrange(2, 8)
    for _ in range(count):
        r = rng.random()
        if r < 0.06 and depth < 4:
            s.add(pad + "if " + condition(s))
            block(s, depth + 1, indent + 1)
            if rng.random() < 0.4:
                s.add(pad + "else")
                block(s, depth + 1, indent + 1)
            s.add(pad + "endif")
        elif r < 0.09 and depth < 4:
            s.add(pad + "while " + condition(s))
            block(s, depth + 1, indent + 1)
            s.add(pad + "endwhile")
        elif r < 0.12:
            for line in comment(s):
                s.add(pad + line)
        elif r < 0.14 and s.defines:
            name, _ = pick(rng, s.defines)
            s.add(pad + "%s = %s" % (pick(rng, s.ints), name))
        else:
            s.add(pad + statement(s))


def make_script(rng, target):
    s = Script(rng)
    for line in comment(s):
        s.add(line)
    s.add("field int health")
    s.add("field entity owner")
    if rng.random() < 0.5:
        s.add("field float %s" % s.name("f"))
    for _ in range(rng.randrange(0, 3)):
        name = s.name("K").upper()
        s.defines.append((name, int_lit(rng)))
        s.add("#define %s %s" % s.defines[-1])
    if rng.random() < 0.2:
        s.add("#ifdef %s" % (s.defines[0][0] if s.defines else "NEVER_DEFINED"))
        name = s.name("i")
        s.add("global int %s" % name)
        s.ints.append(name)
        s.add("#else")
        s.add("global int %s" % s.ints[-1])
        s.add("#endif")
    scopes = ["global", "global", "local", "parameter"]
    for kind, store, lit in (("int", s.ints, int_lit), ("float", s.floats, float_lit),
                             ("vector", s.vectors, vec_lit), ("entity", s.entities, None)):
        for _ in range(rng.randrange(2, 6)):
            name = s.name(kind[0])
            scope = pick(rng, scopes) if kind != "entity" else "global"
            if lit is not None and rng.random() < 0.5:
                s.add("%s %s %s = %s" % (scope, kind, name, lit(rng)))
            else:
                s.add("%s %s %s" % (scope, kind, name))
            store.append(name)
    s.add("")
    s.add("debug enable move, time")
    for e in s.entities:
        s.add('%s = find entity with targetname "%s"' % (e, e))
    labels = ["%s_%d" % (pick(rng, WORDS), k) for k in range(rng.randrange(1, 6))]
    placed = 0
    # Room for the labels not yet placed and the closing exit.
    reserve = sum(len(l) + 7 for l in labels) + 200
    while True:
        mark = (len(s.lines), s.size, placed)
        if placed < len(labels) and rng.random() < 0.15:
            s.add("")
            s.add("label " + labels[placed])
            placed += 1
        if placed and rng.random() < 0.1:
            # "on" after a play statement would be read as its channel option.
            if rng.random() < 0.5 or s.last_play:
                s.add("goto " + pick(rng, labels[:placed]))
            else:
                s.add("on %s goto %s" % (condition(s), pick(rng, labels)))
        block(s, 0, 0)
        if s.size > target - reserve:
            del s.lines[mark[0]:]
            s.size, placed = mark[1], mark[2]
            break
    # Fill the rest with single statements.
    while True:
        line = statement(s)
        if s.size + len(line) + 1 > target - reserve:
            break
        s.add(line)
    while placed < len(labels):
        s.add("label " + labels[placed])
        placed += 1
    s.add("exit")
    text = ("\n".join(s.lines) + "\n").encode()
    assert len(text) <= target, "declarations do not fit in %d bytes" % target
    return pad_to(text, target, b"// ", b"\n")


def pad_to(data, target, open_mark, close):
    """Cuts or pads the text to exactly target bytes with one trailing comment."""
    if len(data) > target:
        cut = data.rfind(b"\n", 0, target - len(open_mark) - len(close))
        data = data[: cut + 1]
    room = target - len(data) - len(open_mark) - len(close)
    if room < 0:
        return data + b"\n" * (target - len(data))
    filler = (b"end of cue " * (room // 11 + 1))[:room]
    return data + open_mark + filler + close


LUA_HEAD = """-- cue %d: generated to compile, not to run
local M = {}
local floor, sin, cos = math.floor, math.sin, math.cos
"""


def lua_function(rng, k):
    name = "%s_%d" % (pick(rng, WORDS), k)
    a, b = pick(rng, WORDS), pick(rng, WORDS) + "_v"
    body = []
    body.append("function M.%s(%s, %s, opts)" % (name, a, b))
    body.append("  local total, seen = 0, {}")
    body.append("  opts = opts or { speed = %s, label = %s }" % (float_lit(rng), str_lit(rng)))
    for _ in range(rng.randrange(2, 6)):
        r = rng.randrange(6)
        if r == 0:
            body.append("  for i = 1, %d do" % rng.randrange(2, 40))
            body.append("    total = total + i * %s - floor(%s / 2)" % (float_lit(rng), a))
            body.append("    seen[#seen + 1] = { x = i, y = %s, tag = %s }" % (b, str_lit(rng)))
            body.append("  end")
        elif r == 1:
            body.append("  if %s > %d and opts.speed < %s then" % (a, rng.randrange(50),
                                                                 float_lit(rng)))
            body.append("    total = total + sin(%s) * cos(%s)" % (a, b))
            body.append("  elseif %s == nil then" % b)
            body.append("    return nil, %s .. tostring(%s)" % (str_lit(rng), a))
            body.append("  else")
            body.append("    total = total - %d" % rng.randrange(100))
            body.append("  end")
        elif r == 2:
            body.append("  local list = { %s }" % ", ".join(str(rng.randrange(999))
                                                          for _ in range(rng.randrange(3, 12))))
            body.append("  for _, value in ipairs(list) do")
            body.append("    if value %% %d == 0 then total = total + value end" %
                        rng.randrange(2, 9))
            body.append("  end")
        elif r == 3:
            body.append("  while total < %d do" % rng.randrange(100, 1000))
            body.append("    total = total * 2 + #seen")
            body.append("  end")
        elif r == 4:
            body.append('  local text = string.format("%%s:%%d", %s, total)' % str_lit(rng))
            body.append("  seen.text = text:upper() .. opts.label")
        else:
            body.append("  local ok, err = pcall(function() return %s.%s end)" % (b, name))
            body.append("  if not ok then total = total + 1 end")
    body.append("  return total, seen")
    body.append("end")
    return body


def make_lua(rng, index, target):
    lines = (LUA_HEAD % index).split("\n")
    size = sum(len(l) + 1 for l in lines)
    k = 0
    while size < target - 200:
        for line in lua_function(rng, k):
            lines.append(line)
            size += len(line) + 1
        k += 1
    lines.append("return M")
    text = ("\n".join(lines) + "\n").encode()
    if len(text) > target:
        # Whole functions only: cut after the last complete one that fits.
        cut = text.rfind(b"\nend\n", 0, target - 12)
        text = text[: cut + 5] + b"return M\n"
    return pad_to(text, target, b"-- ", b"\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out")
    parser.add_argument("--scripts", type=int, default=5000)
    parser.add_argument("--seed", type=int, default=9)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    cw_list, lua_list = [], []
    total = 0
    for index in range(args.scripts):
        part = index // SCRIPTS_PER_PART
        area = part // PARTS_PER_AREA
        rel = os.path.join("area_%02d" % area, "part_%d" % (part % PARTS_PER_AREA))
        stem = "%s_%04d" % (pick(rng, WORDS), index)
        target = rng.randrange(MIN_SIZE, MAX_SIZE + 1)
        cw = make_script(random.Random(rng.getrandbits(32)), target)
        lua = make_lua(random.Random(rng.getrandbits(32)), index, target)
        for kind, data, ext, listing in (("cw", cw, ".cw", cw_list), ("lua", lua, ".lua",
                                                                      lua_list)):
            directory = os.path.join(args.out, kind, rel)
            os.makedirs(directory, exist_ok=True)
            path = os.path.join(directory, stem + ext)
            with open(path, "wb") as out:
                out.write(data)
            listing.append(path)
        total += len(cw)
    for name, listing in (("cw.list", cw_list), ("lua.list", lua_list)):
        with open(os.path.join(args.out, name), "w") as out:
            out.write("\n".join(listing) + "\n")
    print("%d scripts, %d bytes, in %s" % (args.scripts, total, args.out), file=sys.stderr)


if __name__ == "__main__":
    main()
