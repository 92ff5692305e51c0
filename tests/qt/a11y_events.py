"""Prints, one JSON line each, the focus and selection events formhost sends over AT-SPI;
"ready" (as JSON) once listening. Run with DBUS_SESSION_BUS_ADDRESS set to the test's bus; ended by the
test."""

import json
import sys

import pyatspi


def report(event):
    print(json.dumps({"type": event.type, "name": event.source.name,
                      "detail": event.detail1}), flush=True)


pyatspi.Registry.registerEventListener(report, "object:state-changed:focused",
                                       "object:state-changed:selected")
print(json.dumps("ready"), flush=True)
pyatspi.Registry.start()
