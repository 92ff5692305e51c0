"""What a screen reader says of formhost's windows: Orca itself, on a private display and a
session bus of the test's own, its speech written to a log (no sound) that the test reads."""

import os
import re
import subprocess
import unittest

from a11y_test import PYTHON, OnABusOfItsOwn
from xsession import TIMEOUT, TODAY, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
# "12:00:00.000000 - SPEECH OUTPUT: 'Get Date1 push button.'{'established': False}"
SAID = re.compile(r" - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?\{")


class Orca:
    """Orca on the display and bus of env, with preferences of its own in scratch."""

    def __init__(self, env, scratch):
        self.log = os.path.join(scratch, "orca.log")
        prefs = os.path.join(scratch, "orca")
        os.makedirs(prefs, exist_ok=True)
        self.proc = subprocess.Popen(
            [PYTHON, os.path.join(HERE, "orca_logged.py"), "--user-prefs", prefs, "--debug-file",
             self.log, "--disable", "speech", "--disable", "braille", "--disable", "main-window",
             "--disable", "splash-window"],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.heard = 0
        # Orca's own start (Python and its modules) is slow on a loaded machine: it gets longer
        # than a state of formhost's, and an Orca that ended says so at once.
        started = wait_until(lambda: "ORCA: Starting registry" in self._text()
                             or self.proc.poll() is not None, timeout=3 * TIMEOUT)
        if not started or self.proc.poll() is not None:
            code = self.proc.poll()
            self.close()
            raise RuntimeError("Orca did not start" +
                               (f" (it ended with status {code})" if code is not None else ""))

    def _text(self):
        try:
            with open(self.log, errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def said(self):
        """Everything Orca said so far, one utterance an item."""
        return SAID.findall(self._text())

    def new(self):
        """What Orca said since the last call to new."""
        said = self.said()
        fresh, self.heard = said[self.heard:], len(said)
        return fresh

    def until(self, predicate):
        """What Orca said since the last new(), once predicate holds for it (or the timeout)."""
        start = self.heard
        said = wait_until(lambda: (lambda s: s if predicate(s) else None)(self.said()[start:]))
        self.heard = start + len(said or [])
        return said or self.said()[start:]

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


DAY = re.compile(r"(Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday) \d+ \w+ \d{4}")


def days(said):
    return [d for s in said for d in (m.group(0) for m in DAY.finditer(s))]


class ScreenReader(OnABusOfItsOwn):
    """Keys are typed on the keyboard (XTEST), as a person's reach Orca's key listener."""
    tools = ("dbus-daemon", "orca")

    def setUp(self):
        super().setUp()
        self.env["XDG_DATA_HOME"] = os.path.join(self.x.scratch, "data")
        self.orca = Orca(self.env, self.x.scratch)
        self.addCleanup(self.orca.close)

    def twindate(self, windows_dir):
        run = self.x.run("--window", *TODAY, "--windows-dir", windows_dir, "twindate",
                         env=self.env)
        form = self.x.window("twindate")
        self.assertTrue(form, run.proc.stderr)
        said = self.orca.until(lambda s: "Get Date1 push button." in s)
        self.assertIn("Get Date1 push button.", said)
        return run, form

    def test_a_calendar_says_the_chosen_day_then_one_day_a_key_then_the_date_filled_in(self):
        run, form = self.twindate(self.x.scratch)
        self.x.type(form, "Return")  # Get Date1
        said = self.orca.until(lambda s: "today." in s)
        # The chosen day, today, and no other day: not the week it is in.
        self.assertEqual(days(said), ["Friday 21 October 1994"], said)
        self.assertEqual(said[said.index("Friday 21 October 1994.") + 1], "today.", said)
        cal = self.x.window("Cal1")
        for key, day in (("Right", "Saturday 22 October 1994"),
                         ("Down", "Saturday 29 October 1994")):
            self.x.type(cal, key)
            said = self.orca.until(lambda s: days(s))
            self.assertEqual(days(said), [day], said)
        self.x.type(cal, "Return")  # Done: the date goes to date1box
        said = self.orca.until(lambda s: "10/29/1994." in s)
        self.assertIn("Get Date1 push button.", said)
        self.assertIn("10/29/1994.", said)
        run.stop()

    def test_a_refused_write_is_said(self):
        shared = os.path.join(self.x.scratch, "shared")
        os.mkdir(shared)
        os.chmod(shared, 0o777)  # writable by others, not sticky: no write goes there
        run, form = self.twindate(shared)
        self.x.type(form, "Return")  # Get Date1 writes the calendar's request
        said = self.orca.until(lambda s: any("cannot write" in u for u in s))
        self.assertTrue([u for u in said if "cannot write" in u and "writable by others" in u],
                        said)
        run.stop()


if __name__ == "__main__":
    unittest.main()
