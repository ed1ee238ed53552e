#!/usr/bin/env python3
"""Compiles the whole corpus and compares every output byte with a saved
reference run: the .os files of a plain and of a -debug run, the console text
(standard output and error, without the banner line) of each run, and with
-showops -listanims the listing and the animlist.txt it writes.

    check_objects.py --save     records the reference (before a change)
    check_objects.py            compares with it (after the change)
"""

import argparse
import os
import shutil
import subprocess
import sys

import corpus


def compile_corpus(cw, root, options):
    """Runs cw over the tree; answers {relative path: bytes} of its outputs."""
    tree = os.path.join(root, "cw")
    for base, _, files in os.walk(tree):
        for name in files:
            if name.endswith(".os") or name == "animlist.txt":
                os.remove(os.path.join(base, name))
    proc = subprocess.run([cw] + options + ["-dir", "1", tree], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
    if proc.returncode != 0:
        sys.exit("cw %s failed with status %d" % (" ".join(options), proc.returncode))
    outputs = {}
    # The banner names the build's date and time.
    outputs["console.txt"] = proc.stdout.split(b"\n", 1)[1]
    outputs["console-stderr.txt"] = proc.stderr
    for base, _, files in os.walk(tree):
        for name in files:
            if name.endswith(".os") or name == "animlist.txt":
                path = os.path.join(base, name)
                with open(path, "rb") as f:
                    outputs[os.path.relpath(path, tree)] = f.read()
    return outputs


RUNS = [("plain", []), ("debug", ["-debug"]), ("showops", ["-showops", "-listanims"])]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--save", action="store_true", help="record the reference run")
    parser.add_argument("--scripts", type=int, default=5000)
    parser.add_argument("--work", default=corpus.DEFAULT_WORK)
    parser.add_argument("--cw", default=corpus.DEFAULT_CW)
    args = parser.parse_args()
    cw = os.path.abspath(args.cw)
    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    root = corpus.ensure_corpus(work, args.scripts)
    reference = os.path.join(work, "reference-%d" % args.scripts)

    if args.save:
        shutil.rmtree(reference, ignore_errors=True)
    elif not os.path.isdir(reference):
        sys.exit("no reference run in %s: record one with --save first" % reference)
    differences = 0
    compared = 0
    for run, options in RUNS:
        outputs = compile_corpus(cw, root, options)
        base = os.path.join(reference, run)
        if args.save:
            for rel, data in outputs.items():
                path = os.path.join(base, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
            print("%s: saved %d files" % (run, len(outputs)))
            continue
        saved = set()
        for top, _, files in os.walk(base):
            for name in files:
                saved.add(os.path.relpath(os.path.join(top, name), base))
        for rel in sorted(saved | set(outputs)):
            compared += 1
            path = os.path.join(base, rel)
            if rel not in outputs or rel not in saved:
                differences += 1
                print("%s: %s only in the %s run" % (run, rel,
                                                     "new" if rel in outputs else "reference"))
                continue
            with open(path, "rb") as f:
                if f.read() != outputs[rel]:
                    differences += 1
                    print("%s: %s differs" % (run, rel))
        print("%s: %d files compared" % (run, len(saved | set(outputs))))
    if args.save:
        return
    if differences:
        sys.exit("%d of %d files differ" % (differences, compared))
    print("identical: %d files, every byte" % compared)


if __name__ == "__main__":
    main()
