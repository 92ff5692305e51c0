#!/usr/bin/env python3
"""The stock calendar's interface as the installed guide lists it, read back from the running
calendar: its title, custom methods, buttons and their captions, the object of its date text,
what Done and Cancel hand back to a form that waits on it, and that it stays shown after Done.
The table may hold no row the calendar does not bear out, and the calendar no button or custom
method the table leaves out.

Usage: interface_test.py FORMHOST TEST_MODULE_DIR GUIDE
"""
import os
import re
import subprocess
import sys
import tempfile

TODAY = "10/21/1994"


def table(guide):
    """The rows of the interface table: (part, names with their captions, what)."""
    text = open(guide, encoding="utf-8").read()
    section = text.split("## The stock calendar: its interface", 1)[1].split("\n## ", 1)[0]
    rows = []
    for line in section.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or cells[0] in ("part", "---"):
            continue
        names = re.findall(r'`([^`]+)`(?: "([^"]*)")?', cells[1])
        rows.append((cells[0], names, cells[2]))
    return rows


def driver(formhost, modules, script):
    """The transcript of the probe form, which opens and waits on the calendar, run by script."""
    with tempfile.TemporaryDirectory() as scratch:
        done = subprocess.run(
            [formhost, "--headless", "--today", TODAY, "--windows-dir", os.path.join(scratch, "w"),
             "--priv", modules, "probe"],
            input=script, capture_output=True, text=True, timeout=60, check=False)
    return done.stdout


def main():
    formhost, modules, guide = sys.argv[1:4]
    rows = table(guide)
    out = driver(formhost, modules, "\n".join([
        "call probe waitFor :priv:calendar",
        "windows",
        'objects "Calendar V3.1"',
        'click "Calendar V3.1" btDONE',
        "windows",
        "click probe again",
        'click "Calendar V3.1" btCANCEL',
        "log",
    ]) + "\n")
    lines = out.splitlines()
    objects = {}  # name -> (class, container, text)
    customs = set()
    for line in lines:
        m = re.fullmatch(r'object (\S+) (\S+)(?: in (\S+))?(?: "(.*)")?', line)
        if m:
            objects[m.group(1)] = (m.group(2), m.group(3), m.group(4) or "")
        m = re.fullmatch(r"custom (\S+)", line)
        if m:
            customs.add(m.group(1))
    states = [line for line in lines if line.startswith('"') and not line.startswith('"probe"')]
    waits = re.findall(r'message "wait gave \\"(.*?)\\""', out)
    captions = {}  # button -> the text inside it
    for name, (cls, container, text) in objects.items():
        if cls == "Text" and container and objects.get(container, ("",))[0] == "Button":
            captions[container] = text

    problems = []
    listed = {"custom method": set(), "button": set()}
    for part, names, _ in rows:
        for name, caption in names:
            if part == "title" and not any(s.startswith(f'"{name}" ') for s in states):
                problems.append(f"the calendar's window is not titled {name!r}: {states}")
            elif part in listed:
                listed[part].add(name)
                if part == "button" and captions.get(name) != caption:
                    problems.append(f"button {name} reads {captions.get(name)!r}, not {caption!r}")
            elif part == "date text" and objects.get(name, ("",))[0] != "Text":
                problems.append(f"the calendar has no text object {name}")
            elif part == "result":
                pattern = "^" + re.sub("MM|DD", r"\\d\\d", name).replace("YYYY", r"\d{4}") + "$"
                if not waits or not re.match(pattern, waits[0]) or waits[0] != TODAY:
                    problems.append(f"Done handed back {waits[:1]}, not {name} ({TODAY})")
            elif part == "after Done" and (len(states) < 2 or f" {name}" not in states[1]):
                problems.append(f"after Done the calendar is {states[1:2]}, not {name}")
    buttons = {n for n, (cls, _, _) in objects.items() if cls == "Button"}
    if listed["button"] != buttons:
        problems.append(f"buttons: the guide lists {sorted(listed['button'])}, the calendar has {sorted(buttons)}")
    if listed["custom method"] != customs:
        problems.append(f"custom methods: the guide lists {sorted(listed['custom method'])}, the calendar has {sorted(customs)}")
    if waits[1:2] != [""]:
        problems.append(f"Cancel handed back {waits[1:2]}, not an empty text")
    for p in problems:
        print(p, file=sys.stderr)
    if not problems:
        print(f"{len(rows)} rows of the calendar's interface hold")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
