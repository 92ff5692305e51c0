"""A desktop's settings portal on the test's session bus, as GNOME and KDE run one: it says
the colour scheme given as its argument (0 none, 1 prefers dark, 2 prefers light) and prints
"ready" once it owns its name. Ended by the test."""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

SCHEME = int(sys.argv[1])
INTERFACE = """<node><interface name="org.freedesktop.portal.Settings">
  <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface></node>"""


def call(connection, sender, path, interface, method, args, invocation):
    if method == "Read" and tuple(args) == ("org.freedesktop.appearance", "color-scheme"):
        # As the portal answers Read: the value in a variant of its own.
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", GLib.Variant("u", SCHEME)),)))
    else:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")


def acquired(connection, name):
    print("ready", flush=True)


def bus_acquired(connection, name):
    info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
    connection.register_object("/org/freedesktop/portal/desktop", info, call, None, None)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop",
                 Gio.BusNameOwnerFlags.NONE, bus_acquired, acquired, None)
GLib.MainLoop().run()
