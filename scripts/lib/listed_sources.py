#!/usr/bin/env python3
"""listed_sources.py ROOT COMPILE_COMMANDS: every C++ source of the project that git tracks
(else that the tree holds) under its own directories is compiled by some target, as the compile
database lists them; paths are compared as paths, so a clone may live anywhere. Says how many
there are, or lists the missing ones and fails."""
import json
import os
import subprocess
import sys

OWN_DIRS = ("app", "bench", "calendar", "frontend", "fuzz", "host", "tests", "twindate")


def project_sources(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", *OWN_DIRS],
                             check=True, capture_output=True).stdout.decode()
        files = [os.path.join(root, f) for f in out.split("\0") if f]
    except (OSError, subprocess.CalledProcessError):
        files = [os.path.join(top, f) for d in OWN_DIRS
                 for top, _, names in os.walk(os.path.join(root, d)) for f in names]
    return sorted(f for f in files if f.endswith(".cpp") and os.path.isfile(f))


def main(root, database):
    root = os.path.realpath(root)
    with open(database) as f:
        listed = {os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(f)}
    sources = project_sources(root)
    missing = [s for s in sources if s not in listed]
    if missing or not sources:
        print(f"analysis: {len(missing)} of the project's {len(sources)} sources are compiled by "
              "no target, so they would go unchecked:", file=sys.stderr)
        for m in missing:
            print("  " + os.path.relpath(m, root), file=sys.stderr)
        return 1
    print(f"analysis: all {len(sources)} sources of the project are compiled")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
