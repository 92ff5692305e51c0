#!/usr/bin/env python3
"""The project's layers, read from its #include lines: no file includes a layer above its own.

host/ is read part by part: the form API's headers (host/include/host, what a form includes as
"host/design.hpp"), then text, dates, files, loading and runtime, each of which may include only
the parts before it and itself. Above the host: the forms (calendar/, twindate/) include only the
form API; the front ends include the host but no form; the host includes neither. Inside the
terminal front end: cells/ (the cell model), layout/ (placement), writer/ (the terminal's own
capabilities and painter), then the front end's own files at its top, each including only those
before it and itself.
"""
import pathlib
import re
import sys

HOST_PARTS = ["api", "text", "dates", "files", "loading", "runtime"]
TERMINAL_PARTS = ["cells", "layout", "writer", "top"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def host_part(header):
    """The host part a quoted include names, or None for one outside the host."""
    m = re.fullmatch(r"host/([a-z_]+)\.hpp", header)
    if m:
        return "api"
    m = re.fullmatch(r"host/([a-z_]+)/[a-z_0-9]+\.hpp", header)
    return m.group(1) if m and m.group(1) in HOST_PARTS else None


def file_part(path):
    """Where a file of the tree stands: a host part, "forms", "frontend", or None."""
    parts = path.parts
    if parts[0] == "host":
        return "api" if parts[1] == "include" else parts[1]
    if parts[0] in ("calendar", "twindate"):
        return "forms"
    if parts[0] == "frontend":
        return "frontend"
    return None


def terminal_part(parts):
    """The terminal part of a path's parts under frontend/terminal/, or None outside it."""
    if len(parts) < 3 or tuple(parts[:2]) != ("frontend", "terminal"):
        return None
    return parts[2] if len(parts) > 3 and parts[2] in TERMINAL_PARTS else "top"


def terminal_problem(rel, header):
    """An include of the terminal front end that reaches a part above the file's own."""
    where, part = terminal_part(rel.parts), terminal_part(header.split("/"))
    if where is None or part is None or TERMINAL_PARTS.index(part) <= TERMINAL_PARTS.index(where):
        return None
    return f"{rel}: terminal part {where} includes {header}, of {part} above it"


def problems(root):
    found = []
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root)
        if path.suffix not in (".cpp", ".hpp") or rel.parts[0].startswith("build"):
            continue
        where = file_part(rel)
        if where is None:
            continue
        for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
            top = header.split("/")[0]
            part = host_part(header)
            if where in HOST_PARTS:
                if top in ("calendar", "twindate", "frontend", "app"):
                    found.append(f"{rel}: the host includes {header}")
                elif part is not None and HOST_PARTS.index(part) > HOST_PARTS.index(where):
                    found.append(f"{rel}: host part {where} includes {header}, of {part} above it")
            elif where == "forms":
                if top in ("frontend", "app") or (part not in (None, "api")):
                    found.append(f"{rel}: a form includes {header}, outside the form API")
                if top in ("calendar", "twindate") and top != rel.parts[0]:
                    found.append(f"{rel}: a form includes another form's {header}")
            elif where == "frontend" and top in ("calendar", "twindate", "app"):
                found.append(f"{rel}: a front end includes {header}")
            if where == "frontend" and (problem := terminal_problem(rel, header)):
                found.append(problem)
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    found = problems(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
