"""Shared by the benchmark scripts: paths and the corpus, made when missing."""

import os
import subprocess
import sys

BENCH = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(BENCH)
DEFAULT_WORK = os.path.join(ROOT, "build", "bench")
DEFAULT_CW = os.path.join(ROOT, "build", "release", "cw")
SEED = 9


def ensure_corpus(work, scripts):
    """The corpus directory for that many scripts; generated once, and again
    when the generator changes."""
    out = os.path.join(work, "corpus-%d" % scripts)
    generator = os.path.join(BENCH, "gen_corpus.py")
    with open(generator, "rb") as f:
        stamp_text = "%d %d %d\n" % (scripts, SEED, hash_bytes(f.read()))
    stamp = os.path.join(out, "stamp")
    if os.path.exists(stamp):
        with open(stamp) as f:
            if f.read() == stamp_text:
                return out
    if os.path.exists(out):
        subprocess.run(["rm", "-rf", out], check=True)
    print("generating %d scripts in %s ..." % (scripts, out), file=sys.stderr)
    subprocess.run([sys.executable, generator, out, "--scripts", str(scripts), "--seed",
                    str(SEED)], check=True)
    with open(stamp, "w") as f:
        f.write(stamp_text)
    return out


def hash_bytes(data):
    # FNV-1a: stable across runs, unlike hash().
    h = 0xCBF29CE484222325
    for b in data:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def read_list(path):
    with open(path) as f:
        return [line for line in f.read().split("\n") if line]
