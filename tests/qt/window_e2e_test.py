"""formhost in real windows on a private X display: pixels against the scripted driver's
pictures, mouse and keys through xdotool, the window manager's close, exit statuses and output,
the choice of front end, and the faults of the window system."""

import concurrent.futures
import os
import pty
import shutil
import subprocess
import time
import unittest

from wayland_session import Compositor, missing_wayland_tools, shows
from xsession import (GERMAN_BOUNDED, LOCALES, TIMEOUT, TODAY, Display, Run, differing_pixels,
                      missing_tools, snapshot, synthetic_message, wait_until)

CALENDAR = ("calendar", "Calendar V3.1")
TWINDATE = ("twindate", "twindate")
CAL1 = ("twindate", "Cal1")
DATEFIELD = ("datefield", "Date")
PICKER = ("datefield", "Pick a date")
# xdotool's names of the keys that type 12/25/1994.
CHRISTMAS = ["1", "2", "slash", "2", "5", "slash", "1", "9", "9", "4"]

# Pixels allowed to differ, at glyph edges only. Both pictures come from the same cairo
# painter, letters smoothed alike over the same opaque page, so none may: at scales 1, 2 and 3
# the window and the snapshot are equal to the last pixel.
GLYPH_EDGE_PIXELS = 0


def px(twips, scale=1):
    return twips * scale // 15


def box_of(file, colour):
    """The smallest rectangle (x, y, width, height) holding every pixel of colour in the picture
    in file; None when there is none."""
    out = subprocess.run(["convert", file, "-fill", "#000000", "+opaque", colour, "-format", "%@",
                          "info:"], check=True, capture_output=True, text=True,
                         timeout=TIMEOUT).stdout
    size, x, y = out.split("+")
    w, h = (int(n) for n in size.split("x"))
    return None if w == 0 or h == 0 else (int(x), int(y), w, h)


class WindowTest(unittest.TestCase):
    def setUp(self):
        missing = missing_tools()
        if missing:
            self.skipTest("not installed: " + " ".join(missing))
        self.x = Display()
        self.addCleanup(self.x.close)

    def start(self, form, *extra, env=None):
        return self.x.run("--window", *TODAY, "--windows-dir", self.x.scratch, *extra, form[0],
                          env=env)

    def open(self, form, *extra, env=None):
        run = self.start(form, *extra, env=env)
        win = self.x.window(form[1])
        self.assertTrue(win, "no window %r; stderr: %s" % (form[1], run.proc.stderr))
        return run, win

    def assertShows(self, win, form, script, scale=1, extra=(), env=None):
        """Waits until the window shows exactly the scripted driver's picture after script,
        taken with the options extra (in the environment env, if not ours)."""
        want = os.path.join(self.x.scratch, "want.png")
        got = os.path.join(self.x.scratch, "got.png")
        w, h = snapshot(self.x.scratch, form, script, scale, want, extra, env)
        diff = wait_until(lambda: differing_pixels(self.x.picture(win, w, h, got), want) <=
                          GLYPH_EDGE_PIXELS)
        if not diff:
            self.fail("window %s differs from the picture after %s in %d pixels" %
                      (form[1], script, differing_pixels(got, want)))


class Pixels(WindowTest):
    def test_a_window_shows_the_pixels_of_a_snapshot(self):
        _, win = self.open(CALENDAR)
        self.assertShows(win, CALENDAR, [])

    def test_at_device_pixel_ratio_two_it_shows_the_snapshot_at_scale_two(self):
        _, win = self.open(CALENDAR, env=self.x.env(QT_SCALE_FACTOR="2"))
        self.assertShows(win, CALENDAR, [], scale=2)

    def test_at_fractional_ratios_the_page_is_painted_in_device_pixels(self):
        # Today is the chosen day (10/21): the one yellow cell, under the grey dots the day
        # number reads on. Shown pixel for pixel, its left edge holds those two colours only,
        # the dots whole device pixels, as wide as they are high, at every second place both
        # ways from the picture's origin; a picture scaled by the toolkit would blend them.
        for factor in (1.25, 1.5):
            with self.subTest(factor=factor):
                run, win = self.open(CALENDAR, env=self.x.env(QT_SCALE_FACTOR=str(factor)))
                dot = max(1, int(factor + 0.5))  # whole device pixels, the nearest to the ratio
                got = os.path.join(self.x.scratch, "fractional.png")

                def crisp():
                    try:  # a window still being mapped may not answer yet
                        w, h = self.x.size(win)
                        self.x.picture(win, w, h, got)
                        cell = box_of(got, "#FFFF00")
                    except (subprocess.CalledProcessError, KeyError, ValueError):
                        return False
                    if not cell or w <= px(3172):  # not yet drawn at the ratio
                        return False
                    x0, y0, _, height = cell
                    for y in range(y0, y0 + height):
                        want = ["#757575" if (x // dot) % 2 == 0 and (y // dot) % 2 == 0
                                else "#FFFF00" for x in range(x0, x0 + 4 * dot)]
                        if [c.upper() for c in self.x.row(got, x0, y, 4 * dot)] != want:
                            return False
                    return True
                self.assertTrue(wait_until(crisp), "today's cell is not crisp at %s" % factor)
                # The status line's face down to the window's last device pixel row.
                w, h = self.x.size(win)
                self.assertEqual(set(self.x.row(got, 0, h - 1, w)),
                                 set(self.x.row(got, 0, h - 2, w)), "factor %s" % factor)
                # Only the pixels count here; the next factor starts on a display of its own
                # window alone.
                run.stop()

    def test_scale_option_draws_larger(self):
        _, win = self.open(CALENDAR, "--scale", "3")
        self.assertShows(win, CALENDAR, [], scale=3)

    def test_the_design_colours_show_as_their_snapshot_does(self):
        _, win = self.open(CALENDAR, "--colors", "design")
        self.assertShows(win, CALENDAR, [], extra=("--colors", "design"))
        readable = os.path.join(self.x.scratch, "readable.png")
        snapshot(self.x.scratch, CALENDAR, [], 1, readable)
        self.assertGreater(differing_pixels(os.path.join(self.x.scratch, "got.png"), readable), 0)


    def test_the_focused_button_shows_its_focus_mark(self):
        # twindate reads no keys itself: the focus starts on Get Date1 and Tab moves it. The
        # mark is a dotted line 45 twips inside the button, a dot at every other pixel.
        _, form = self.open(TWINDATE)
        for script, button, other in (([], 810, 4614), (["key VK_TAB"], 4614, 810)):
            if script:
                self.x.keys(form, "Tab")
            self.assertShows(form, TWINDATE, script)
            got = os.path.join(self.x.scratch, "got.png")
            y = px(570 + 45) if button == 810 else px(600 + 45)
            row = self.x.row(got, px(button + 45) + 1, y, 20)
            self.assertEqual(len(set(row[0::2])), 1, row)
            self.assertEqual(len(set(row[1::2])), 1, row)
            self.assertIn("#000000", {row[0], row[1]}, row)
            self.assertNotEqual(row[0], row[1], row)
            y = px(570 + 45) if other == 810 else px(600 + 45)
            self.assertNotIn("#000000", self.x.row(got, px(other + 45) + 1, y, 20))


class Input(WindowTest):
    def test_get_date1_round_trip_by_mouse(self):
        _, form = self.open(TWINDATE)
        self.x.click(form, px(810 + 870), px(570 + 630))  # Get Date1
        cal = self.x.window("Cal1")
        self.assertTrue(cal)
        self.assertShows(cal, CAL1, ['click twindate @"Get Date1"'])
        self.x.click(cal, px(15 + 5 * 450 + 225), px(540 + 3 * 270 + 135))  # the 14th
        self.assertShows(cal, CAL1, ['click twindate @"Get Date1"', "click Cal1 wkDATE20"])
        self.x.click(cal, px(2250 + 420), px(2520 + 180))  # Done
        self.assertShows(form, TWINDATE, ['click twindate @"Get Date1"', "click Cal1 wkDATE20",
                                          "click Cal1 btDONE"])
        self.assertFalse(self.x.window("Cal1", timeout=0.5))

    def test_a_click_on_a_waiting_form_brings_the_awaited_calendar_to_the_front(self):
        _, form = self.open(TWINDATE)
        self.x.click(form, px(1680), px(1200))  # Get Date1: twindate now waits on Cal1
        cal = self.x.window("Cal1")
        self.assertTrue(cal)
        self.assertTrue(wait_until(lambda: self.x.xdotool("getwindowfocus") == cal))
        self.x.click(form, px(4614 + 870), px(600 + 630))  # Get Date2, refused
        self.assertTrue(wait_until(lambda: self.x.xdotool("getwindowfocus") == cal))
        # Refused: Cal1 in front, as Get Date1 left it (twindate lies under it here, with no
        # window manager to place the windows apart).
        self.assertShows(cal, CAL1, ['click twindate @"Get Date1"'])

    def test_a_double_click_on_a_day_takes_it(self):
        _, form = self.open(TWINDATE)
        self.x.click(form, px(1680), px(1200))
        cal = self.x.window("Cal1")
        self.assertTrue(cal)
        self.assertShows(cal, CAL1, ['click twindate @"Get Date1"'])
        self.x.click(cal, px(15 + 2 * 450 + 225), px(540 + 5 * 270 + 135), repeat=2)  # the 25th
        self.assertShows(form, TWINDATE, ['click twindate @"Get Date1"', "double Cal1 wkDATE31"])

    def test_shift_tab_moves_the_default_button_back(self):
        _, win = self.open(CALENDAR)
        self.x.keys(win, "Right", "shift+Tab")
        self.assertShows(win, CALENDAR, ["key VK_RIGHT", "key VK_TAB shift"])

    def test_the_wheel_turns_the_month(self):
        _, win = self.open(CALENDAR)
        self.x.xdotool("mousemove", "--window", win, "100", "100")
        self.x.xdotool("click", "5")
        self.assertShows(win, CALENDAR, ["key VK_NEXT"])


class DateField(WindowTest):
    """The typed-date field in a window: typing shows as the scripted driver draws it, the
    calendar its button opens gives its pick back, Enter prints the date."""

    def test_typing_shows_the_picture_of_the_driver(self):
        run, win = self.open(DATEFIELD)
        self.x.type(win, *CHRISTMAS)
        self.assertShows(win, DATEFIELD, ['type "12/25/1994"'])
        self.x.type(win, "BackSpace", "BackSpace")
        self.assertShows(win, DATEFIELD, ['type "12/25/19"'])
        self.x.keys(win, "Escape")
        self.assertEqual(run.wait(), 1, run.err)

    def test_the_calendar_gives_its_pick_back_and_enter_prints_it(self):
        run, win = self.open(DATEFIELD)
        self.x.type(win, *CHRISTMAS)
        self.x.type(win, "Tab", "space")  # the Calendar button
        cal = self.x.window(PICKER[1])
        self.assertTrue(cal, run.err)
        self.x.type(cal, "Right", "Return")
        self.assertShows(win, DATEFIELD, ['type "12/26/1994"'])
        self.x.type(win, "Return")
        self.assertEqual(run.wait(), 0, run.err)
        self.assertEqual(run.out, "12/26/1994\n")


    def test_ctrl_a_x_v_go_through_the_clipboard(self):
        run, win = self.open(DATEFIELD)
        self.x.type(win, *CHRISTMAS)
        self.x.type(win, "ctrl+a", "ctrl+x")
        self.assertShows(win, DATEFIELD, [])
        self.x.type(win, "ctrl+v", "ctrl+v")  # twice: no date, and OK refuses it
        self.assertShows(win, DATEFIELD, ['type "12/25/199412/25/1994"'])
        self.x.type(win, "ctrl+a", "ctrl+v", "Return")
        self.assertEqual(run.wait(), 0, run.err)
        self.assertEqual(run.out, "12/25/1994\n")


class Endings(WindowTest):
    def test_done_prints_the_date(self):
        run, win = self.open(CALENDAR)
        self.x.keys(win, "Right")
        self.assertShows(win, CALENDAR, ["key VK_RIGHT"])
        self.x.click(win, px(2670), px(2700))
        self.assertEqual(run.wait(), 0, run.err)
        self.assertEqual(run.out, "10/22/1994\n")

    def test_esc_ends_with_status_one_and_no_output(self):
        run, win = self.open(CALENDAR)
        self.x.keys(win, "Escape")
        self.assertEqual(run.wait(), 1, run.err)
        self.assertEqual(run.out, "")

    def test_the_window_managers_close_ends_with_status_one(self):
        run, win = self.open(CALENDAR)
        self.x.wm_close(win)
        self.assertEqual(run.wait(), 1, run.err)
        self.assertEqual(run.out, "")
        self.assertEqual(run.err, "")


class PersonsCalendar(WindowTest):
    """The person's calendar in a window: German names, the week from Monday, week numbers, and
    only the days from tomorrow to a month from today."""

    def test_a_german_calendar_with_week_numbers_takes_only_the_allowed_days(self):
        if not LOCALES:
            self.skipTest("no test locales (FORMHOST_TEST_LOCALES)")
        env = self.x.env(LOCPATH=LOCALES)
        snapshot_env = dict(os.environ, LOCPATH=LOCALES)
        run, win = self.open(CALENDAR, *GERMAN_BOUNDED, env=env)
        self.assertShows(win, CALENDAR, [], extra=GERMAN_BOUNDED, env=snapshot_env)
        # The page lies one column (450 twips) right of the design's, the week numbers left of
        # it. Friday the 14th (row 3, column 5 from Monday) lies before the first allowed day,
        # the 22nd the calendar starts on: the click is refused, the arrow goes on to the 23rd.
        self.x.click(win, px(450 + 15 + 4 * 450 + 225), px(540 + 3 * 270 + 135))
        self.x.keys(win, "Right")
        self.assertShows(win, CALENDAR, ['click "Calendar V3.1" wkDATE19', "key VK_RIGHT"],
                         extra=GERMAN_BOUNDED, env=snapshot_env)
        self.x.click(win, px(450 + 2670), px(2700))  # Done
        self.assertEqual(run.wait(), 0, run.err)
        self.assertEqual(run.out, "10/23/1994\n")


class Services(WindowTest):
    def test_a_message_box_is_the_desktops_and_holds_the_method(self):
        # The test form's openName shows the host's last error when the open fails; its show
        # shows its text in a View box. The second call runs only once the first has returned.
        run = self.x.run("--window", "--priv", os.environ["FORMHOST_TEST_MODULES"], "--call",
                         "openName=:priv:nosuch", "--call", "show=Hello", "probe")
        box = self.x.window("Error")
        self.assertTrue(box, run.proc.stderr)
        # The box shows over the form's window as the desktop has it, which takes no input.
        form = self.x.window("probe")
        self.assertTrue(form)
        self.assertFalse(self.x.window("View", timeout=0.5))
        self.x.wm_close(form)
        self.x.click(form, 10, 10)
        self.x.keys(box, "Return")
        view = self.x.window("View")
        self.assertTrue(view)
        self.assertFalse(self.x.window("Error", timeout=0.5))
        width, height = self.x.size(view)
        self.x.click(view, width // 2, height - 22)  # OK, centred at the foot
        self.assertTrue(wait_until(lambda: not self.x.window("View", timeout=0)))
        self.assertIsNone(run.proc.poll())  # neither the close nor the click got to the form
        self.assertEqual(self.x.window("probe", timeout=0), form)
        self.x.wm_close(form)
        self.assertEqual(run.wait(), 0, run.err)
        self.assertEqual(run.err, "")


class Choice(WindowTest):
    def test_without_a_terminal_a_display_gives_a_window(self):
        run = self.x.run(*TODAY, "--windows-dir", self.x.scratch, "calendar")
        win = self.x.window(CALENDAR[1])
        self.assertTrue(win, run.proc.stderr)
        self.x.keys(win, "Return")
        self.assertEqual(run.wait(), 0, run.err)
        self.assertEqual(run.out, "10/21/1994\n")

    def test_without_a_terminal_or_a_display_one_line_and_status_two(self):
        env = self.x.env()
        del env["DISPLAY"]
        run = self.x.run(*TODAY, "calendar", env=env)
        self.assertEqual(run.wait(), 2)
        self.assertEqual(run.err.count("\n"), 1, run.err)
        self.assertIn("no terminal and no display", run.err)

    def on_a_terminal(self, args, act):
        """formhost run with a controlling terminal and the display set; act(fd) plays the
        person. What the terminal showed and the exit status."""
        pid, fd = pty.fork()
        if pid == 0:
            os.execve(os.environ["FORMHOST_BIN"], [os.environ["FORMHOST_BIN"], *args],
                      dict(self.x.env(), TERM="xterm"))
        seen = act(fd)
        while True:
            try:
                if not os.read(fd, 65536):
                    break
            except OSError:
                break
        _, status = os.waitpid(pid, 0)
        os.close(fd)
        return seen, os.waitstatus_to_exitcode(status)

    def test_with_a_terminal_the_terminal_wins_over_the_display(self):
        def escape_once_drawn(fd):
            seen = b""
            end = time.monotonic() + TIMEOUT
            while b"Sat" not in seen and time.monotonic() < end:
                seen += os.read(fd, 65536)
            os.write(fd, b"\x1b")
            return seen

        seen, status = self.on_a_terminal([*TODAY, "--windows-dir", self.x.scratch, "calendar"],
                                          escape_once_drawn)
        self.assertIn(b"Sat", seen)
        self.assertEqual(status, 1)
        self.assertFalse(self.x.window(CALENDAR[1], timeout=0.5))

    def test_window_forces_a_window_on_a_terminal(self):
        def close_the_window(fd):
            win = self.x.window(CALENDAR[1])
            self.assertTrue(win)
            self.x.wm_close(win)
            return b""

        _, status = self.on_a_terminal(
            ["--window", *TODAY, "--windows-dir", self.x.scratch, "calendar"], close_the_window)
        self.assertEqual(status, 1)


class WindowManager(WindowTest):
    """Under openbox: what its title bar and a taskbar do reaches the host, and the host never
    undoes it."""

    def setUp(self):
        super().setUp()
        missing = missing_tools("openbox", "xprop")
        if missing:
            self.skipTest("not installed: " + " ".join(missing))
        self.x.start_window_manager()

    def window_any(self, title):
        """The window with that title, mapped or not (a minimised one is unmapped)."""
        def found():
            ids = self.x.xdotool("search", "--name", "^%s$" % title).split()
            return ids[0] if ids else None
        return wait_until(found)

    def assertStays(self, win, state):
        self.assertTrue(wait_until(lambda: self.x.wm_state(win) == state),
                        "%s never %s" % (win, state))
        # The fault was formhost undoing the window manager within milliseconds: watch a while.
        self.assertFalse(wait_until(lambda: self.x.wm_state(win) != state, timeout=0.8),
                         "%s left %s" % (win, state))

    def get_date1(self, form):
        """Cal1, brought up by Get Date1 (twindate then waits on it), once it has the keyboard."""
        self.x.click(form, px(1680), px(1200))
        cal = self.x.window("Cal1")
        self.assertTrue(cal)
        self.assertTrue(wait_until(lambda: self.x.xdotool("getwindowfocus") == cal))
        return cal

    def minimize_and_restore(self, win):
        self.x.wm_minimize(win)
        self.assertStays(win, "Iconic")
        self.x.wm_activate(win)
        self.assertStays(win, "Normal")
        self.assertTrue(wait_until(lambda: self.x.xdotool("getwindowfocus") == win))

    def test_the_calendar_minimised_and_restored_takes_keys_again(self):
        run, win = self.open(CALENDAR)
        self.minimize_and_restore(win)
        self.x.keys(win, "Right", "Return")
        self.assertEqual(run.wait(), 0, run.err)
        self.assertEqual(run.out, "10/22/1994\n")

    def test_twindate_minimised_and_restored_takes_clicks_again(self):
        run, form = self.open(TWINDATE)
        self.minimize_and_restore(form)
        self.x.click(form, px(1680), px(1200))  # Get Date1
        self.assertTrue(self.x.window("Cal1"))
        self.x.wm_close(form)  # refused while it waits; closing twindate needs Cal1 gone
        self.assertIsNone(run.proc.poll())

    def test_the_awaited_calendar_minimised_and_restored_gives_its_date(self):
        _, form = self.open(TWINDATE)
        cal = self.get_date1(form)
        self.minimize_and_restore(cal)
        self.x.keys(cal, "Right", "Return")
        self.assertShows(form, TWINDATE, ['click twindate @"Get Date1"', "key VK_RIGHT",
                                          "key VK_RETURN"])

    def test_a_calendar_is_transient_for_twindate_over_it_and_off_the_taskbar(self):
        _, form = self.open(TWINDATE)
        self.x.click(form, px(1680), px(1200))
        cal = self.x.window("Cal1")
        self.assertTrue(cal)
        self.assertEqual(self.x.transient_for(cal), int(form))
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", self.x.xprop("-id", cal, "_NET_WM_STATE"))
        fx, fy, fw, fh = self.x.geometry(form)
        cx, cy, cw, ch = self.x.geometry(cal)
        self.assertTrue(fx <= cx and cx + cw <= fx + fw and fy <= cy and cy + ch <= fy + fh,
                        "Cal1 %s outside twindate %s" % ((cx, cy, cw, ch), (fx, fy, fw, fh)))
        self.assertIsNone(self.x.transient_for(form))
        self.assertNotIn("SKIP_TASKBAR", self.x.xprop("-id", form, "_NET_WM_STATE"))

    def test_the_window_managers_close_ends_with_status_one(self):
        run, win = self.open(CALENDAR)
        self.x.wm_close(win)
        self.assertEqual(run.wait(), 1, run.err)
        self.assertEqual(run.out, "")

    def test_every_showing_of_a_calendar_has_its_ties_and_its_first_place(self):
        # Openbox drops a window's _NET_WM_STATE when it is hidden: each showing sets it
        # again, with the modal hint while twindate waits on the calendar.
        run, form = self.open(TWINDATE)
        places = []
        for showing in range(3):
            cal = self.get_date1(form)
            self.assertTrue(wait_until(lambda: self.x.wm_state(cal) == "Normal"))
            state = self.x.xprop("-id", cal, "_NET_WM_STATE")
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", state, "showing %d" % showing)
            self.assertIn("_NET_WM_STATE_MODAL", state, "showing %d" % showing)
            self.assertEqual(self.x.transient_for(cal), int(form))
            places.append(self.x.geometry(cal))
            # Typed on the keyboard: a key sent to the window would come again once it hides.
            self.x.type(cal, "Escape")  # Cancel: hidden again
            self.assertTrue(wait_until(lambda: not self.x.window("Cal1", timeout=0)),
                            "showing %d stays" % showing)
        self.assertEqual(places, [places[0]] * 3)
        self.assertNotIn("SKIP_TASKBAR", self.x.xprop("-id", form, "_NET_WM_STATE"))
        self.assertIsNone(run.proc.poll())

    def test_twindate_restored_with_its_calendar_gives_the_calendar_the_key(self):
        run, form = self.open(TWINDATE)
        cal = self.get_date1(form)
        self.x.wm_minimize(form)  # the window manager takes Cal1 down with it
        self.assertStays(form, "Iconic")
        self.x.wm_activate(form)  # the taskbar's entry: both come back
        self.assertStays(form, "Normal")
        self.assertTrue(wait_until(lambda: self.x.xdotool("getwindowfocus") == cal),
                        "the awaited calendar never got the keyboard")
        self.x.type(cal, "Right")  # one key moves the day
        self.assertShows(cal, CAL1, ['click twindate @"Get Date1"', "key VK_RIGHT"])

    def test_a_window_is_formhosts_by_class_and_icon(self):
        _, win = self.open(CALENDAR)
        self.assertEqual(self.x.xprop("-id", win, "WM_CLASS"),
                         'WM_CLASS(STRING) = "formhost", "formhost"')
        icons = self.x.xprop("-id", win, "_NET_WM_ICON")
        for size in (16, 24, 32, 48, 64):
            self.assertIn("Icon (%d x %d)" % (size, size), icons)

    def test_a_page_of_fixed_size_offers_no_maximise(self):
        # _MOTIF_WM_HINTS: flags, functions, decorations. Maximise is function 0x10 and
        # decoration 0x40; minimise and close stay.
        run, form = self.open(TWINDATE)
        cal = self.get_date1(form)
        for win in (form, cal):
            hints = self.x.xprop("-id", win, "_MOTIF_WM_HINTS").split("=")[1]
            functions, decorations = (int(v, 16) for v in hints.split(",")[1:3])
            self.assertEqual((functions & 0x10, decorations & 0x40), (0, 0), hints)
            self.assertEqual(functions & 0x28, 0x28, hints)
            actions = self.x.xprop("-id", win, "_NET_WM_ALLOWED_ACTIONS")
            self.assertNotIn("MAXIMIZE", actions)
            self.assertIn("_NET_WM_ACTION_MINIMIZE", actions)
        run.stop()


class Keys(WindowTest):
    """The front end's own Ctrl keys, as on the terminal."""

    def test_ctrl_q_quits_with_the_terminals_statuses(self):
        for form, status in ((CALENDAR, 1), (TWINDATE, 0)):
            with self.subTest(form=form[0]):
                run, win = self.open(form)
                self.x.type(win, "ctrl+q")
                self.assertEqual(run.wait(), status, run.err)
                self.assertEqual((run.out, run.err), ("", ""))

    def test_ctrl_c_copies_the_chosen_date(self):
        if missing_tools("xclip"):
            self.skipTest("not installed: xclip")
        run, win = self.open(CALENDAR)
        self.x.type(win, "Right", "ctrl+c")

        def clipboard():
            r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.x.env(),
                               capture_output=True, text=True, timeout=TIMEOUT)
            return r.stdout
        self.assertEqual(wait_until(lambda: clipboard() == "Saturday 22 October 1994") and
                         clipboard(), "Saturday 22 October 1994")
        self.assertIsNone(run.proc.poll())  # Ctrl+C copies here; it does not end the run


class Wayland(unittest.TestCase):
    """On weston: keys, the calendar's endings, twindate's calendars up and back, and no
    burst of requests."""

    def setUp(self):
        missing = missing_wayland_tools()
        if missing:
            self.skipTest("not installed: " + " ".join(missing))
        self.wl = Compositor()
        self.addCleanup(self.wl.close)

    def start(self, form):
        run = self.wl.run("--window", *TODAY, "--windows-dir", self.wl.x.scratch, form[0])
        self.assertFocused(run, form[1])
        return run

    def assertFocused(self, run, title):
        self.assertTrue(wait_until(lambda: run.focused_title() == title),
                        "%s never got the keyboard: %s" % (title, run.protocol()[-3000:]))

    def assertShows(self, form, script):
        want = os.path.join(self.wl.x.scratch, "want.png")
        screen = os.path.join(self.wl.x.scratch, "screen.png")
        snapshot(self.wl.x.scratch, form, script, 1, want)
        self.assertTrue(wait_until(lambda: shows(self.wl.picture(screen), want)),
                        "%s does not show the picture after %s" % (form[1], script))

    def test_right_and_enter_print_the_next_day(self):
        run = self.start(CALENDAR)
        self.wl.keys("Right", "Return")
        self.assertEqual(run.wait(), 0, run.err)
        self.assertEqual(run.out, "10/22/1994\n")

    def test_esc_ends_with_status_one(self):
        run = self.start(CALENDAR)
        self.assertTrue(run.decorated(), "the calendar has no title bar")
        self.wl.keys("Escape")
        self.assertEqual(run.wait(), 1, run.err)
        self.assertEqual(run.out, "")

    def test_a_date_typed_into_the_date_field_is_printed(self):
        run = self.start(DATEFIELD)
        self.wl.keys(*CHRISTMAS, "Return")
        self.assertEqual(run.wait(), 0, run.err)
        self.assertEqual(run.out, "12/25/1994\n")

    def test_twindate_fills_date1_and_brings_cal2_up_and_back(self):
        run = self.start(TWINDATE)
        self.wl.keys("Return")  # Get Date1, the focused button
        self.assertFocused(run, "Cal1")
        self.assertGreaterEqual(run.requests("xdg_toplevel.set_parent"), 1)  # twindate's
        self.wl.keys("Right", "Return")  # the 22nd, Done
        self.assertFocused(run, "twindate")
        self.assertShows(TWINDATE, ['click twindate @"Get Date1"', "key VK_RIGHT",
                                    "key VK_RETURN"])
        self.wl.keys("Tab", "Return")  # Get Date2
        self.assertFocused(run, "Cal2")
        self.wl.keys("Escape")
        self.assertFocused(run, "twindate")
        self.wl.keys("ctrl+q")
        self.assertEqual(run.wait(), 0, run.err)
        self.assertEqual(run.err, "")
        # Each state change asked for once: a minimised calendar is not asked again and again.
        self.assertLessEqual(run.requests("xdg_toplevel.set_minimized"), 2)
        self.assertLess(run.protocol().count(" -> "), 3000)


class Faults(WindowTest):
    def assertOneLine(self, run, words):
        self.assertEqual(run.wait(), 2, run.err)
        self.assertEqual(run.err.count("\n"), 1, run.err)
        self.assertTrue(run.err.startswith("formhost: "), run.err)
        self.assertIn(words, run.err)
        self.assertEqual(run.out, "")

    def test_no_display(self):
        env = self.x.env()
        del env["DISPLAY"]
        self.assertOneLine(self.start(CALENDAR, env=env), "no display")

    def test_a_display_nobody_serves(self):
        self.assertOneLine(self.start(CALENDAR, env=self.x.env(DISPLAY=":65000")),
                           "could not connect to display")

    def test_an_unknown_platform(self):
        self.assertOneLine(self.start(CALENDAR, env=self.x.env(QT_QPA_PLATFORM="nosuch")),
                           '"nosuch"')

    def test_a_missing_xcb_plugin(self):
        # A copy of formhost whose Qt finds no plugins at all, as where qt6-qpa-plugins is
        # missing.
        bindir = os.path.dirname(os.environ["FORMHOST_BIN"])
        copy = os.path.join(self.x.scratch, "copy")
        shutil.copytree(os.path.join(bindir, "..", "lib"), os.path.join(copy, "lib"),
                        symlinks=True)
        os.makedirs(os.path.join(copy, "bin"))
        shutil.copy2(os.environ["FORMHOST_BIN"], os.path.join(copy, "bin"))
        with open(os.path.join(copy, "bin", "qt.conf"), "w") as f:
            f.write("[Paths]\nPlugins = %s\n" % os.path.join(copy, "no-plugins"))
        copied = Run([os.path.join(copy, "bin", "formhost"), "--window", "calendar"],
                     self.x.env(), self.x.scratch)
        self.x.runs.append(copied)
        self.assertOneLine(copied, '"xcb"')

    def test_a_connection_the_toolkit_dropped_ends_the_run_at_once(self):
        # Another client's _QT_CLOSE_CONNECTION stops Qt's reader of the connection: input
        # would wait unread forever. The run ends with no other event coming (no window
        # manager, no keys), and so it does with one.
        for then_a_key in (False, True):
            with self.subTest(then_a_key=then_a_key):
                run, win = self.open(CALENDAR)
                synthetic_message(self.x.name, int(win), b"_QT_CLOSE_CONNECTION")
                if then_a_key:
                    self.x.keys(win, "Right")
                self.assertOneLine(run, "the window system failed")

    def test_a_huge_resize_from_another_client_keeps_the_page_size(self):
        run, win = self.open(CALENDAR)
        size = self.x.size(win)
        self.x.xdotool("windowsize", win, "32767", "32767")
        self.assertTrue(wait_until(lambda: self.x.size(win) == size), self.x.size(win))
        self.x.keys(win, "Right")  # painted again at the page's size
        self.assertShows(win, CALENDAR, ["key VK_RIGHT"])
        with open("/proc/%d/status" % run.proc.pid) as f:
            peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
        self.assertLess(peak, 512 * 1024, "peak resident kB")  # 32767² pixels are 4 GiB

    def test_the_display_going_away(self):
        run, _ = self.open(TWINDATE)
        self.x.server.terminate()
        self.x.server.wait()
        self.assertOneLine(run, "the display went away")

    def test_the_display_going_away_in_a_loop_of_runs(self):
        # The server dies at another moment of each run, while formhost writes to it (keys
        # repaint the calendar): a write to the dead connection must never end the run by
        # SIGPIPE. Runs side by side, as the fault showed under load.
        def one(i):
            with Display() as x:
                run = x.run("--window", *TODAY, "--windows-dir", x.scratch, CALENDAR[0])
                win = x.window(CALENDAR[1])
                if not win:
                    return "no window: %s" % run.proc.stderr
                keys = subprocess.Popen(
                    ["xdotool", "key", "--window", win, "--delay", "1", *["Right", "Left"] * 50],
                    env=x.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(0.002 * i)
                x.server.terminate()  # it ends its clients' connections at once
                x.server.wait()
                keys.wait()
                status = run.wait()
                return status, run.err, run.out
        with concurrent.futures.ThreadPoolExecutor(6) as pool:
            ends = list(pool.map(one, range(24)))
        for end in ends:
            self.assertEqual(end[0], 2, end)
            self.assertEqual(end[1].count("\n"), 1, end)
            self.assertTrue(end[1].startswith("formhost: the display went away: "), end)
            self.assertEqual(end[2], "", end)


if __name__ == "__main__":
    unittest.main()
