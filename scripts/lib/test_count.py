#!/usr/bin/env python3
"""test_count.py RESULTS...: the closing count of scripts/test, from the JUnit files that
`ctest --output-junit` wrote (one a build directory).

Prints the skipped tests as groups, one line each with how many and the reason they gave, then
`tests: N passed, M failed, K skipped`. A test counts as passed only when it ran and passed; a
test ctest could not start (a missing program) counts as failed, as ctest reports it; and a
results file that is missing or unreadable counts as one failure, since its tests went unseen.
Exits 1 when anything failed.
"""
import collections
import sys
import xml.etree.ElementTree as ET

# What ctest writes in <skipped message=...> for a test that skipped itself.
SKIPPED_BY_TEST = ("SKIP_RETURN_CODE=", "SKIP_REGULAR_EXPRESSION_MATCHED")


def skip_reason(output):
    """The reason a test gave for skipping: GoogleTest's line after "Skipped", else the last
    line of the output."""
    lines = [line.strip() for line in (output or "").splitlines()]
    for i, line in enumerate(lines):
        if line.endswith(": Skipped") and i + 1 < len(lines) and lines[i + 1]:
            return lines[i + 1]
    said = [line for line in lines if line and not line.startswith("[")]
    return said[-1] if said else "no reason given"


def outcome(case):
    """passed, failed or skipped, with the reason of a skip."""
    status = case.get("status")
    if status == "run":
        return "passed", None
    if status == "disabled":
        return "skipped", "disabled in the build"
    skipped = case.find("skipped")
    if status == "notrun" and skipped is not None and \
            skipped.get("message", "").startswith(SKIPPED_BY_TEST):
        return "skipped", skip_reason(case.findtext("system-out"))
    return "failed", None


def main(paths):
    counts = collections.Counter()
    groups = collections.OrderedDict()
    for path in paths:
        try:
            cases = ET.parse(path).getroot().iter("testcase")
        except (OSError, ET.ParseError) as e:
            print(f"no test results in {path}: {e}", file=sys.stderr)
            counts["failed"] += 1
            continue
        for case in cases:
            kind, reason = outcome(case)
            counts[kind] += 1
            if kind == "skipped":
                groups.setdefault(reason, []).append(case.get("name"))
    for reason, names in groups.items():
        print(f"skipped {len(names)}: {reason} ({', '.join(sorted(set(names)))})")
    print(f"tests: {counts['passed']} passed, {counts['failed']} failed, "
          f"{counts['skipped']} skipped")
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
