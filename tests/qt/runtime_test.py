"""One C++ runtime and one host in a running formhost: the window front end (Qt and whatever it
loads) and the picture renderer (cairo) share the process's libstdc++ and libfhost.so with
formhost itself. Pango comes only with a text that needs shaping."""

import os
import re
import unittest

from window_e2e_test import CALENDAR, WindowTest
from xsession import LOCALES, TODAY, wait_until

RUNTIMES = {"libstdc++": re.compile(r"/libstdc\+\+\.so[.0-9]*$"),
            "libfhost": re.compile(r"/libfhost\.so[.0-9]*$")}


def mapped_files(pid):
    """The distinct files that PID maps, by their inode (a copy under another name counts)."""
    files = {}
    with open("/proc/%d/maps" % pid) as maps:
        for line in maps:
            fields = line.split(None, 5)
            if len(fields) == 6 and fields[5].startswith("/"):
                files[(fields[3], fields[4])] = fields[5].strip()
    return files.values()


def runtime_counts(pid):
    paths = list(mapped_files(pid))
    return {name: sorted(p for p in paths if pattern.search(p))
            for name, pattern in RUNTIMES.items()}


class OneRuntime(WindowTest):
    def assertOneOfEach(self, pid):
        counts = runtime_counts(pid)
        for name, paths in counts.items():
            self.assertEqual(len(paths), 1, "%s mapped: %s" % (name, paths))

    def test_a_window_maps_one_runtime_and_one_host(self):
        run = self.x.run("--window", *TODAY, "--windows-dir", self.x.scratch, "calendar")
        self.assertTrue(self.x.window("Calendar V3.1"), run.proc.stderr)
        self.assertOneOfEach(run.proc.pid)

    def test_the_picture_renderer_shares_them(self):
        # The driver waits for its next command with the renderer loaded.
        fifo = os.path.join(self.x.scratch, "commands")
        os.mkfifo(fifo)
        picture = os.path.join(self.x.scratch, "cal.png")
        run = self.x.run("--headless", "--script", fifo, *TODAY, "--windows-dir",
                         self.x.scratch, "calendar")
        with open(fifo, "w") as commands:
            commands.write('snapshot "Calendar V3.1" %s\n' % picture)
            commands.flush()
            self.assertTrue(wait_until(lambda: os.path.exists(picture)), run.proc.stderr)
            self.assertTrue(wait_until(lambda: any(
                "formhost_image" in p for p in mapped_files(run.proc.pid))))
            self.assertOneOfEach(run.proc.pid)


# What shaping brings into a process: the module and Pango.
SHAPING = re.compile(r"/(formhost_shaping\.so|libpango[-a-z]*-1\.0\.so[.0-9]*)$")


def shaping_files(pid):
    """Those PID maps, by their names without the version: formhost_shaping, libpango-1.0, ..."""
    return {re.sub(r"\.so[.0-9]*$", "", os.path.basename(p)) for p in mapped_files(pid)
            if SHAPING.search(p)}


class ShapingOnDemand(WindowTest):
    def test_the_designs_texts_map_no_pango_and_a_locales_names_bring_it(self):
        if not LOCALES:
            self.skipTest("no test locales (FORMHOST_TEST_LOCALES)")
        # Each window shown as its picture is: painted, every text laid out.
        run, win = self.open(CALENDAR)
        self.assertShows(win, CALENDAR, [])
        self.assertEqual(shaping_files(run.proc.pid), set())
        self.x.wm_close(win)
        self.assertEqual(run.wait(), 1, run.err)
        hebrew = ["--locale=he_IL.UTF-8"]
        run, win = self.open(CALENDAR, *hebrew, env=self.x.env(LOCPATH=LOCALES))
        self.assertShows(win, CALENDAR, [], extra=hebrew, env=dict(os.environ, LOCPATH=LOCALES))
        self.assertLessEqual({"formhost_shaping", "libpango-1.0"}, shaping_files(run.proc.pid))
        self.x.wm_close(win)
        self.assertEqual(run.wait(), 1, run.err)
        self.assertEqual(run.err, "")


if __name__ == "__main__":
    unittest.main()
