"""Start to first painted window, key to repainted window, and peak memory of formhost's
calendar window against yad's and zenity's, each run on an X server of its own (Xvfb started
for it: a GTK program's first run on a display costs it more than later ones, and a person's
pick is usually a first run), bare and then with openbox managing the windows: the same
figures under a window manager, in one run. Ten interleaved rounds; medians.
Usage: window_bench.py FORMHOST [ROUNDS]"""

import ctypes
import os
import statistics
import subprocess
import sys
import time

X = ctypes.CDLL("libX11.so.6")
XTST = ctypes.CDLL("libXtst.so.6")
vp, ul = ctypes.c_void_p, ctypes.c_ulong
X.XOpenDisplay.restype = vp
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ul
X.XDefaultRootWindow.argtypes = [vp]
X.XQueryTree.argtypes = [vp, ul, ctypes.POINTER(ul), ctypes.POINTER(ul),
                         ctypes.POINTER(ctypes.POINTER(ul)), ctypes.POINTER(ctypes.c_uint)]
X.XFree.argtypes = [vp]
X.XGetImage.restype = vp
X.XGetImage.argtypes = [vp, ul, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ul,
                        ctypes.c_int]
X.XDestroyImage = None
X.XSync.argtypes = [vp, ctypes.c_int]
X.XKeysymToKeycode.restype = ctypes.c_ubyte
X.XKeysymToKeycode.argtypes = [vp, ul]
XTST.XTestFakeKeyEvent.argtypes = [vp, ctypes.c_uint, ctypes.c_int, ul]
XTST.XTestFakeButtonEvent.argtypes = [vp, ctypes.c_uint, ctypes.c_int, ul]
X.XWarpPointer.argtypes = [vp, ul, ul, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_int, ctypes.c_int]
X.XSetErrorHandler.argtypes = [vp]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", vp), ("root", ul), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ul), ("backing_pixel", ul),
                ("save_under", ctypes.c_int), ("colormap", ul), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", vp)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


X.XGetWindowAttributes.argtypes = [vp, ul, ctypes.POINTER(XWindowAttributes)]
ERRORS = ctypes.CFUNCTYPE(ctypes.c_int, vp, vp)(lambda d, e: 0)  # windows come and go
X.XCloseDisplay.argtypes = [vp]
X.XSetErrorHandler(ERRORS)
dpy = None
root = None


class Server:
    """An Xvfb on a display number it picks itself, and our connection to it; with openbox
    managing its windows when wm is true."""

    def __init__(self, wm=False):
        self.wm = wm
        self.manager = None

    def __enter__(self):
        global dpy, root
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "1280x1024x24", "-nolisten", "tcp"],
                                     pass_fds=(write,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.name = ":" + f.readline().strip()
        dpy = X.XOpenDisplay(self.name.encode())
        root = X.XDefaultRootWindow(dpy)
        if self.wm:
            env = dict(os.environ, DISPLAY=self.name)
            self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait(lambda: "window id" in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                text=True).stdout)
        return self

    def __exit__(self, *exc):
        if self.manager:
            self.manager.terminate()
            self.manager.wait()
        X.XCloseDisplay(dpy)
        self.proc.terminate()
        self.proc.wait()


def mapped_windows():
    """The root's children that are mapped, with their sizes."""
    r, p, kids, n = ul(), ul(), ctypes.POINTER(ul)(), ctypes.c_uint()
    if not X.XQueryTree(dpy, root, ctypes.byref(r), ctypes.byref(p), ctypes.byref(kids),
                        ctypes.byref(n)):
        return []
    found = []
    for i in range(n.value):
        a = XWindowAttributes()
        if X.XGetWindowAttributes(dpy, kids[i], ctypes.byref(a)) and a.map_state == 2 \
                and a.width > 20 and a.height > 20 and not a.override_redirect:
            found.append((kids[i], a.width, a.height))
    X.XFree(kids)
    return found


def pixels(win, w, h, x=0, y=0):
    img = X.XGetImage(dpy, win, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
    if not img:
        return None
    im = ctypes.cast(img, ctypes.POINTER(XImage)).contents
    data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    # XDestroyImage is a macro; free the data and the structure as it does.
    X.XFree(im.data)
    X.XFree(img)
    return data


def painted(data):
    """More than one colour: the client has drawn its content."""
    return data is not None and len(set(data[i:i + 4] for i in range(0, len(data), 4 * 7))) > 2


RUN_SECONDS = 3.0


def wait(predicate, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        v = predicate()
        if v:
            return v
        time.sleep(0.001)
    raise RuntimeError("timed out")


def click(win, x, y):
    X.XWarpPointer(dpy, 0, win, 0, 0, 0, 0, x, y)
    XTST.XTestFakeButtonEvent(dpy, 1, 1, 0)
    XTST.XTestFakeButtonEvent(dpy, 1, 0, 0)
    X.XSync(dpy, 0)


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(argv, env, framed):
    before = {w for w, _, _ in mapped_windows()}
    t0 = time.monotonic()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        win, w, h = wait(lambda: next((x for x in mapped_windows() if x[0] not in before), None))
        # A window manager's frame is painted before the program paints: then the middle
        # half of it, inside the frame, tells.
        inner = (w // 2, h // 2, w // 4, h // 4) if framed else (w, h)
        wait(lambda: painted(pixels(win, *inner)))
        start_ms = (time.monotonic() - t0) * 1000
        # A click in the middle (a day of each calendar) gives the calendar the keyboard; then
        # the picture settles, and the key's repaint is what changes it.
        click(win, w // 2, h // 2)
        time.sleep(0.4)
        shown = pixels(win, w, h)
        right = X.XKeysymToKeycode(dpy, 0xFF53)  # Right
        t1 = time.monotonic()
        XTST.XTestFakeKeyEvent(dpy, right, 1, 0)
        XTST.XTestFakeKeyEvent(dpy, right, 0, 0)
        X.XSync(dpy, 0)
        wait(lambda: pixels(win, w, h) != shown, timeout=5)
        key_ms = (time.monotonic() - t1) * 1000
        # The peak of a run that lasts as long as a quick pick: some load more after showing.
        time.sleep(max(0.0, RUN_SECONDS - (time.monotonic() - t0)))
        return start_ms, key_ms, peak_kib(proc.pid) / 1024
    finally:
        proc.kill()
        proc.wait()


def main():
    formhost = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    # No session bus: none of the three may start one (and leave it running). Each toolkit's
    # accessibility stays as it is by default.
    env = dict(os.environ, NO_AT_BRIDGE="1", DBUS_SESSION_BUS_ADDRESS="disabled:")
    programs = {
        "formhost --window calendar": [formhost, "--window", "--windows-dir",
                                       os.environ.get("TMPDIR", "/tmp"), "calendar"],
        "yad --calendar": ["yad", "--calendar"],
        "zenity --calendar": ["zenity", "--calendar"],
    }
    for wm in (False, True):
        figures = {name: [] for name in programs}
        for _ in range(rounds):
            for name, argv in programs.items():
                with Server(wm) as server:
                    figures[name].append(measure(argv, dict(env, DISPLAY=server.name), wm))
        print("\n%s:\n" % ("Under openbox" if wm else "Bare Xvfb"))
        print("| program | start to first painted window | key to repainted window | peak memory |")
        print("|---|---|---|---|")
        for name, runs in figures.items():
            start, key, mem = (statistics.median(r[i] for r in runs) for i in range(3))
            print("| `%s` | %.0f ms | %.1f ms | %.1f MiB |" % (name, start, key, mem))


if __name__ == "__main__":
    main()
