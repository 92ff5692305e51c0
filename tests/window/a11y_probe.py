"""Prints, as JSON, what a screen reader reads of formhost over AT-SPI: the focused accessible
and the calendar's table of day cells. Run with DBUS_SESSION_BUS_ADDRESS set to the test's bus."""

import json
import sys

import pyatspi


def about(acc):
    states = acc.getState()
    return {
        "name": acc.name,
        "role": acc.getRoleName(),
        "description": acc.description,
        "selected": states.contains(pyatspi.STATE_SELECTED),
        "focused": states.contains(pyatspi.STATE_FOCUSED),
        "enabled": states.contains(pyatspi.STATE_ENABLED),
        "default": states.contains(pyatspi.STATE_IS_DEFAULT),
    }


def walk(acc, depth=0):
    yield acc
    if depth > 8:
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    found = {"apps": [], "focused": None, "tables": [], "buttons": []}
    for app in desktop:
        if app is None:
            continue
        found["apps"].append(app.name)
        if app.name != "formhost":
            continue
        for acc in walk(app):
            role = acc.getRoleName()
            if role == "table":
                found["tables"].append([about(c) for c in acc])
                table = acc.queryTable()
                found["grid"] = {"rows": table.nRows, "columns": table.nColumns,
                                 "row 3 column 5": table.getAccessibleAt(3, 5).name}
            elif role == "push button":
                found["buttons"].append(about(acc))
            if role != "frame" and acc.getState().contains(pyatspi.STATE_FOCUSED):
                found["focused"] = about(acc)
    json.dump(found, sys.stdout)


if __name__ == "__main__":
    main()
