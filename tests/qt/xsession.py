"""A private X display for the window front end's tests: its own Xvfb on a display number the
server picks itself, formhost runs on it, xdotool input, window pictures, and the window manager's
close. Everything started here is ended here, by its process id."""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

TIMEOUT = 20.0  # seconds for any one state to show: enough for a loaded two-core machine

FORMHOST = os.environ.get("FORMHOST_BIN", "formhost")
TODAY = ["--today", "10/21/1994"]
# The locales built for the tests in the build tree, for LOCPATH; "" when not given.
LOCALES = os.environ.get("FORMHOST_TEST_LOCALES", "")
# The person's calendar the issue asks for: German, Monday first, week numbers, and only the
# days from tomorrow to a month from today.
GERMAN_BOUNDED = ["--locale=de_DE.UTF-8", "--week-numbers", "--min", "+1d", "--max", "+1m"]


def missing_tools(*more):
    return [t for t in ("Xvfb", "xdotool", "import", "compare", "convert", *more)
            if not shutil.which(t)]


def wait_until(predicate, timeout=TIMEOUT, step=0.05):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


class Display:
    """Xvfb on a free display; closed with close() or at the end of a with block."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.server.kill()
            self.server.wait()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.scratch = tempfile.mkdtemp(prefix="formhost-window-")
        self.runtime = os.path.join(self.scratch, "run")
        os.mkdir(self.runtime, 0o700)
        self.runs = []
        self.wm = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for run in self.runs:
            run.stop()
        if self.wm and self.wm.poll() is None:
            self.wm.terminate()
            self.wm.wait()
        if self.server.poll() is None:
            self.server.terminate()
            self.server.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_QPA_PLATFORM")}
        env.update(DISPLAY=self.name, HOME=self.scratch, XDG_CONFIG_HOME=self.scratch,
                   XDG_CACHE_HOME=self.scratch, XDG_RUNTIME_DIR=self.runtime,
                   # Qt's own allocations at exit are not formhost's to free.
                   ASAN_OPTIONS="detect_leaks=0")
        # No session bus of the user's: Qt would auto-launch one and leave it running.
        env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        env.update(extra)
        return env

    def xdotool(self, *args):
        r = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True,
                           timeout=TIMEOUT)
        return r.stdout.strip()

    def window(self, title, timeout=TIMEOUT):
        """The id of the mapped window with exactly that title, once there is one."""
        def found():
            ids = self.xdotool("search", "--onlyvisible", "--name", "^%s$" % title).split()
            return ids[0] if ids else None
        return wait_until(found, timeout)

    def picture(self, window, width, height, file):
        """The window's top-left width x height pixels as PNG."""
        raw = os.path.join(self.scratch, "raw.png")
        subprocess.run(["import", "-window", window, raw], env=self.env(), check=True,
                       timeout=TIMEOUT)
        subprocess.run(["convert", raw, "-crop", "%dx%d+0+0" % (width, height), "+repage",
                        "-alpha", "off", file], check=True, timeout=TIMEOUT)
        return file

    def shape(self, window):
        """The window's place and size as xdotool gives them, once it gives them: a window
        found a moment ago may still be on its way to the screen on a loaded machine."""
        def given():
            text = self.xdotool("getwindowgeometry", "--shell", window)
            return dict(line.split("=") for line in text.split()) if "WIDTH=" in text else None
        shape = wait_until(given)
        if not shape:
            raise AssertionError("window %s has no geometry" % window)
        return shape

    def size(self, window):
        """The window's width and height."""
        shape = self.shape(window)
        return int(shape["WIDTH"]), int(shape["HEIGHT"])

    @staticmethod
    def row(file, x, y, width):
        """The colours (#RRGGBB) of width pixels of the picture in file, from x, y rightwards."""
        text = subprocess.run(["convert", file, "-crop", "%dx1+%d+%d" % (width, x, y), "+repage",
                               "txt:-"], check=True, capture_output=True, text=True,
                              timeout=TIMEOUT).stdout
        return [line.split()[2][:7] for line in text.splitlines()[1:]]

    def click(self, window, x, y, repeat=1):
        self.xdotool("mousemove", "--window", window, str(x), str(y))
        self.xdotool("click", "--repeat", str(repeat), "--delay", "60", "1")

    def keys(self, window, *names):
        self.xdotool("key", "--window", window, "--delay", "30", *names)


    def type(self, window, *names):
        """Keys typed on the keyboard (XTEST) once window has the focus: a Ctrl key sent as an
        event to a window reaches Qt without its modifier at times."""
        if not wait_until(lambda: self.xdotool("getwindowfocus") == window):
            raise RuntimeError("window %s never got the focus" % window)
        self.xdotool("key", "--delay", "30", *names)

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)

    def wm_close(self, window):
        """What a window manager's close button does: WM_DELETE_WINDOW to the window."""
        wm_delete(self.name, int(window))

    def start_window_manager(self):
        """openbox on this display, with no configuration of the user's, once it manages."""
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        if not wait_until(lambda: "window id" in self.xprop("-root",
                                                            "_NET_SUPPORTING_WM_CHECK")):
            raise RuntimeError("openbox did not start")

    def xprop(self, *args):
        r = subprocess.run(["xprop", *args], env=self.env(), capture_output=True, text=True,
                           timeout=TIMEOUT)
        return r.stdout.strip()

    def wm_state(self, window):
        """"Normal" or "Iconic" as the window manager set it (ICCCM WM_STATE), or ""."""
        text = self.xprop("-id", window, "WM_STATE")
        for line in text.splitlines():
            if "window state:" in line:
                return line.split(":")[1].strip()
        return ""

    def transient_for(self, window):
        """The id of the window that window is transient for, or None."""
        text = self.xprop("-id", window, "WM_TRANSIENT_FOR")
        return int(text.split("#")[1], 16) if "#" in text else None

    def geometry(self, window):
        """x, y, width, height of the window on the screen."""
        shape = self.shape(window)
        return tuple(int(shape[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def wm_minimize(self, window):
        """What a title bar's minimise button asks for: WM_CHANGE_STATE IconicState."""
        client_message(self.name, int(window), b"WM_CHANGE_STATE", [3])

    def wm_activate(self, window):
        """What a taskbar entry asks for: _NET_ACTIVE_WINDOW from a pager."""
        client_message(self.name, int(window), b"_NET_ACTIVE_WINDOW", [2, 0, 0])

    def run(self, *args, env=None):
        run = Run([FORMHOST, *args], env or self.env(), self.scratch)
        self.runs.append(run)
        return run


class Run:
    def __init__(self, argv, env, cwd, stderr=subprocess.PIPE):
        self.proc = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=stderr, text=True,
                                     start_new_session=True)
        self.out = self.err = None

    def wait(self, timeout=TIMEOUT):
        try:
            self.out, self.err = self.proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.stop()
            raise
        return self.proc.returncode

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.communicate()


def snapshot(scratch, form, script, scale, file, extra=(), env=None):
    """The picture the scripted driver takes of the window WIN after script, without the title
    bar above the page; extra are more options for formhost, env its environment if not ours."""
    lines = list(script) + ['snapshot "%s" %s' % (form[1], file)]
    # A calendar left without a date ends with status 1; the picture is what counts.
    r = subprocess.run([FORMHOST, "--headless", *TODAY, "--windows-dir", scratch, "--scale",
                        str(scale), *extra, form[0]], input="\n".join(lines) + "\n", text=True,
                       capture_output=True, timeout=TIMEOUT, env=env)
    if "error" in r.stdout or not os.path.exists(file):
        raise RuntimeError("the scripted driver took no picture: " + r.stdout + r.stderr)
    title = 20 * scale  # 300 twips
    subprocess.run(["convert", file, "-crop", "+0+%d" % title, "+repage", "-alpha", "off", file],
                   check=True, timeout=TIMEOUT)
    size = subprocess.run(["identify", "-format", "%w %h", file], check=True, text=True,
                          capture_output=True, timeout=TIMEOUT).stdout.split()
    return int(size[0]), int(size[1])


def differing_pixels(a, b):
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                       text=True, timeout=TIMEOUT)
    try:
        return int(float(r.stderr.split()[0]))
    except (ValueError, IndexError):
        return 1 << 30  # sizes differ or a file is unreadable


# --- WM_DELETE_WINDOW through libX11, as a window manager sends it -----------------------------

class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _xlib():
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_Event)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    return x


def _send(display, window, message_type, data, to_root):
    """A ClientMessage about window: to the root as a client asks its window manager
    (SubstructureRedirect|SubstructureNotify), else to the window itself with no mask. data
    holds numbers and atom names."""
    x = _xlib()
    dpy = x.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open display " + display)
    ev = _Event()
    ev.client.type = 33  # ClientMessage
    ev.client.window = window
    ev.client.message_type = x.XInternAtom(dpy, message_type, 0)
    ev.client.format = 32
    for i, d in enumerate(data):
        ev.client.data[i] = x.XInternAtom(dpy, d, 0) if isinstance(d, bytes) else d
    target, mask = (x.XDefaultRootWindow(dpy), (1 << 19) | (1 << 20)) if to_root else (window, 0)
    x.XSendEvent(dpy, target, 0, mask, ctypes.byref(ev))
    x.XFlush(dpy)
    x.XCloseDisplay(dpy)


def wm_delete(display, window):
    _send(display, window, b"WM_PROTOCOLS", [b"WM_DELETE_WINDOW", 0], to_root=False)


def client_message(display, window, message_type, data):
    """A request to the window manager about window."""
    _send(display, window, message_type, data, to_root=True)


def synthetic_message(display, window, message_type, data=()):
    """A ClientMessage that another client sends straight to window."""
    _send(display, window, message_type, list(data), to_root=False)
