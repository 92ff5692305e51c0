"""The windows follow the desktop's light or dark preference, as its settings portal says it on
the session bus (here a portal of the test's own, on a bus of the test's own)."""

import os
import subprocess

from a11y_test import PYTHON, OnABusOfItsOwn
from window_e2e_test import CALENDAR, px
from xsession import TODAY, differing_pixels, snapshot, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
PREFERS_DARK = 1


def luminance(colour):
    """WCAG's relative luminance of "#RRGGBB"."""
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class DarkDesktop(OnABusOfItsOwn):
    def setUp(self):
        super().setUp()
        portal = subprocess.Popen([PYTHON, os.path.join(HERE, "settings_portal.py"),
                                   str(PREFERS_DARK)], env=self.env, stdout=subprocess.PIPE,
                                  text=True)
        self.addCleanup(lambda: (portal.kill(), portal.wait(), portal.stdout.close()))
        self.assertEqual(portal.stdout.readline().strip(), "ready")

    def open(self, *extra):
        run = self.x.run("--window", *TODAY, "--windows-dir", self.x.scratch, *extra,
                         CALENDAR[0], env=self.env)
        win = self.x.window(CALENDAR[1])
        self.assertTrue(win, run.proc.stderr)
        return run, win

    def test_a_dark_page_whose_letters_read_in_the_designs_hues(self):
        run, win = self.open()
        got = os.path.join(self.x.scratch, "dark.png")
        page = lambda: self.x.row(self.x.picture(win, *self.x.size(win), got), 2, 2, 1)[0]
        self.assertTrue(wait_until(lambda: luminance(page()) < 0.05), page())

        def region(x, y, w, h):  # page twips
            return {c for r in range(px(y), px(y + h))
                    for c in self.x.row(got, px(x), r, px(w))}
        paper = page()
        days = region(15 + 2250, 540 + 810, 450, 270)  # the 14th, on the page
        self.assertGreaterEqual(max(contrast(c, paper) for c in days), 4.5, days)
        chosen = region(15 + 2250 + 60, 540 + 1080 + 30, 330, 210)  # the 21st, today
        self.assertIn("#FFFF00", {c.upper() for c in chosen})
        cancel = region(90 + 15 + 82, 2520 + 15 + 60, 660, 240)
        face = self.x.row(got, px(90 + 15 + 82 + 15), px(2520 + 15 + 60 + 15), 1)[0]
        reds = [c for c in cancel if int(c[1:3], 16) > int(c[3:5], 16) + 40]
        self.assertTrue(reds, cancel)
        self.assertGreaterEqual(max(contrast(c, face) for c in reds), 4.5, (reds, face))
        run.stop()

    def test_the_design_colours_stay_the_designs(self):
        run, win = self.open("--colors", "design")
        want = os.path.join(self.x.scratch, "want.png")
        got = os.path.join(self.x.scratch, "got.png")
        w, h = snapshot(self.x.scratch, CALENDAR, [], 1, want, ("--colors", "design"))
        self.assertTrue(wait_until(
            lambda: differing_pixels(self.x.picture(win, w, h, got), want) == 0))
        run.stop()


if __name__ == "__main__":
    import unittest
    unittest.main()
