#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/web/test_browser.py --site DIR --home DIR: the site in headless
# Chromium, walked as a user: the title screen, keys reaching the menus, a
# home-keys drill typed to its results page (and heard), the way out through
# the quit question to the page's ended message; a text of the user's own
# typed in the browser; the browser's own keys kept from the program; F12's
# screenshot; the screen's scale. Run by ctest in the web build.
import argparse
import glob
import os
import re
import shutil
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kstrider_page import Browser, Keys, Page, Screen, Site, key_rects  # noqa: E402

ARGS = None
HOME_KEYS = "asdfjkl; "


def png_pixels(path):
    """The RGB bytes, width and height of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            assert body[8] == 8 and body[9] in (2, 6), "only 8-bit RGB or RGBA"
            channels = 3 if body[9] == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    rgb = b"".join(bytes(b for i, b in enumerate(row) if channels == 3 or i % 4 != 3) for row in rows)
    return rgb, width, height


def tones(log):
    """The sound log's blocks as the tones they sound, each a pair: its length
    in seconds and the pitch of each of its periods in Hz."""
    stream, rate, previous = [], 48000, None
    for block in log:
        rate = block["rate"]
        if previous is not None:  # the blocks between were silent
            stream += [0] * (len(block["samples"]) * (block["block"] - previous - 1))
        stream += block["samples"]
        previous = block["block"]
    found, start, last, rises = [], None, None, []
    for i, v in enumerate(stream):
        if v == 0:
            continue
        if last is not None and i - last > rate // 500:  # 2 ms of silence ends a tone
            found.append(((last - start) / rate, [rate / (b - a) for a, b in zip(rises, rises[1:])]))
            start, rises = None, []
        if start is None:
            start = i
        if v > 0 and stream[i - 1] <= 0:
            rises.append(i)
        last = i
    if start is not None:
        found.append(((last - start) / rate, [rate / (b - a) for a, b in zip(rises, rises[1:])]))
    return found


def runs(pitches, tolerance=0.05):
    """A tone's periods as runs of one pitch: (Hz, periods)."""
    found = []
    for hz in pitches:
        if found and abs(hz - found[-1][0]) <= tolerance * found[-1][0]:
            found[-1][1] += 1
        else:
            found.append([hz, 1])
    return [(round(hz), n) for hz, n in found]


def plays(pitches, wanted, least_periods):
    """Whether a tone's periods play the `wanted` pitches one after the other,
    each for `least_periods` periods or more."""
    played = [(hz, n) for hz, n in runs(pitches) if n >= 2]
    for at in range(len(played) - len(wanted) + 1):
        window = played[at:at + len(wanted)]
        if all(abs(hz - want) <= 0.05 * want and n >= least_periods
               for (hz, n), want in zip(window, wanted)):
            return True
    return False


class SiteInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site(ARGS.site)

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def setUp(self):
        self.downloads = tempfile.mkdtemp(prefix="kstrider-downloads-")
        self.browser = Browser(downloads=self.downloads)
        self.page = Page(self.browser, self.site.url, ARGS.home)

    def tearDown(self):
        self.browser.close()
        shutil.rmtree(self.downloads, ignore_errors=True)

    def to_the_menus(self):
        self.page.wait_for("Press any key...")
        self.browser.keys(" ")
        self.page.wait_for("Welcome to KEYSTRIDER")
        self.browser.keys(" ")
        self.page.wait_for("Begin Typing")

    def lit_key(self, baseline, rects, exclude=None, timeout=5.0):
        """The home key the drill lights: the one that differs most from its look
        before the drill began."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            screen = self.page.screen()
            changes = {ch: screen.differs(baseline, rects[ch]) for ch in HOME_KEYS if ch != exclude}
            key = max(changes, key=changes.get)
            if changes[key] > 20:
                return key
            time.sleep(0.03)
        return None

    def test_a_home_keys_drill_from_the_title_to_the_end(self):
        title = self.page.wait_for("Press any key...")
        self.assertIn("TYPING  TUTOR", title)
        self.browser.script("Module.kstriderHost.soundLog = []")
        self.browser.keys(" ")
        self.page.wait_for("Welcome to KEYSTRIDER")
        self.browser.keys(" ")
        self.page.wait_for("MAIN MENU")
        self.browser.keys(Keys.F2)  # the BEGINNER DRILLS menu, home keys checked
        self.assertIn("HOME Keys Only", self.page.wait_for("BEGINNER DRILLS"))
        self.browser.keys(Keys.F10)  # Begin Typing

        self.page.wait_for("GET READY!", graphics=True)
        baseline = self.page.screen()
        rects = key_rects(os.path.join(ARGS.home, "enkbscrn.fil"))
        typed, last, wrong_typed = 0, None, False
        while typed < 20:
            key = self.lit_key(baseline, rects, exclude=last)
            self.assertIsNotNone(key, "no key lit after %d characters:\n%s" %
                                 (typed, self.page.graphics_text()))
            if typed == 5 and not wrong_typed:
                self.browser.keys("q")  # one wrong key, marked and heard
                wrong_typed = True
                time.sleep(0.5)
                continue
            self.browser.keys(key)
            typed, last = typed + 1, key

        results = self.page.wait_for("Keystrokes", graphics=True)
        counts = {name: int(value) for name, value in
                  re.findall(r"(Characters|Completed|Keystrokes|Errors): *(\d+)", results)}
        self.assertEqual(counts, {"Characters": 20, "Completed": 20, "Keystrokes": 21,
                                  "Errors": 1}, results)

        # The wrong key's cue is a tick each of 750, 550 and 650 Hz, the
        # results page's two ticks of 500 Hz. A tone sounds until the tick
        # count has changed as often as its ticks, so its first tick may be cut
        # short (to nothing). The later ones are whole ticks of the program's
        # clock (30 periods at 550 Hz), but a tone starts only when the page
        # wakes the program, which a loaded machine does late: a tone is
        # shorter by that lateness (it still ends on its tick). So each pitch
        # must be heard in its order for a good part of a tick, not all of it.
        heard = tones(self.page.host("soundLog"))
        summary = [(round(length, 3), runs(pitches)) for length, pitches in heard]
        self.assertTrue(any(plays(pitches, [550, 650], 8) for _, pitches in heard), summary)
        self.assertTrue(any(plays(pitches, [500], 12) for _, pitches in heard), summary)

        for _ in range(3):  # back through the menus to the quit question
            self.browser.keys(Keys.ESCAPE)
            time.sleep(0.3)
            if "Are you sure you want to leave" in self.page.text():
                break
        self.page.wait_for("Are you sure you want to leave KEYSTRIDER (Y/N)?")
        self.browser.keys("y")
        self.page.wait_for("Thank you for practicing with KEYSTRIDER.")
        self.page.wait_for("Press any key to leave KEYSTRIDER...")
        self.browser.keys(" ")
        deadline = time.monotonic() + 10
        while self.browser.script("return document.getElementById('ended').hidden"):
            self.assertLess(time.monotonic(), deadline, "the page never said the program ended")
            time.sleep(0.05)
        self.assertIn("has ended", self.browser.script(
            "return document.getElementById('ended-text').textContent"))
        self.browser.driver.find_element("id", "again").click()  # Start again
        self.page.wait_for("Press any key...")

    def test_a_text_of_the_users_own_is_typed_in_the_browser(self):
        # Chosen with the page's button, or dropped on it; a name the file
        # dialog keeps for a device gets MY in front.
        self.to_the_menus()
        folder = tempfile.mkdtemp(prefix="kstrider-text-")
        try:
            path = os.path.join(folder, "My notes.txt")
            with open(path, "w") as f:
                f.write("the web page brought this text along\n")
            self.browser.driver.find_element("id", "text-file").send_keys(path)
            deadline = time.monotonic() + 5
            while "MY_NOTES.TXT" not in self.browser.script(
                    "return document.getElementById('status').textContent"):
                self.assertLess(time.monotonic(), deadline, "the page never named the text")
                time.sleep(0.05)
        finally:
            shutil.rmtree(folder)
        # A file dropped on the page goes the same way; an accented letter
        # keeps its plain letter.
        for dropped, named in (("con.txt", "MYCON.TXT"), ("\u00dcber notes.txt", "UBER_NOTES.TXT")):
            self.browser.script(
                "var files = new DataTransfer();"
                "files.items.add(new File(['a second text to type'], arguments[0]));"
                "window.dispatchEvent(new DragEvent('drop', {dataTransfer: files}));", dropped)
            deadline = time.monotonic() + 5
            while named not in self.browser.script(
                    "return document.getElementById('status').textContent"):
                self.assertLess(time.monotonic(), deadline,
                                "the page never named the dropped text " + named)
                time.sleep(0.05)
        self.browser.keys(Keys.F4)
        self.page.wait_for("ADVANCED EXERCISES")
        self.browser.keys(Keys.F5)  # Type YOUR Own Text...
        self.page.wait_for("Key in a filename")
        self.browser.keys("my_notes.txt", Keys.ENTER, pause=0.05)
        time.sleep(0.3)
        self.browser.keys(Keys.F10)
        self.page.wait_for("the web page brought this text", graphics=True)

    def test_the_browser_keeps_none_of_the_programs_keys(self):
        self.to_the_menus()
        self.browser.script("window.seen = []; window.stillHere = true;"
                            "window.addEventListener('keydown', function(e) {"
                            "  seen.push([e.code, e.defaultPrevented]); });")
        self.browser.keys(Keys.F5, Keys.TAB, Keys.BACK_SPACE, Keys.ARROW_DOWN, Keys.ARROW_UP,
                          Keys.ALT, Keys.F1, pause=0.1)
        self.page.wait_for("Choose a topic:")  # F1 reached the program: its help
        self.assertTrue(self.browser.script("return window.stillHere === true"), "the page reloaded")
        seen = self.browser.script("return seen")
        self.assertEqual([code for code, _ in seen],
                         ["F5", "Tab", "Backspace", "ArrowDown", "ArrowUp", "AltLeft", "F1"])
        self.assertTrue(all(prevented for _, prevented in seen), seen)

    def test_f12_saves_the_screen_as_a_png(self):
        self.to_the_menus()
        shown = self.page.screen()
        self.browser.keys(Keys.F12)
        deadline = time.monotonic() + 10
        while not glob.glob(os.path.join(self.downloads, "kstrider-*.png")):
            self.assertLess(time.monotonic(), deadline, "no screenshot was downloaded")
            time.sleep(0.1)
        time.sleep(0.2)
        saved = glob.glob(os.path.join(self.downloads, "kstrider-*.png"))[0]
        self.assertRegex(os.path.basename(saved), r"^kstrider-\d{8}-\d{6}\.png$")
        rgb, width, height = png_pixels(saved)
        self.assertEqual((width, height), (640, 400))
        self.assertEqual(Screen(rgb).text_rows(self.page.font16), shown.text_rows(self.page.font16))
        self.assertIn("Screenshot saved as", self.browser.script(
            "return document.getElementById('status').textContent"))

    def test_the_screen_takes_the_largest_whole_scale_that_fits(self):
        # Centred; a whole scale unless that would leave more than a third of
        # the width empty (1000 x 700: 640 of 1000), then the largest that fits.
        self.page.wait_for("Press any key...")
        box = "var r = Module.canvas.getBoundingClientRect();" \
              "return [r.left, r.top, r.width, r.height, innerWidth, window.devicePixelRatio];"
        for width, height, scale in [(1400, 1000, 2), (1000, 700, None), (1500, 1050, 2)]:
            self.browser.driver.set_window_size(width, height)
            time.sleep(0.3)
            left, top, shown_width, shown_height, inner, ratio = self.browser.script(box)
            if scale:
                self.assertEqual((shown_width * ratio, shown_height * ratio),
                                 (640 * scale, 400 * scale))
            else:
                self.assertGreater(shown_width, inner * 2 / 3)
                self.assertLessEqual(shown_width, inner)
            self.assertAlmostEqual(left, (inner - shown_width) / 2, delta=1)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built site (build-web/site)")
    parser.add_argument("--home", required=True, help="the files it preloads (build-web/home)")
    ARGS, rest = parser.parse_known_args()
    # Every file the tests and the browsers make goes into a temporary
    # directory of this run's own, which must be empty again at the end.
    scratch = tempfile.mkdtemp(prefix="kstrider-web-test-")
    os.environ["TMPDIR"] = tempfile.tempdir = scratch
    try:
        result = unittest.main(argv=[sys.argv[0]] + rest, verbosity=2, exit=False).result
        left = sorted(os.listdir(scratch))
        if left:
            print("left in the temporary directory: " + ", ".join(left), file=sys.stderr)
        sys.exit(0 if result.wasSuccessful() and not left else 1)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
