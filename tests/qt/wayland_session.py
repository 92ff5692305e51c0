"""A private Wayland compositor for the window front end's tests: weston with its X11 backend,
nested in a private Xvfb (xsession.Display), so that xdotool's keys reach the focused Wayland
client through weston's window. formhost runs with WAYLAND_DEBUG=client: its requests and the
compositor's events, read from a file, tell which surface has the keyboard. Everything started
here is ended here, by its process id."""

import os
import re
import subprocess

from xsession import FORMHOST, TIMEOUT, Display, Run, missing_tools, wait_until

SOCKET = "formhost-test"


def missing_wayland_tools():
    missing = missing_tools("weston")
    plugin = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so"
    if not os.path.exists(plugin):
        missing.append("qt6-wayland")
    return missing


class Compositor:
    """weston on a display of its own; closed with close() or at the end of a with block."""

    def __init__(self):
        self.x = Display()
        try:
            self._start()
        except Exception:
            self.close()
            raise

    def _start(self):
        log = os.path.join(self.x.scratch, "weston.log")
        with open(log, "w") as f:
            self.weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--socket=" + SOCKET, "--no-config",
                 "--width=1024", "--height=768", "--use-pixman"], env=self.x.env(), stdout=f,
                stderr=subprocess.STDOUT, start_new_session=True)

        def output_window():
            with open(log) as f:
                m = re.search(r"window id (\d+)", f.read())
            return m and m.group(1)
        self.output = wait_until(output_window)
        if not self.output or not wait_until(
                lambda: os.path.exists(os.path.join(self.x.runtime, SOCKET))):
            raise RuntimeError("weston did not start")
        # The keyboard of the X display goes to weston once, before any client comes.
        self.x.focus(self.output)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for run in self.x.runs:
            run.stop()
        weston = getattr(self, "weston", None)
        if weston and weston.poll() is None:
            weston.terminate()
            weston.wait()
        self.x.close()

    def run(self, *args):
        """formhost as a Wayland client; its WAYLAND_DEBUG lines go to a file (see protocol)."""
        env = self.x.env(WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland",
                         WAYLAND_DEBUG="client")
        del env["DISPLAY"]  # no way back to X11
        self.debug = os.path.join(self.x.scratch, "wayland-%d.log" % len(self.x.runs))
        run = WaylandRun([FORMHOST, *args], env, self.x.scratch, self.debug)
        self.x.runs.append(run)
        return run

    def keys(self, *names):
        """Keys typed on weston's window: the focused Wayland surface gets them."""
        self.x.xdotool("key", "--delay", "30", *names)

    def picture(self, file):
        """weston's output, without its pointer over the windows."""
        self.x.xdotool("mousemove", "--window", self.output, "1023", "767")
        subprocess.run(["import", "-window", self.output, file], env=self.x.env(), check=True,
                       timeout=TIMEOUT)
        return file


class WaylandRun(Run):
    def __init__(self, argv, env, cwd, debug):
        self.debug = debug
        self.err_file = open(debug, "w")
        super().__init__(argv, env, cwd, stderr=self.err_file)

    def wait(self, timeout=TIMEOUT):
        try:
            super().wait(timeout)
        except subprocess.TimeoutExpired:
            # Whether the last key reached formhost tells a lost key from a run that did not end.
            raise AssertionError("formhost did not end within %g s; its last Wayland lines:\n%s"
                                 % (timeout, self.protocol()[-3000:])) from None
        self.err_file.close()
        # formhost's own lines, without the protocol's.
        with open(self.debug) as f:
            self.err = "".join(line for line in f if not line.startswith("["))
        return self.proc.returncode

    def stop(self):
        super().stop()
        self.err_file.close()

    def protocol(self):
        with open(self.debug) as f:
            return f.read()

    def requests(self, name):
        """How many requests of that name (xdg_toplevel.set_minimized, ...) formhost sent."""
        interface, request = name.split(".")
        return len(re.findall(r"-> %s@\d+\.%s\(" % (interface, request), self.protocol()))

    def decorated(self):
        """True when the last window geometry formhost gave is larger than the least size of
        its toplevel: the window carries a title bar of its own (Wayland has none else)."""
        text = self.protocol()
        least = re.findall(r"xdg_toplevel@\d+\.set_min_size\((\d+), (\d+)\)", text)
        shape = re.findall(r"xdg_surface@\d+\.set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\)",
                           text)
        return bool(least and shape) and int(shape[-1][1]) > int(least[-1][1])

    def focused_title(self):
        """The title of the toplevel whose surface has the keyboard now, or None. Read in
        order: the protocol gives a destroyed object's id to the next new one."""
        xdg_surface, toplevel, title, focused = {}, {}, {}, None
        for line in self.protocol().splitlines():
            if m := re.search(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)",
                              line):
                xdg_surface[m[1]] = m[2]
            elif m := re.search(r"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)",
                                line):
                toplevel[m[2]] = xdg_surface.get(m[1])
            elif m := re.search(r'xdg_toplevel@(\d+)\.set_title\("(.*)"\)', line):
                title[toplevel.get(m[1])] = m[2]
            elif m := re.search(r"wl_surface@(\d+)\.destroy\(", line):
                title.pop(m[1], None)
                focused = None if focused == m[1] else focused
            elif m := re.search(r"wl_keyboard@\d+\.enter\(\d+, wl_surface@(\d+)", line):
                focused = m[1]
            elif "wl_keyboard@" in line and ".leave(" in line:
                focused = None
        return title.get(focused)


def shows(screen, want):
    """True when the picture in want appears, pixel for pixel, somewhere in the one in screen."""
    def raw(file):
        size = subprocess.run(["identify", "-format", "%w %h", file], check=True, text=True,
                              capture_output=True, timeout=TIMEOUT).stdout.split()
        data = subprocess.run(["convert", file, "-alpha", "off", "-depth", "8", "rgb:-"],
                              check=True, capture_output=True, timeout=TIMEOUT).stdout
        return int(size[0]), int(size[1]), data
    sw, sh, s = raw(screen)
    ww, wh, w = raw(want)
    row = ww * 3
    at = s.find(w[:row])
    while at >= 0:
        x, y = (at // 3) % sw, at // 3 // sw
        if at % 3 == 0 and x + ww <= sw and y + wh <= sh and all(
                s[(y + r) * sw * 3 + x * 3:(y + r) * sw * 3 + x * 3 + row] == w[r * row:(r + 1) * row]
                for r in range(wh)):
            return True
        at = s.find(w[:row], at + 1)
    return False

