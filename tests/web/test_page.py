#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/web/test_page.py --site DIR --home DIR [--axe FILE] [--shots DIR]: the
# page around the program in headless Chromium, as a learner meets it: the
# keys stay on the screen through the page's controls and a keyboard user can
# still leave it; the screen's size in a wide window and a phone's; the
# keyboard and language from the address (validated) and the pickers; a text
# refused before the program sees it; no request the site cannot answer; the
# page opened again without the server; the app's manifest; the accessibility
# audit (axe-core). Run by ctest in the web build.
import argparse
import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kstrider_page import Browser, Keys, Page, Site  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402

ARGS = None

ACTIVE = "var a = document.activeElement; return a ? (a.id || a.tagName) : null"
VISIBLE = "var e = document.getElementById(arguments[0]); return !e.hidden && " \
          "e.getClientRects().length > 0"
CANVAS_BOX = "var r = Module.canvas.getBoundingClientRect(); " \
             "return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight];"


def wait(check, what, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(what)
        time.sleep(0.05)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site(ARGS.site)

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def setUp(self):
        self.browser = Browser()
        self.page = None

    def tearDown(self):
        self.browser.close()

    def open(self, query="", width=1400, height=1000, site=None):
        self.viewport(width, height)
        self.page = Page(self.browser, (site or self.site).url, ARGS.home, query)
        return self.page

    def viewport(self, width, height):
        self.browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def script(self, code, *args):
        return self.browser.script(code, *args)

    def chord(self, modifier, key):
        """A key typed with a modifier held (send_keys lets each key go at once)."""
        ActionChains(self.browser.driver).key_down(modifier).send_keys(key).key_up(
            modifier).perform()

    def started(self):
        """Waits for the program's first picture, in whatever language."""
        wait(lambda: self.script("return window.Module && Module.kstriderHost && "
                                 "Module.kstriderHost.presents > 0"), "the program showed nothing")

    def to_the_menus(self):
        self.page.wait_for("Press any key...")
        self.browser.keys(" ")
        self.page.wait_for("Welcome to KEYSTRIDER")
        self.browser.keys(" ")
        self.page.wait_for("Begin Typing")

    def help_opens(self):
        """F1 typed now reaches the program: its help appears; Esc closes it."""
        self.browser.keys(Keys.F1)
        self.page.wait_for("Choose a topic:")
        self.browser.keys(Keys.ESCAPE)
        self.page.wait_for("Begin Typing")

    # --- the keys ----------------------------------------------------------------------

    def test_keys_reach_the_program_after_the_own_text_control(self):
        self.open()
        self.to_the_menus()
        self.assertEqual(self.script(ACTIVE), "screen")
        folder = tempfile.mkdtemp(prefix="kstrider-text-")
        try:
            path = os.path.join(folder, "notes.txt")
            with open(path, "w") as f:
                f.write("a text of my own\n")
            # The chooser closed without a file (the browser's cancel), then
            # with one: the focus is the screen's again each time, and Space
            # goes to the program, not to the button.
            for choose in (lambda: self.script(
                    "document.getElementById('text-file').dispatchEvent(new Event('cancel'))"),
                           lambda: self.browser.driver.find_element(
                               "id", "text-file").send_keys(path)):
                self.browser.driver.execute_cdp_cmd("Page.setInterceptFileChooserDialog",
                                                    {"enabled": True})
                self.browser.driver.find_element("id", "open-text").click()
                choose()
                wait(lambda: self.script(ACTIVE) == "screen", "the screen did not get the keys")
                self.help_opens()
        finally:
            shutil.rmtree(folder)

    def test_the_focus_note_and_the_way_out(self):
        self.open()
        self.to_the_menus()
        self.assertFalse(self.script(VISIBLE, "focus-note"))
        self.assertIn("Ctrl+M", self.script("return document.getElementById('bar').textContent"))
        self.browser.keys(Keys.TAB)  # the program's key: the focus stays
        self.assertEqual(self.script(ACTIVE), "screen")
        self.chord(Keys.CONTROL, "m")
        self.assertEqual(self.script(ACTIVE), "keyboard")
        self.assertTrue(self.script(VISIBLE, "focus-note"))
        self.assertEqual(self.script("return document.getElementById('focus-note').textContent"),
                         "Click here to type")
        self.browser.driver.find_element("id", "focus-note").click()
        self.assertEqual(self.script(ACTIVE), "screen")
        self.assertFalse(self.script(VISIBLE, "focus-note"))
        self.help_opens()
        # The dialog of the page's introduction closes back onto the screen.
        self.browser.driver.find_element("id", "open-about").click()
        self.assertIn("Quiet Mode", self.script("return document.getElementById('about').textContent"))
        self.browser.keys(Keys.ESCAPE)
        wait(lambda: self.script(ACTIVE) == "screen", "the dialog left the focus behind")

    def test_the_browser_keeps_f11_and_its_shortcuts(self):
        self.open()
        self.to_the_menus()
        self.script("window.seen = [];"
                    "window.addEventListener('keydown', function(e) {"
                    "  if (!/^(Control|Shift)/.test(e.code)) seen.push([e.code, e.defaultPrevented]);"
                    "});")
        self.browser.keys(Keys.F11)
        self.chord(Keys.CONTROL, "l")
        self.chord(Keys.CONTROL, Keys.RETURN)
        self.browser.keys(Keys.F2)
        self.assertEqual(self.script("return seen"), [["F11", False], ["KeyL", False],
                                                      ["Enter", True], ["F2", True]])

    # --- the size ------------------------------------------------------------------------

    def test_the_screen_fills_the_window(self):
        self.open()
        self.page.wait_for("Press any key...")
        for width, height, shown in [(1400, 1000, 1280), (1280, 800, None), (390, 844, None)]:
            self.viewport(width, height)
            time.sleep(0.3)
            left, top, right, bottom, inner_width, inner_height = self.script(CANVAS_BOX)
            with self.subTest(viewport=(width, height)):
                self.assertGreaterEqual(left, 0)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(right, inner_width + 0.5)
                self.assertLessEqual(bottom, inner_height + 0.5)
                self.assertAlmostEqual((right - left) / (bottom - top), 640 / 400, delta=0.01)
                if shown:
                    self.assertEqual(right - left, shown)  # a whole scale
                elif width >= 640:
                    self.assertGreaterEqual(right - left, 960)
                self.assertEqual(self.script(VISIBLE, "phone-note"), width < 640)
                self.assertEqual(self.script("return getComputedStyle(Module.canvas)"
                                             ".imageRendering"), "pixelated")
        self.viewport(1400, 1000)
        self.browser.driver.find_element("id", "full-screen").click()
        wait(lambda: self.script("return document.fullscreenElement && "
                                 "document.fullscreenElement.id") == "stage", "no full screen")
        # The page hands the keys back once the browser tells it the change
        # is done, which comes after fullscreenElement is already set.
        wait(lambda: self.script(ACTIVE) == "screen", "the picture lost the keys to full screen")

    # --- the choice of keyboard and language ------------------------------------------------

    def test_the_address_names_the_keyboard_and_the_language(self):
        self.open("?keyboard=german&language=de")
        args = wait(lambda: self.script("return window.Module && Module.arguments"), "not started")
        self.assertEqual(args, ["-Kgerman", "-Lde"])
        self.assertEqual(self.script("return document.documentElement.lang"), "de")
        self.assertEqual(self.script("return document.getElementById('focus-note').textContent"),
                         "Zum Tippen hier klicken")
        wait(lambda: self.script("return Module.kstriderHost && Module.kstriderHost.presents"),
             "the German program showed nothing")
        # A pick goes into the address and starts the program afresh.
        self.script("var p = document.getElementById('keyboard'); p.value = 'dvorak';"
                    "p.dispatchEvent(new Event('change'));")
        wait(lambda: "keyboard=dvorak" in self.browser.driver.current_url, "the pick is not kept")
        self.assertIn("language=de", self.browser.driver.current_url)
        args = wait(lambda: self.script("return window.Module && Module.arguments"), "not started")
        self.assertEqual(args, ["-Kdvorak", "-Lde"])

    def test_the_address_passes_on_only_known_names(self):
        for query in ["?keyboard=..%2Fetc%2Fpasswd&language=xx", "?keyboard=-Mpaint&language=-K",
                      "?keyboard=GERMAN"]:
            with self.subTest(query=query):
                self.open(query)
                args = wait(lambda: self.script("return window.Module && Module.arguments"),
                            "not started")
                self.assertEqual(len(args), 2)
                self.assertIn(args[0][2:], ["enkbscrn", "uk", "dvorak", "colemak", "workman",
                                            "german", "french", "spanish"])
                self.assertIn(args[1][2:], ["en", "de", "fr", "es"])
                self.page.wait_for("Press any key...")

    # --- a text of the user's own -------------------------------------------------------------

    def test_a_text_the_program_would_refuse_is_refused_at_once(self):
        self.open(width=900, height=700)
        self.to_the_menus()
        long_name = "a" * 200 + ".txt"
        for name, size, reason in [("big.txt", 65532, "too large"), ("empty.txt", 0, "empty"),
                                   ("fits.txt", 65531, "ready"), (long_name, 10, "ready")]:
            with self.subTest(name=name[:20]):
                self.script("var files = new DataTransfer();"
                            "files.items.add(new File([new Uint8Array(arguments[1]).fill(97)],"
                            " arguments[0]));"
                            "window.dispatchEvent(new DragEvent('drop', {dataTransfer: files}));",
                            name, size)
                shown = wait(lambda: self.script(
                    "return document.getElementById('status').textContent"), "nothing said")
                wait(lambda: reason in self.script(
                    "return document.getElementById('status').textContent"), reason + ": " + shown)
                right = self.script("return document.getElementById('status')"
                                    ".getBoundingClientRect().right")
                self.assertLessEqual(right, 900)
                self.script("document.getElementById('status').textContent = ''")
        self.assertEqual(self.script("return Module.FS.readdir('/home/web_user').sort()"),
                         [".", "..", "A" * 36 + ".TXT", "FITS.TXT"])

    # --- the site --------------------------------------------------------------------------------

    def test_every_request_is_answered_and_the_app_installs(self):
        self.open()
        self.to_the_menus()
        wait(lambda: self.script("return navigator.serviceWorker.controller === null ? "
                                 "null : true") or self.reload_once(), "no service worker")
        missing = [(path, code) for path, code in self.site.answers() if code >= 400]
        self.assertEqual(missing, [])
        errors = self.browser.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual(errors.get("installabilityErrors"), [])
        self.browser.driver.get(self.site.url + "kstrider-source.tar.gz")  # served too
        self.assertIn(("/kstrider-source.tar.gz", 200), self.site.answers())

    def reload_once(self):
        if not getattr(self, "reloaded", False):
            self.reloaded = True
            self.script("navigator.serviceWorker.ready.then(function() { location.reload(); })")
        return False

    def test_a_first_visit_downloads_each_file_once(self):
        # The service worker keeps what the page has just loaded by asking the
        # browser's cache (the server says "not modified"), not by loading it
        # all again; the files the page never asked for it loads itself, once.
        for opened_at in ("", "index.html"):
            with self.subTest(opened_at=opened_at):
                site = Site(ARGS.site)
                browser = Browser()
                try:
                    browser.driver.get(site.url + opened_at + "?keyboard=uk")
                    wait(lambda: browser.script(
                        "return navigator.serviceWorker.ready.then(function(r) { "
                        "return !!r.active && r.active.state === 'activated'; })"),
                        "no service worker")
                    loads = {}
                    for path, code in site.answers():
                        if code == 200:
                            name = path.split("?")[0]
                            loads[name] = loads.get(name, 0) + 1
                    self.assertEqual({name: n for name, n in loads.items() if n > 1}, {})
                    for name in ("kstrider.wasm", "kstrider.data", "COPYING.txt"):
                        self.assertEqual(loads.get("/" + name), 1, loads)
                    # What the worker kept is the files themselves.
                    kept = browser.script(
                        "return caches.keys().then(function(k) { return caches.open(k[0]); })"
                        ".then(function(c) { return c.match('kstrider.wasm'); })"
                        ".then(function(r) { return r.arrayBuffer(); })"
                        ".then(function(b) { return b.byteLength; })")
                    self.assertEqual(kept, os.path.getsize(os.path.join(ARGS.site,
                                                                        "kstrider.wasm")))
                finally:
                    browser.close()
                    site.close()

    def test_the_page_opens_again_without_the_server(self):
        site = Site(ARGS.site)
        try:
            self.open("?keyboard=uk", site=site)
            wait(lambda: self.script("return navigator.serviceWorker.ready.then("
                                     "function(r) { return !!r.active; })"), "no service worker")
            self.page.wait_for("Press any key...")
        finally:
            site.close()
        self.browser.driver.refresh()
        self.to_the_menus()
        self.assertEqual(self.script("return Module.arguments[0]"), "-Kuk")
        self.browser.driver.get(site.url + "?keyboard=dvorak")  # the site's folder: the page
        self.page.wait_for("Press any key...")
        self.assertEqual(self.script("return Module.arguments[0]"), "-Kdvorak")

    def test_the_accessibility_audit(self):
        if not ARGS.axe or not os.path.isfile(ARGS.axe):
            self.fail("axe-core is missing (bash scripts/bootstrap web-test installs it): %s"
                      % ARGS.axe)
        with open(ARGS.axe) as f:
            axe = f.read()
        for language in ["en", "de", "fr", "es"]:
            with self.subTest(language=language):
                self.open("?language=" + language)
                self.started()
                self.script(axe)
                self.browser.driver.set_script_timeout(60)
                for opened in (False, True):  # the page, then its dialog open
                    if opened:
                        self.browser.driver.find_element("id", "open-about").click()
                    found = self.browser.driver.execute_async_script(
                        "var done = arguments[arguments.length - 1];"
                        "axe.run(document).then(function(r) { done(r.violations.map(function(v) {"
                        "  return [v.id, v.impact, v.nodes.map(function(n) {"
                        "    return n.target.join(' '); })]; })); });")
                    serious = [v for v in found if v[1] in ("serious", "critical")]
                    self.assertEqual(serious, [], (language, opened, found))
        # Every control is reached by Tab from the screen's way out.
        self.open()
        self.page.wait_for("Press any key...")
        self.chord(Keys.CONTROL, "m")
        reached = [self.script(ACTIVE)]
        for _ in range(6):
            self.browser.keys(Keys.TAB)
            reached.append(self.script(ACTIVE))
        self.assertEqual(reached[:5], ["keyboard", "language", "open-text", "full-screen",
                                       "open-about"])


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built site (build-web/site)")
    parser.add_argument("--home", required=True, help="the files it preloads (build-web/home)")
    parser.add_argument("--axe", help="axe-core's axe.min.js")
    ARGS, rest = parser.parse_known_args()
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
