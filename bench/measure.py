#!/usr/bin/env python3
"""Measures whole processes over the corpus: wall time and peak memory of
cw over the tree, cw once per script, the I/O floor (cat), the start-up floor
(/bin/true once per script) and the peer (Lua 5.4 compiling and dumping a Lua
corpus of the same number of files and the same size in one process)."""

import argparse
import os
import statistics
import subprocess
import sys

import corpus

# Runs of one invocation on the same ~10 KB script, for the start-up ratio.
STARTUP_REPEAT = 1000
PEAK = None


def run_once(argv, log, cwd=None):
    """Wall seconds and peak resident KB of the process and its children,
    measured by the small helper that starts it."""
    proc = subprocess.run([PEAK, log] + argv, stdout=subprocess.PIPE, cwd=cwd)
    if proc.returncode != 0:
        sys.exit("failed (%d): %s; see %s" % (proc.returncode, " ".join(argv), log))
    wall, kb = proc.stdout.split()
    return float(wall), int(kb)


def build_peak(work):
    """Compiles the timing helper into the work directory when it is missing."""
    global PEAK
    source = os.path.join(corpus.BENCH, "peak.cpp")
    PEAK = os.path.join(work, "peak")
    if not os.path.exists(PEAK) or os.path.getmtime(PEAK) < os.path.getmtime(source):
        subprocess.run(["g++", "-O2", "-o", PEAK, source], check=True)


def each(list_file, command):
    """One process of command per line of the list."""
    return ["xargs", "-a", list_file, "-d", "\n", "-n", "1"] + command


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=3, help="runs of each measurement")
    parser.add_argument("--scripts", type=int, default=5000)
    parser.add_argument("--quick", action="store_true",
                        help="one run over 500 scripts (a check that it works)")
    parser.add_argument("--work", default=corpus.DEFAULT_WORK)
    parser.add_argument("--cw", default=corpus.DEFAULT_CW)
    parser.add_argument("--rewrite", action="store_true",
                        help="leave each run's output files for the next run to write over "
                             "(by default they are removed first, untimed)")
    args = parser.parse_args()
    if args.quick:
        args.runs, args.scripts = 1, 500
    cw = os.path.abspath(args.cw)
    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    build_peak(work)
    root = corpus.ensure_corpus(work, args.scripts)
    cw_list = os.path.join(root, "cw.list")
    lua_list = os.path.join(root, "lua.list")
    scripts = corpus.read_list(cw_list)
    cw_bytes = sum(os.path.getsize(p) for p in scripts)
    lua_bytes = sum(os.path.getsize(p) for p in corpus.read_list(lua_list))

    # The script nearest 10 KB, and an empty one, for start-up and memory.
    ten_k = min(scripts, key=lambda p: abs(os.path.getsize(p) - 10240))
    repeat = os.path.join(work, "startup.list")
    with open(repeat, "w") as f:
        f.write((ten_k + "\n") * STARTUP_REPEAT)
    empty_dir = os.path.join(work, "empty")
    os.makedirs(empty_dir, exist_ok=True)
    empty = os.path.join(empty_dir, "empty.cw")
    open(empty, "wb").close()

    lua = os.path.join(corpus.BENCH, "dump.lua")
    log = os.path.join(work, "log")
    os.makedirs(log, exist_ok=True)
    catalog = [
        ("cw -dir 1", [cw, "-dir", "1", os.path.join(root, "cw")]),
        ("lua5.4 load+dump", ["lua5.4", lua, lua_list]),
        ("cat (I/O floor)", ["xargs", "-a", cw_list, "-d", "\n", "cat"]),
        ("cw per script", each(cw_list, [cw])),
        ("/bin/true per script", each(cw_list, ["/bin/true"])),
        ("cw 10 KB x%d" % STARTUP_REPEAT, each(repeat, [cw])),
        ("/bin/true x%d" % STARTUP_REPEAT, each(repeat, ["/bin/true"])),
        ("cw empty script", [cw, empty]),
    ]
    # The outputs that a run would write over: removed before it, outside the
    # timing, unless --rewrite. Writing over an earlier output costs each
    # compiler differently (a truncating open frees the old file's blocks).
    outputs = {
        "cw -dir 1": [p[:-3] + ".os" for p in scripts],
        "lua5.4 load+dump": [p[:-4] + ".luac" for p in corpus.read_list(lua_list)],
        "cw per script": [p[:-3] + ".os" for p in scripts],
    }

    def remove_outputs(name):
        if args.rewrite:
            return
        for p in outputs.get(name, []):
            try:
                os.remove(p)
            except FileNotFoundError:
                pass

    # Warm the page cache, then interleave the runs so drift hits all alike.
    run_once(catalog[2][1], os.path.join(log, "warm"))
    results = {name: [] for name, _ in catalog}
    for r in range(args.runs):
        for k, (name, argv) in enumerate(catalog):
            remove_outputs(name)
            results[name].append(run_once(argv, os.path.join(log, "%d.out" % k)))
        print("run %d of %d done" % (r + 1, args.runs), file=sys.stderr)

    def wall(name):
        return statistics.median(w for w, _ in results[name])

    def peak(name):
        return max(m for _, m in results[name])

    mb = 1e6
    print("corpus: %d scripts, %.1f MB of .cw, %.1f MB of .lua; %d run(s); %s; cw: %s"
          % (len(scripts), cw_bytes / mb, lua_bytes / mb, args.runs,
             "outputs written over" if args.rewrite else "fresh outputs", cw))
    print("%-24s %9s %9s %9s %10s %10s %9s" % ("", "median s", "min s", "max s", "MB/s",
                                               "scripts/s", "peak KB"))
    for name, _ in catalog:
        walls = [w for w, _ in results[name]]
        size = lua_bytes if name.startswith("lua") else cw_bytes
        count = len(scripts)
        if "x%d" % STARTUP_REPEAT in name:
            size, count = os.path.getsize(ten_k) * STARTUP_REPEAT, STARTUP_REPEAT
        elif name == "cw empty script":
            size, count = 0, 1
        med = statistics.median(walls)
        print("%-24s %9.3f %9.3f %9.3f %10.1f %10.0f %9d"
              % (name, med, min(walls), max(walls), size / mb / med, count / med, peak(name)))
    cw_rate = cw_bytes / wall("cw -dir 1")
    lua_rate = lua_bytes / wall("lua5.4 load+dump")
    print()
    print("cw -dir 1 vs Lua (MB/s ratio, target >= 1.5):     %.2f" % (cw_rate / lua_rate))
    print("cw -dir 1 vs cat (time ratio):                    %.2f"
          % (wall("cw -dir 1") / wall("cat (I/O floor)")))
    print("cw per script vs /bin/true (time, target <= 1.3): %.2f"
          % (wall("cw per script") / wall("/bin/true per script")))
    print("cw 10 KB vs /bin/true (time, target <= 1.3):      %.2f"
          % (wall("cw 10 KB x%d" % STARTUP_REPEAT) / wall("/bin/true x%d" % STARTUP_REPEAT)))
    print("peak memory, -dir run minus empty script:         %+d KB (target <= 4096)"
          % (peak("cw -dir 1") - peak("cw empty script")))


if __name__ == "__main__":
    main()
