"""The figures of bench/window_bench.sh: formhost's calendar window beside yad's and zenity's,
interleaved, on a running desktop (one Xvfb, session bus and openbox for every run) and fresh
(all three new for each run). Usage: window_bench.py FORMHOST ROUNDS BLOCK_FILE

A program's window is its first new top-level window (openbox's frame) with more than two
colours in the middle half of it: the frame is painted before the program paints. Openbox is
ready once it has framed a probe window of ours, so that no program's first map comes before it
manages. The keyboard goes to the window with a click in its middle (a day of each calendar);
the key is Right, through XTest, until the pixels change; Esc is gone once the frame is no
longer mapped, and ends once the process has exited. Memory is read at the settled window: RSS
(VmRSS), PSS and private dirty pages (smaps_rollup), and the peak (VmHWM) at Esc."""

import ctypes
import os
import signal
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
X.XSync.argtypes = [vp, ctypes.c_int]
X.XKeysymToKeycode.restype = ctypes.c_ubyte
X.XKeysymToKeycode.argtypes = [vp, ul]
XTST.XTestFakeKeyEvent.argtypes = [vp, ctypes.c_uint, ctypes.c_int, ul]
XTST.XTestFakeButtonEvent.argtypes = [vp, ctypes.c_uint, ctypes.c_int, ul]
X.XWarpPointer.argtypes = [vp, ul, ul, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_int, ctypes.c_int]
X.XSetErrorHandler.argtypes = [vp]
X.XCreateSimpleWindow.restype = ul
X.XCreateSimpleWindow.argtypes = [vp, ul, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_uint, ul, ul]
X.XMapWindow.argtypes = [vp, ul]
X.XDestroyWindow.argtypes = [vp, ul]
X.XCloseDisplay.argtypes = [vp]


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
X.XSetErrorHandler(ERRORS)

SETTLE_S = 0.4  # after the click, before the key and the memory
PROGRAMS = ["formhost", "yad", "zenity"]


def wait(predicate, timeout=10.0, step=0.001, what="a state"):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        v = predicate()
        if v:
            return v
        time.sleep(step)
    raise RuntimeError("timed out waiting for " + what)


class Desktop:
    """An Xvfb, a session bus and openbox on it, ready once openbox frames a probe window."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                        "1280x1024x24", "-nolisten", "tcp"],
                                       pass_fds=(write,), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.name = ":" + f.readline().strip()
        self.dpy = X.XOpenDisplay(self.name.encode())
        self.root = X.XDefaultRootWindow(self.dpy)
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                    start_new_session=True)
        self.env = dict(os.environ, DISPLAY=self.name,
                        DBUS_SESSION_BUS_ADDRESS=self.bus.stdout.readline().strip())
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._await_manager()

    def _await_manager(self):
        probe = X.XCreateSimpleWindow(self.dpy, self.root, 0, 0, 40, 40, 0, 0, 0)
        X.XMapWindow(self.dpy, probe)
        X.XSync(self.dpy, 0)
        frame = wait(lambda: (lambda p: p if p not in (0, self.root) else 0)(
            parent(self.dpy, probe)), what="openbox to frame a window")
        wait(lambda: mapped(self.dpy, frame), what="the probe's frame")
        X.XDestroyWindow(self.dpy, probe)
        X.XSync(self.dpy, 0)
        wait(lambda: not mapped(self.dpy, frame), what="the probe's frame to go")

    def frames(self):
        """The root's children that are mapped and of a size: the frames of the windows."""
        found = []
        for w in children(self.dpy, self.root):
            a = XWindowAttributes()
            if X.XGetWindowAttributes(self.dpy, w, ctypes.byref(a)) and a.map_state == 2 \
                    and a.width > 20 and a.height > 20 and not a.override_redirect:
                found.append((w, a.width, a.height))
        return found

    def close(self):
        for proc in (self.manager, self.bus):
            proc.terminate()
            proc.wait()
        # What the bus started for the toolkits (the accessibility bus) went with its session.
        try:
            os.killpg(self.bus.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.bus.stdout.close()
        X.XCloseDisplay(self.dpy)
        self.server.terminate()
        self.server.wait()


def children(dpy, window):
    r, p, kids, n = ul(), ul(), ctypes.POINTER(ul)(), ctypes.c_uint()
    if not X.XQueryTree(dpy, window, ctypes.byref(r), ctypes.byref(p), ctypes.byref(kids),
                        ctypes.byref(n)):
        return []
    found = [kids[i] for i in range(n.value)]
    if kids:
        X.XFree(kids)
    return found


def parent(dpy, window):
    r, p, kids, n = ul(), ul(), ctypes.POINTER(ul)(), ctypes.c_uint()
    if not X.XQueryTree(dpy, window, ctypes.byref(r), ctypes.byref(p), ctypes.byref(kids),
                        ctypes.byref(n)):
        return 0
    if kids:
        X.XFree(kids)
    return p.value


def pixels(dpy, win, w, h, x=0, y=0):
    img = X.XGetImage(dpy, win, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
    if not img:
        return None
    im = ctypes.cast(img, ctypes.POINTER(XImage)).contents
    data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    X.XFree(im.data)  # XDestroyImage is a macro: the data, then the structure
    X.XFree(img)
    return data


def painted(data):
    """More than two colours: the program has drawn its content inside the frame."""
    return data is not None and len(set(data[i:i + 4] for i in range(0, len(data), 4 * 7))) > 2


def mapped(dpy, win):
    a = XWindowAttributes()
    return bool(X.XGetWindowAttributes(dpy, win, ctypes.byref(a))) and a.map_state == 2


def click(dpy, win, x, y):
    X.XWarpPointer(dpy, 0, win, 0, 0, 0, 0, x, y)
    XTST.XTestFakeButtonEvent(dpy, 1, 1, 0)
    XTST.XTestFakeButtonEvent(dpy, 1, 0, 0)
    X.XSync(dpy, 0)


def key(dpy, keysym):
    code = X.XKeysymToKeycode(dpy, keysym)
    XTST.XTestFakeKeyEvent(dpy, code, 1, 0)
    XTST.XTestFakeKeyEvent(dpy, code, 0, 0)
    X.XSync(dpy, 0)


def memory_kib(pid):
    """VmRSS and VmHWM of /proc/PID/status, Pss and Private_Dirty of smaps_rollup."""
    found = {}
    for name, keys in (("status", ("VmRSS:", "VmHWM:")),
                       ("smaps_rollup", ("Pss:", "Private_Dirty:"))):
        with open("/proc/%d/%s" % (pid, name)) as f:
            for line in f:
                if line.split()[0] in keys:
                    found[line.split()[0].rstrip(":")] = int(line.split()[1])
    return found


def measure(desktop, argv):
    dpy = desktop.dpy
    before = {w for w, _, _ in desktop.frames()}
    t0 = time.monotonic()
    proc = subprocess.Popen(argv, env=desktop.env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        win, w, h = wait(lambda: next((f for f in desktop.frames() if f[0] not in before), None),
                         what=argv[0] + "'s window")
        wait(lambda: painted(pixels(dpy, win, w // 2, h // 2, w // 4, h // 4)),
             what=argv[0] + "'s first paint (%dx%d)" % (w, h))
        start = (time.monotonic() - t0) * 1000
        click(dpy, win, w // 2, h // 2)
        time.sleep(SETTLE_S)
        mem = memory_kib(proc.pid)
        shown = pixels(dpy, win, w, h)
        t1 = time.monotonic()
        key(dpy, 0xFF53)  # Right
        wait(lambda: pixels(dpy, win, w, h) != shown, timeout=5, what=argv[0] + "'s repaint")
        repaint = (time.monotonic() - t1) * 1000
        time.sleep(SETTLE_S)
        peak = memory_kib(proc.pid)["VmHWM"]
        t2 = time.monotonic()
        key(dpy, 0xFF1B)  # Escape
        wait(lambda: not mapped(dpy, win), timeout=5)
        gone = (time.monotonic() - t2) * 1000
        wait(lambda: proc.poll() is not None, timeout=5)
        ended = (time.monotonic() - t2) * 1000
        return {"start": start, "key": repaint, "gone": gone, "ended": ended,
                "rss": mem["VmRSS"], "pss": mem["Pss"], "dirty": mem["Private_Dirty"],
                "peak": peak}
    finally:
        if proc.poll() is None:
            proc.kill()
        proc.wait()


FIGURES = [("start", "start to first painted window", "ms", "%.1f"),
           ("key", "key to repainted window", "ms", "%.1f"),
           ("gone", "Esc to the window gone", "ms", "%.1f"),
           ("ended", "Esc to the program's end", "ms", "%.1f"),
           ("rss", "resident memory (RSS) at the settled window", "MiB", "%.1f"),
           ("pss", "proportional memory (PSS)", "MiB", "%.1f"),
           ("dirty", "private dirty memory", "MiB", "%.1f"),
           ("peak", "peak memory (VmHWM)", "MiB", "%.1f")]
GOALS = [("start", 0.7), ("gone", 1.0), ("rss", 1.0)]


def run_case(programs, rounds, warm):
    runs = {name: [] for name in programs}
    desktop = Desktop() if warm else None
    try:
        for r in range(rounds):
            order = PROGRAMS[r % 3:] + PROGRAMS[:r % 3]  # a rotating order within a round
            for name in order:
                if warm:
                    runs[name].append(measure(desktop, programs[name]))
                    continue
                fresh = Desktop()
                try:
                    runs[name].append(measure(fresh, programs[name]))
                finally:
                    fresh.close()
    finally:
        if desktop:
            desktop.close()
    return runs


def value(run, key):
    return run[key] / 1024 if key in ("rss", "pss", "dirty", "peak") else run[key]


def table(runs):
    lines = ["| figure | formhost | yad | zenity | formhost / yad |", "|---|---|---|---|---|"]
    for key, what, unit, form in FIGURES:
        med = {n: statistics.median(value(r, key) for r in runs[n]) for n in PROGRAMS}
        ratio = statistics.median(a[key] / b[key] for a, b in zip(runs["formhost"], runs["yad"]))
        lines.append("| %s | %s | %s | %s | %.2f |" % (
            what, *((form % med[n]) + " " + unit for n in PROGRAMS), ratio))
    return lines


def main():
    formhost, rounds, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    scratch = os.environ.get("TMPDIR", "/tmp")
    programs = {"formhost": [formhost, "--window", "--windows-dir", scratch, "calendar"],
                "yad": ["yad", "--calendar"], "zenity": ["zenity", "--calendar"]}
    warm = run_case(programs, rounds, True)
    fresh = run_case(programs, rounds, False)
    with open("/proc/loadavg") as f:
        load = f.read().split()[0]
    lines = ["One run of %d interleaved rounds, %d cores, load average %s at its end." % (
        rounds, os.cpu_count(), load), "",
        "On a running desktop (one Xvfb, session bus and openbox for every run):", ""]
    lines += table(warm)
    lines += ["", "Fresh (Xvfb, session bus and openbox new for each run):", ""]
    lines += table(fresh)
    lines += ["", "| goal, on the running desktop | ratio | at most | |", "|---|---|---|---|"]
    for key, most in GOALS:
        what = next(w for k, w, _, _ in FIGURES if k == key)
        ratio = statistics.median(a[key] / b[key] for a, b in zip(warm["formhost"], warm["yad"]))
        lines.append("| %s / yad | %.2f | %.1f | %s |" % (what, ratio, most,
                                                         "met" if ratio <= most else "missed"))
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
