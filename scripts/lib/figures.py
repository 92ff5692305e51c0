#!/usr/bin/env python3
"""figures.py: the blocks of measured figures in the project's Markdown files, each written by
the script that measures it.

A block is

    <!-- figures of SCRIPT (SCRIPT --readme writes them)
    NAME=VALUE
    ...
    -->
    what SCRIPT --render prints for those figures
    <!-- end of the figures of SCRIPT -->

so the figures themselves stay beside the text made of them.

usage: figures.py write FILE SCRIPT   the figures (NAME=VALUE lines) from standard input; the
                                      block of SCRIPT in FILE rewritten from them
       figures.py check ROOT FILE...  every block in FILE... is what its script, run from ROOT,
                                      prints for its figures now; fails naming each that is not
"""
import os
import re
import subprocess
import sys

BLOCK = re.compile(r"<!-- figures of (?P<script>\S+) \((?P=script) --readme writes them\)\n"
                   r"(?P<figures>(?:[^\n]*\n)*?)-->\n(?P<text>(?:[^\n]*\n)*?)"
                   r"<!-- end of the figures of (?P=script) -->\n")


def render(root, script, figures):
    out = subprocess.run([os.path.join(root, script), "--render"], input=figures, text=True,
                         capture_output=True, check=False)
    if out.returncode != 0:
        sys.exit(f"{script} --render failed: {out.stderr.strip()}")
    return out.stdout if out.stdout.endswith("\n") else out.stdout + "\n"


def block(script, figures, text):
    return (f"<!-- figures of {script} ({script} --readme writes them)\n{figures}-->\n{text}"
            f"<!-- end of the figures of {script} -->\n")


def write(path, script):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    figures = sys.stdin.read()
    with open(path) as f:
        page = f.read()
    found = [m for m in BLOCK.finditer(page) if m.group("script") == script]
    if len(found) != 1:
        sys.exit(f"{path} has {len(found)} blocks of figures of {script}, not one")
    m = found[0]
    new = block(script, figures, render(root, script, figures))
    with open(path, "w") as f:
        f.write(page[:m.start()] + new + page[m.end():])


def check(root, paths):
    stale = 0
    for path in paths:
        with open(path) as f:
            page = f.read()
        for m in BLOCK.finditer(page):
            want = render(root, m.group("script"), m.group("figures"))
            if want != m.group("text"):
                stale += 1
                print(f"{os.path.relpath(path, root)}: the figures of {m.group('script')} are not "
                      f"what it prints for them; it prints:\n{want}", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["write"] and len(sys.argv) == 4:
        write(sys.argv[2], sys.argv[3])
    elif sys.argv[1:2] == ["check"] and len(sys.argv) >= 3:
        sys.exit(check(os.path.abspath(sys.argv[2]), sys.argv[3:]))
    else:
        sys.exit(__doc__)
