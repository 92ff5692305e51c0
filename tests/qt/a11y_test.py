"""The calendar through a screen reader's eyes: AT-SPI on a private session bus that this test
starts and ends, with everything started on it (the accessibility bus and its registry)."""

import ctypes
import json
import os
import select
import shutil
import signal
import subprocess
import time
import unittest

from xsession import (GERMAN_BOUNDED, LOCALES, TIMEOUT, TODAY, Display, missing_tools,
                      wait_until)

PYTHON = "/usr/bin/python3"  # the one pyatspi is installed for
HERE = os.path.dirname(os.path.abspath(__file__))


def descendants(pid):
    """Every process below pid, found through /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


class SessionBus:
    """dbus-daemon --session of our own, for as long as the test runs."""

    def __init__(self, scratch):
        # What the bus starts (the accessibility bus and its settings) keeps its sockets and
        # files in the scratch directory, never in the user's home.
        env = dict(os.environ, HOME=scratch, XDG_RUNTIME_DIR=os.path.join(scratch, "run"),
                   XDG_CACHE_HOME=os.path.join(scratch, "cache"),
                   XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                   XDG_DATA_HOME=os.path.join(scratch, "data"))
        self.proc = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.proc.stdout.readline().strip()

    def close(self):
        # What the bus started (the accessibility bus launcher, its bus, the registry), then
        # the bus; anything orphaned meanwhile was reparented to this test (a subreaper).
        for pid in descendants(self.proc.pid) + descendants(os.getpid()):
            if pid == self.proc.pid:
                continue
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        self.proc.terminate()
        self.proc.wait()
        self.proc.stdout.close()
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            try:
                if os.waitpid(-1, os.WNOHANG) == (0, 0):
                    break
            except ChildProcessError:
                break


def become_subreaper():
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


class OnABusOfItsOwn(unittest.TestCase):
    """A private display and session bus; env runs formhost on them with bus_env added."""
    tools = ("dbus-daemon",)
    bus_env = {}

    def setUp(self):
        missing = missing_tools() + [t for t in self.tools if not shutil.which(t)]
        if missing or not os.path.exists(PYTHON):
            self.skipTest("not installed: " + " ".join(missing))
        become_subreaper()
        self.x = Display()
        self.addCleanup(self.x.close)
        self.bus = SessionBus(self.x.scratch)
        self.addCleanup(self.bus.close)
        self.env = self.x.env(DBUS_SESSION_BUS_ADDRESS=self.bus.address, **self.bus_env)


class Accessibility(OnABusOfItsOwn):
    bus_env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "NO_AT_BRIDGE": "1"}

    def read(self, *press):
        r = subprocess.run([PYTHON, os.path.join(HERE, "a11y_probe.py"), *press], env=self.env,
                           capture_output=True, text=True, timeout=TIMEOUT)
        try:
            return json.loads(r.stdout)
        except ValueError:
            return None

    def wait_for(self, predicate):
        seen = []

        def check():
            tree = self.read()
            seen[:] = [tree]
            return tree and predicate(tree)
        ok = wait_until(check, step=0.2)
        return ok, seen[0] if seen else None

    def test_the_chosen_day_is_the_focused_selected_cell(self):
        run = self.x.run("--window", *TODAY, "--windows-dir", self.x.scratch, "calendar",
                         env=self.env)
        win = self.x.window("Calendar V3.1")
        self.assertTrue(win, run.proc.stderr)

        def focused(name):
            return lambda t: t["focused"] and t["focused"]["name"] == name

        ok, tree = self.wait_for(focused("Friday 21 October 1994"))
        self.assertTrue(ok, tree)
        self.assertEqual(tree["focused"]["role"], "table cell")
        self.assertTrue(tree["focused"]["selected"])
        self.assertTrue(tree["focused"]["focused"])
        self.assertEqual(tree["focused"]["description"], "today")
        opened_at = tree["focused"]["index"]

        cells = tree["tables"][0]
        self.assertEqual(len(cells), 37)
        self.assertEqual({k: tree["grid"][k] for k in ("rows", "columns", "row 3 column 5")},
                         {"rows": 6, "columns": 7, "row 3 column 5": "Friday 21 October 1994"})
        self.assertEqual(cells[0]["name"], "")  # October 1994 begins on a Saturday
        self.assertFalse(cells[0]["enabled"])
        self.assertEqual(cells[6]["name"], "Saturday 1 October 1994")
        self.assertTrue(cells[6]["enabled"])
        self.assertEqual([c["name"] for c in cells if c["selected"]], ["Friday 21 October 1994"])
        done = [b for b in tree["buttons"] if b["name"] == "Done"]
        self.assertEqual(len(done), 1, tree["buttons"])
        self.assertTrue(done[0]["default"])

        self.x.keys(win, "Right")
        ok, tree = self.wait_for(focused("Saturday 22 October 1994"))
        self.assertTrue(ok, tree)
        self.assertTrue(tree["focused"]["selected"])
        self.assertEqual(tree["focused"]["index"], opened_at + 1)  # the next cell
        self.assertEqual(tree["focused"]["description"], "")
        self.assertEqual([c["name"] for c in tree["tables"][0] if c["selected"]],
                         ["Saturday 22 October 1994"])
        self.x.keys(win, "Escape")
        self.assertEqual(run.wait(), 1)

    def test_a_change_of_day_emits_focus_and_selection_events(self):
        # The toolkit's side of the bus is up once the tree can be read.
        run, win, _ = self.open_calendar()
        events = self.listen()

        # The toolkit sends events once it has heard of a listener: step between the 21st and
        # the 22nd until one arrives.
        for step in range(20):
            self.x.keys(win, "Right" if step % 2 == 0 else "Left")
            if events.until(lambda e: e["type"] == "object:state-changed:focused", 0.5):
                break
        else:
            self.fail("no focus event at all")

        # Then on to the 23rd, a day no event has named yet.
        self.x.keys(win, *(["Right"] if step % 2 == 0 else ["Right", "Right"]))
        ok, tree = self.wait_for(lambda t: t["focused"] and t["focused"]["name"] == DAYS[23])
        self.assertTrue(ok, tree)
        want = {("object:state-changed:focused", DAYS[23], 1),
                ("object:state-changed:selected", DAYS[23], 1)}

        def heard(_):
            return want <= {(e["type"], e["name"], e["detail"]) for e in events.seen}
        self.assertTrue(heard(None) or events.until(heard, TIMEOUT), events.seen)
        self.x.keys(win, "Escape")
        self.assertEqual(run.wait(), 1)

    def test_an_entry_is_editable_text_whose_value_follows_typing(self):
        run = self.x.run("--window", "--priv", os.environ["FORMHOST_TEST_MODULES"],
                         "--windows-dir", self.x.scratch, "entries", env=self.env)
        win = self.x.window("entries")
        self.assertTrue(win, run.proc.stderr)

        def named(name, value):
            return lambda t: any(e["name"] == name and e["value"] == value
                                 for e in t["entries"])
        ok, tree = self.wait_for(named("Name:", ""))
        self.assertTrue(ok, tree)
        name = [e for e in tree["entries"] if e["name"] == "Name:"][0]
        self.assertEqual((name["role"], name["editable"], name["focused"]), ("text", True, True))
        self.x.type(win, "shift+a", "d", "a")
        ok, tree = self.wait_for(named("Name:", "Ada"))
        self.assertTrue(ok, tree)
        self.assertEqual([e["caret"] for e in tree["entries"] if e["name"] == "Name:"], [3])
        self.x.keys(win, "Escape")
        self.assertEqual(run.wait(), 1)

    def test_a_disabled_button_says_so_and_refuses_its_press_action(self):
        # "Other" hidden by its form: there for the tree, but neither showing nor visible.
        run = self.x.run("--window", "--priv", os.environ["FORMHOST_TEST_MODULES"],
                         "--call", "disable=ok", "--call", "hide=other", "--windows-dir",
                         self.x.scratch, "entries", env=self.env)
        win = self.x.window("entries")
        self.assertTrue(win, run.proc.stderr)
        ok, tree = self.wait_for(lambda t: any(b["name"] == "OK" for b in t["buttons"]))
        self.assertTrue(ok, tree)
        self.assertEqual([b["enabled"] for b in tree["buttons"] if b["name"] == "OK"], [False])
        shown = [f["contents showing"] for f in tree["frames"] if f["name"] == "entries"]
        self.assertEqual(len(shown), 1, tree["frames"])
        self.assertIn("OK", shown[0])
        self.assertNotIn("Other", shown[0])
        self.read("OK")  # the press action: refused, so the form hands back nothing yet
        self.x.keys(win, "Escape")
        self.assertEqual(run.wait(), 1)

    def listen(self):
        """A listener for focus and selection events, started once the tree can be read."""
        listener = subprocess.Popen([PYTHON, os.path.join(HERE, "a11y_events.py")],
                                    env=self.env, stdout=subprocess.PIPE, bufsize=0)
        self.addCleanup(lambda: (listener.kill(), listener.wait(), listener.stdout.close()))
        events = EventReader(listener.stdout)
        self.assertTrue(events.until(lambda e: e == "ready", TIMEOUT), "the listener never began")
        events.seen.clear()
        return events

    def open_calendar(self):
        run = self.x.run("--window", *TODAY, "--windows-dir", self.x.scratch, "calendar",
                         env=self.env)
        win = self.x.window("Calendar V3.1")
        self.assertTrue(win, run.proc.stderr)
        ok, tree = self.wait_for(lambda t: t["focused"] and t["focused"]["name"] == DAYS[21])
        self.assertTrue(ok, tree)
        return run, win, tree

    def test_the_grid_is_named_by_its_month_and_no_table_whose_rows_are_read_whole(self):
        # A screen reader reads a table's whole row on each Up or Down; the month's days are
        # one at a time, each named with its weekday, so no column headers repeat it.
        run, win, tree = self.open_calendar()
        self.assertEqual(tree["grid"]["name"], "October 1994")
        self.assertNotEqual(tree["grid"]["role"], "table")
        self.assertEqual(tree["grid"]["headers"], [None] * 7)
        self.x.keys(win, "Next")  # Page Down: the next month
        ok, tree = self.wait_for(lambda t: t["grid"]["name"] == "November 1994")
        self.assertTrue(ok, tree)
        self.x.keys(win, "Escape")
        self.assertEqual(run.wait(), 1)

    def test_tab_and_shift_tab_announce_the_new_default_button(self):
        run, win, tree = self.open_calendar()
        self.assertEqual([b["name"] for b in tree["buttons"] if b["default"]], ["Done"])
        events = self.listen()

        def focus_on(name):
            return lambda e: (e["type"], e["name"], e["detail"]) == (
                "object:state-changed:focused", name, 1)
        # The toolkit sends events once it has heard of a listener: Tab and back until the
        # focus lands on Cancel, the button after Done.
        for _ in range(20):
            self.x.keys(win, "Tab")
            if events.until(focus_on("Cancel"), 0.5):
                break
            self.x.keys(win, "shift+Tab")
        else:
            self.fail("no focus event naming the default button: %s" % events.seen)
        ok, tree = self.wait_for(lambda t: t["focused"] and t["focused"]["name"] == "Cancel")
        self.assertTrue(ok, tree)
        self.assertTrue(tree["focused"]["default"])
        self.x.keys(win, "shift+Tab")
        self.assertTrue(events.until(focus_on("Done"), TIMEOUT), events.seen)
        # An arrow moves the day, and the focus goes back to it.
        self.x.keys(win, "Right")
        self.assertTrue(events.until(focus_on(DAYS[22]), TIMEOUT), events.seen)
        self.x.keys(win, "Escape")
        self.assertEqual(run.wait(), 1)

    def test_every_button_has_a_press_action_and_dones_ends_the_picker(self):
        run, _, tree = self.open_calendar()
        self.assertEqual(len(tree["buttons"]), 7, tree["buttons"])
        for b in tree["buttons"]:
            self.assertIn("press", [a.lower() for a in b["actions"]], b)
        self.assertTrue(self.read("Done")["pressed"])
        self.assertEqual(run.wait(), 0)
        self.assertEqual(run.out, "10/21/1994\n")

    def test_a_german_calendar_heads_its_rows_by_week_and_refuses_a_day_outside(self):
        if not LOCALES:
            self.skipTest("no test locales (FORMHOST_TEST_LOCALES)")
        run = self.x.run("--window", *TODAY, "--windows-dir", self.x.scratch, *GERMAN_BOUNDED,
                         "calendar", env=dict(self.env, LOCPATH=LOCALES))
        self.assertTrue(self.x.window("Calendar V3.1"), run.proc.stderr)

        def focused(name):
            return lambda t: t["focused"] and t["focused"]["name"] == name
        ok, tree = self.wait_for(focused("Samstag 22 Oktober 1994"))  # the first allowed day
        self.assertTrue(ok, tree)
        weeks = ["Week %d" % w for w in range(39, 45)]
        self.assertEqual({k: tree["grid"][k] for k in ("row headers", "row descriptions")},
                         {"row headers": weeks, "row descriptions": weeks})
        cells = {c["name"]: c for c in tree["tables"][0]}
        refused = cells["Freitag 14 Oktober 1994"]
        self.assertEqual((refused["enabled"], refused["description"]), (False, "unavailable"))
        self.assertTrue(cells["Montag 24 Oktober 1994"]["enabled"])

        # An allowed day's press picks it; a refused day's does nothing, so Done, pressed after
        # it, hands back the allowed one.
        self.read("Montag 24 Oktober 1994")
        ok, tree = self.wait_for(focused("Montag 24 Oktober 1994"))
        self.assertTrue(ok, tree)
        self.read("Freitag 14 Oktober 1994")
        self.assertTrue(self.read("Done")["pressed"])
        self.assertEqual(run.wait(), 0)
        self.assertEqual(run.out, "10/24/1994\n")

    def open_twindate(self):
        run = self.x.run("--window", *TODAY, "--windows-dir", self.x.scratch, "twindate",
                         env=self.env)
        form = self.x.window("twindate")
        self.assertTrue(form, run.proc.stderr)
        ok, tree = self.wait_for(lambda t: t["focused"] and t["focused"]["name"] == "Get Date1")
        self.assertTrue(ok, tree)
        return run, form, tree

    def test_a_calendar_shown_by_twindate_announces_its_chosen_day(self):
        run, form, _ = self.open_twindate()
        events = self.listen()
        # Heard once Tab from one button to the other sends a focus event; then back.
        for _ in range(20):
            self.x.keys(form, "Tab")
            if events.until(lambda e: e["type"] == "object:state-changed:focused", 0.5):
                break
        else:
            self.fail("no focus event at all")
        ok, tree = self.wait_for(lambda t: t["focused"] and t["focused"]["name"] == "Get Date2")
        self.assertTrue(ok, tree)
        self.x.keys(form, "Tab")
        ok, tree = self.wait_for(lambda t: t["focused"] and t["focused"]["name"] == "Get Date1")
        self.assertTrue(ok, tree)
        events.seen.clear()
        self.x.keys(form, "Return")  # Get Date1
        heard = events.until(lambda e: (e["type"], e["name"], e["detail"]) == (
            "object:state-changed:focused", DAYS[21], 1), TIMEOUT)
        self.assertTrue(heard, events.seen)
        run.stop()

    def test_hidden_and_minimised_windows_show_nothing_until_shown_again(self):
        # twindate keeps its first calendar hidden and its second minimised until asked.
        run, form, tree = self.open_twindate()

        def frame(t, name):
            return [{k: f[k] for k in ("showing", "visible")} for f in t["frames"]
                    if f["name"] == name]

        def contents(t, name):
            return [f["contents showing"] for f in t["frames"] if f["name"] == name]
        self.assertEqual(frame(tree, "twindate"), [{"showing": True, "visible": True}])
        self.assertEqual(frame(tree, "Cal2"), [{"showing": False, "visible": False}])
        self.assertIn("Get Date1", contents(tree, "twindate")[0])
        for calendar in ("Cal1", "Cal2"):
            self.assertEqual(contents(tree, calendar), [[]], calendar)
        self.x.click(form, 4614 // 15 + 58, 600 // 15 + 42)  # Get Date2
        ok, tree = self.wait_for(
            lambda t: frame(t, "Cal2") == [{"showing": True, "visible": True}])
        self.assertTrue(ok, tree)
        self.assertIn("Done", contents(tree, "Cal2")[0])
        run.stop()

    def test_a_date_box_is_labelled_by_its_button_and_the_status_line_is_live(self):
        # A windows directory others may write: Get Date1's request is refused, and the
        # status line says why.
        shared = os.path.join(self.x.scratch, "shared")
        os.mkdir(shared)
        os.chmod(shared, 0o777)
        run = self.x.run("--window", *TODAY, "--windows-dir", shared, "twindate", env=self.env)
        form = self.x.window("twindate")
        self.assertTrue(form, run.proc.stderr)
        ok, tree = self.wait_for(lambda t: t["focused"] and t["focused"]["name"] == "Get Date1")
        self.assertTrue(ok, tree)
        boxes = [(b["name"], b["labelled by"]) for b in tree["labels"] if b["labelled by"]]
        self.assertEqual(boxes, [("No Date", ["Get Date1"]), ("No Date", ["Get Date2"])])
        self.assertEqual(tree["focused"]["description"], "No Date")  # what the button fills
        self.assertIn({"name": "", "messages": [
            {"role": "notification", "name": "", "showing": False}]}, tree["status lines"])
        self.x.keys(form, "Return")

        # Every window's status line has it; the one on the screen shows it.
        def refused(t):
            return [m for s in t["status lines"] if "cannot write" in s["name"]
                    for m in s["messages"] if m["showing"]]
        ok, tree = self.wait_for(refused)
        self.assertTrue(ok, tree)
        message = refused(tree)[0]
        self.assertEqual(message["role"], "notification")
        self.assertIn("is writable by others", message["name"])
        run.stop()

DAYS = {20: "Thursday 20 October 1994", 21: "Friday 21 October 1994",
        22: "Saturday 22 October 1994", 23: "Sunday 23 October 1994",
        24: "Monday 24 October 1994"}


class EventReader:
    """The listener's lines, read with a deadline (unbuffered: select sees every byte)."""

    def __init__(self, stream):
        self.fd = stream.fileno()
        self.pending = b""
        self.seen = []

    def until(self, predicate, timeout):
        end = time.monotonic() + timeout
        while True:
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                self.seen.append(json.loads(line))
                if predicate(self.seen[-1]):
                    return True
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                return False
            chunk = os.read(self.fd, 65536)
            if not chunk:
                return False
            self.pending += chunk


if __name__ == "__main__":
    unittest.main()
