#!/usr/bin/env python3
"""clang-tidy on the project's own sources, with a cache of clean results.

usage: tidy.py [--count] ROOT BUILD_DIR JOBS

Reads BUILD_DIR/compile_commands.json and keeps the entries of the project's own sources,
compared as paths (no pattern is built from ROOT, so a clone may live anywhere). Fails when a
source of the project is missing from the database, since it would go unchecked. Writes the kept
entries to BUILD_DIR/own/compile_commands.json for cppcheck too.

A source whose clang-tidy run was clean is remembered under a key made of clang-tidy's version,
the .clang-tidy files, the source's compile command, its text and the text of every project
header it includes (followed through the project's own quoted includes). A source whose key is
remembered is not analysed again, unless CI=true, which analyses every source. With --count it
only checks the database and says how many sources it holds.

While it analyses, it says how far it has got (sources done of sources to analyse) at most every
TIDY_PROGRESS_SECONDS seconds (5 unless set), so that a long first run is seen to move.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys
import time

OWN_DIRS = ("app", "bench", "calendar", "frontend", "fuzz", "host", "tests", "twindate")
SOURCE_ENDINGS = (".cpp",)


def own(root, path):
    return any(path.startswith(os.path.join(root, d) + os.sep) for d in OWN_DIRS)


def project_sources(root):
    """Every .cpp under the own directories, as git tracks them (else as the tree holds them)."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", *OWN_DIRS],
                             check=True, capture_output=True).stdout.decode()
        files = [os.path.join(root, f) for f in out.split("\0") if f]
    except (OSError, subprocess.CalledProcessError):
        files = [os.path.join(top, f) for d in OWN_DIRS
                 for top, _, names in os.walk(os.path.join(root, d)) for f in names]
    return sorted(f for f in files if f.endswith(SOURCE_ENDINGS) and os.path.isfile(f))


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b""


def quoted_includes(text):
    for line in text.splitlines():
        line = line.strip()
        if not line.startswith(b"#"):
            continue
        rest = line[1:].strip()
        if rest.startswith(b"include") and b'"' in rest:
            parts = rest.split(b'"')
            if len(parts) >= 3:
                yield parts[1].decode(errors="replace")


def include_closure(root, source):
    """The project files a source includes, directly or through others."""
    seen, todo = set(), [source]
    while todo:
        path = todo.pop()
        for name in quoted_includes(read(path)):
            for base in (os.path.dirname(path), root):
                found = os.path.normpath(os.path.join(base, name))
                if os.path.isfile(found):
                    if found not in seen and found.startswith(root + os.sep):
                        seen.add(found)
                        todo.append(found)
                    break
    return sorted(seen)


def tidy_configs(root):
    found = [os.path.join(root, ".clang-tidy")]
    for d in OWN_DIRS:
        for top, _, names in os.walk(os.path.join(root, d)):
            found += [os.path.join(top, n) for n in names if n == ".clang-tidy"]
    return sorted(found)


def key_of(entry, root, common):
    h = hashlib.sha256(common)
    h.update(json.dumps([entry.get("directory"), entry.get("command"), entry.get("arguments")])
             .encode())
    for path in [entry["file"]] + include_closure(root, entry["file"]):
        h.update(path.encode() + b"\0" + read(path) + b"\0")
    return h.hexdigest()


FINDING = re.compile(r"^(/[^:]*):\d+:\d+: (?:warning|error): .*\[([^\]]*)\]$")


def findings(root, out):
    """The findings in the project's own files, and any compile error. clang-tidy 14 also reports
    some that the header filter should keep out: an analyzer path that ends in a library's header,
    a declaration pair whose other half is a system header's; those do not count."""
    found = []
    for line in out.splitlines():
        m = FINDING.match(line)
        if m and (own(root, os.path.realpath(m.group(1))) or "clang-diagnostic-error" in m.group(2)):
            found.append(line)
    return found


def header_filter(root):
    """A clang-tidy header filter for the own directories, with ROOT's characters escaped."""
    escaped = "".join("\\" + c if c in ".[]{}()\\*+?^$|" else c for c in root)
    return "^" + escaped + "/(" + "|".join(OWN_DIRS) + ")/"


class Progress:
    """Says "done of total" when a source is done, unless it said so less than interval ago."""

    def __init__(self, total, interval):
        self.total, self.interval, self.done = total, interval, 0
        self.last = time.monotonic()

    def one_done(self):
        self.done += 1
        now = time.monotonic()
        if self.done < self.total and now - self.last >= self.interval:
            self.last = now
            print(f"clang-tidy: {self.done} of {self.total} sources analysed so far", flush=True)


def main():
    args = sys.argv[1:]
    count_only = args[:1] == ["--count"]
    if count_only:
        args = args[1:]
    root, build, jobs = os.path.realpath(args[0]), args[1], int(args[2])
    with open(os.path.join(build, "compile_commands.json")) as f:
        db = json.load(f)
    entries = {}
    for e in db:
        path = os.path.realpath(os.path.join(e["directory"], e["file"]))
        if own(root, path):
            entries[path] = dict(e, file=path)
    sources = project_sources(root)
    missing = [s for s in sources if s not in entries]
    if missing:
        print(f"clang-tidy: {len(missing)} of the project's {len(sources)} sources are not in "
              f"the compile database, so they would go unchecked:", file=sys.stderr)
        for m in missing:
            print("  " + os.path.relpath(m, root), file=sys.stderr)
        return 1
    if count_only:
        print(f"clang-tidy: all {len(entries)} sources of the project are in the compile database")
        return 0 if entries else 1
    os.makedirs(os.path.join(build, "own"), exist_ok=True)
    with open(os.path.join(build, "own", "compile_commands.json"), "w") as f:
        json.dump(list(entries.values()), f, indent=1)

    version = subprocess.run(["clang-tidy", "--version"], capture_output=True).stdout
    common = version + b"".join(p.encode() + read(p) for p in tidy_configs(root))
    cache = os.path.join(build, "tidy-cache")
    os.makedirs(cache, exist_ok=True)
    everything = os.environ.get("CI") == "true"
    keys = {path: key_of(e, root, common) for path, e in entries.items()}
    todo = [p for p in sorted(entries)
            if everything or not os.path.exists(os.path.join(cache, keys[p]))]

    hfilter = header_filter(root)
    own_db = os.path.join(build, "own")

    def analyse(path):
        r = subprocess.run(["clang-tidy", "-quiet", "-p", own_db, "-header-filter=" + hfilter,
                            path], capture_output=True, text=True)
        out = r.stdout + r.stderr
        found = findings(root, out)
        if r.returncode != 0 and not found and "error:" not in out and "warning:" not in out:
            found = out.splitlines()[-20:]  # it failed without a finding: say how
        if not found:
            open(os.path.join(cache, keys[path]), "w").close()
        return path, found

    # Keys of sources that changed since are of no further use.
    for name in set(os.listdir(cache)) - set(keys.values()):
        os.remove(os.path.join(cache, name))

    failed = 0
    progress = Progress(len(todo), float(os.environ.get("TIDY_PROGRESS_SECONDS", "5")))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for done in concurrent.futures.as_completed([pool.submit(analyse, p) for p in todo]):
            _, found = done.result()
            if found:
                failed += 1
                print("\n".join(dict.fromkeys(found)), flush=True)
            progress.one_done()
    print(f"clang-tidy: {len(todo)} of {len(entries)} sources analysed, "
          f"{len(entries) - len(todo)} unchanged since a clean analysis"
          + (f"; findings in {failed}" if failed else ""))
    return 1 if failed or not entries else 0


if __name__ == "__main__":
    sys.exit(main())
