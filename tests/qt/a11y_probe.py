"""Prints, as JSON, what a screen reader reads of formhost over AT-SPI: the focused accessible,
the calendar's table of day cells, the buttons and their actions, the labels and what labels
them, the status lines, the entries and their text, the windows and their states and whether
anything in them shows.
With a button's or a day cell's name as argument, first pushes it through its AT-SPI action (when
it has a "press" or "click" one). Run with DBUS_SESSION_BUS_ADDRESS set to the test's bus."""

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
        "index": acc.getIndexInParent(),
    }


def labelled_by(acc):
    return [t.name for r in acc.getRelationSet()
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for t in (r.getTarget(i) for i in range(r.getNTargets()))]


def showing(acc):
    states = acc.getState()
    return states.contains(pyatspi.STATE_SHOWING) or states.contains(pyatspi.STATE_VISIBLE)


def actions(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(acc):
    names = [n.lower() for n in actions(acc)]
    for want in ("press", "click"):
        if want in names:
            return acc.queryAction().doAction(names.index(want))
    return False


def entry(acc):
    """An editable text: its name, role, states and what its text interface reads."""
    text = acc.queryText()
    return dict(about(acc), value=text.getText(0, -1), caret=text.caretOffset,
                editable=acc.getState().contains(pyatspi.STATE_EDITABLE))


def window_states(acc):
    states = acc.getState()
    return {"name": acc.name,
            "showing": states.contains(pyatspi.STATE_SHOWING),
            "visible": states.contains(pyatspi.STATE_VISIBLE),
            "iconified": states.contains(pyatspi.STATE_ICONIFIED),
            "contents showing": [d.name or d.getRoleName() for d in list(walk(acc))[1:]
                                 if showing(d)]}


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
    found = {"apps": [], "focused": None, "tables": [], "buttons": [], "frames": [],
             "labels": [], "status lines": [], "entries": [], "pressed": None}
    target = None
    for app in desktop:
        if app is None:
            continue
        found["apps"].append(app.name)
        if app.name != "formhost":
            continue
        for acc in walk(app):
            role = acc.getRoleName()
            if role != "frame" and "Table" in pyatspi.listInterfaces(acc):
                found["tables"].append([about(c) for c in acc])
                table = acc.queryTable()
                headers = [table.getColumnHeader(c) for c in range(table.nColumns)]
                row_headers = [table.getRowHeader(r) for r in range(table.nRows)]
                found["grid"] = {"role": role, "rows": table.nRows, "columns": table.nColumns,
                                 "row 3 column 5": table.getAccessibleAt(3, 5).name,
                                 "name": acc.name,
                                 "headers": [h.name if h else None for h in headers],
                                 "row headers": [h.name if h else None for h in row_headers],
                                 "row descriptions": [table.getRowDescription(r)
                                                      for r in range(table.nRows)]}
            elif role == "label":
                found["labels"].append({"name": acc.name, "labelled by": labelled_by(acc)})
            elif role == "status bar":
                found["status lines"].append({"name": acc.name, "messages": [
                    {"role": m.getRoleName(), "name": m.name, "showing": showing(m)}
                    for m in acc]})
            elif role == "push button":
                found["buttons"].append(dict(about(acc), actions=actions(acc)))
                if len(sys.argv) > 1 and acc.name == sys.argv[1]:
                    target = acc
            elif role == "table cell" and len(sys.argv) > 1 and acc.name == sys.argv[1]:
                target = acc
            elif role == "frame":
                found["frames"].append(window_states(acc))
            elif role in ("text", "entry"):
                found["entries"].append(entry(acc))
            if role != "frame" and acc.getState().contains(pyatspi.STATE_FOCUSED):
                found["focused"] = about(acc)
    # Last: the press may end formhost.
    if target is not None:
        found["pressed"] = bool(press(target))
    json.dump(found, sys.stdout)


if __name__ == "__main__":
    main()
