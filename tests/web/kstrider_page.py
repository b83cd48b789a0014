# SPDX-License-Identifier: GPL-3.0-or-later
# tests/web/kstrider_page.py: KEYSTRIDER's site in a real browser, for the
# browser tests and the web benchmark. The site's local server (web/serve.py,
# bound to 127.0.0.1), headless Chromium driven through chromium-driver, and the
# canvas read back and decoded as the user sees it: text cells matched
# against the program's own fonts, key rectangles from its keyboard file.
import base64
import os
import shutil
import struct
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from serve import SiteServer as Site  # noqa: E402

WIDTH, HEIGHT = 640, 400


def _program(setting, names):
    path = os.environ.get(setting)
    if path:
        return path
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError("%s not found: install it, or name it in %s" % (names[0], setting))


class Browser:
    """Headless Chromium with a fresh profile of its own, removed on close."""

    def __init__(self, width=1400, height=1000, downloads=None):
        self.profile = tempfile.mkdtemp(prefix="kstrider-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = _program("KSTRIDER_CHROMIUM",
                                           ["chromium", "chromium-browser", "google-chrome"])
        for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--disable-dev-shm-usage",
                         "--user-data-dir=" + self.profile,
                         "--window-size=%d,%d" % (width, height)]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses its sandbox to root
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver = _program("KSTRIDER_CHROMEDRIVER", ["chromedriver"])
        # What the browser keeps besides the profile (its crash database, its
        # caches, the sound library's runtime files) goes into the profile's
        # directory too, not the user's home or temporary directory.
        env = dict(os.environ, XDG_CONFIG_HOME=self.profile, XDG_CACHE_HOME=self.profile,
                   XDG_RUNTIME_DIR=self.profile)
        try:
            service = Service(driver, log_output=os.devnull, env=env)
        except TypeError:  # selenium before 4.11
            service = Service(driver, log_path=os.devnull, env=env)
        self.driver = webdriver.Chrome(service=service, options=options)
        if downloads:
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": downloads})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def keys(self, *keys, pause=0.0):
        """Types keys as a user does: each a press and a release."""
        for key in keys:
            ActionChains(self.driver).send_keys(key).perform()
            if pause:
                time.sleep(pause)

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]


# --- the screen ----------------------------------------------------------------------

_READ_CANVAS = """
if (!window.Module || !Module.kstriderHost) return '';
var canvas = Module.canvas;
var rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
var rgb = new Uint8Array(rgba.length / 4 * 3);
for (var i = 0, j = 0; i < rgba.length; i += 4) {
  rgb[j++] = rgba[i]; rgb[j++] = rgba[i + 1]; rgb[j++] = rgba[i + 2];
}
var text = '';
for (var at = 0; at < rgb.length; at += 0x8000)
  text += String.fromCharCode.apply(null, rgb.subarray(at, at + 0x8000));
return btoa(text);
"""


class Font:
    """A PSF console font: glyph bitmaps by CP437 code, and codes by bitmap."""

    def __init__(self, path, height):
        with open(path, "rb") as f:
            data = f.read()
        if data[:2] == b"\x36\x04":
            offset, size = 4, data[3]
        elif data[:4] == b"\x72\xb5\x4a\x86":
            offset, size = struct.unpack_from("<I", data, 8)[0], struct.unpack_from("<I", data, 20)[0]
        else:
            raise ValueError("not a PSF font: " + path)
        if size != height:
            raise ValueError("%s has glyphs of %d bytes, not %d" % (path, size, height))
        self.glyphs = [data[offset + code * size: offset + (code + 1) * size] for code in range(256)]
        self.codes = {}
        # Printable ASCII first, so that a blank reads as a space.
        for code in list(range(32, 127)) + list(range(0, 32)) + list(range(127, 256)):
            self.codes.setdefault(self.glyphs[code], code)


def cp437_text(code):
    return " " if code < 32 else bytes([code]).decode("cp437")


class Screen:
    """One picture of the canvas (640 x 400 RGB)."""

    def __init__(self, rgb):
        self.rgb = rgb

    def colour(self, x, y):
        at = (y * WIDTH + x) * 3
        return self.rgb[at:at + 3]

    def _cell(self, left, top, size, step, font):
        rows = []
        colours = {}
        for y in range(size):
            line = []
            at = ((top + y * step) * WIDTH + left) * 3
            for x in range(8):
                pixel = self.rgb[at + x * step * 3: at + x * step * 3 + 3]
                colours[pixel] = colours.get(pixel, 0) + 1
                line.append(pixel)
            rows.append(line)
        if len(colours) == 1:
            return " "
        if len(colours) > 2:
            return "?"
        for ink in colours:
            bits = bytes(sum(0x80 >> x for x in range(8) if row[x] == ink) for row in rows)
            code = font.codes.get(bits)
            if code is not None:
                return cp437_text(code)
        return "?"

    def text_rows(self, font16):
        """The text mode's 25 rows of 80 cells."""
        return ["".join(self._cell(col * 8, row * 16, 16, 1, font16) for col in range(80)).rstrip()
                for row in range(25)]

    def graphics_rows(self, font8):
        """The graphics mode's 25 rows of 40 cells, each pixel 2 x 2."""
        return ["".join(self._cell(col * 16, row * 16, 8, 2, font8) for col in range(40)).rstrip()
                for row in range(25)]

    def differs(self, other, rect):
        """Pixels of a rectangle in the graphics mode's 320 x 200 that differ."""
        left, top, right, bottom = rect
        count = 0
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                if self.colour(2 * x, 2 * y) != other.colour(2 * x, 2 * y):
                    count += 1
        return count


def key_rects(keyboard_file):
    """The screen rectangle of each character's key in a keyboard data file."""
    with open(keyboard_file, "rb") as f:
        data = f.read()
    rects = {}
    for code in range(128):
        base = code * 44
        if data[base] == 0:
            continue
        rects[chr(code)] = struct.unpack_from("<4h", data, base + 8)
    return rects


class Page:
    """KEYSTRIDER's page open in a browser, read the way its user reads it."""

    def __init__(self, browser, url, home, query=""):
        self.browser = browser
        self.font16 = Font(os.path.join(home, "default8x16.psf"), 16)
        self.font8 = Font(os.path.join(home, "cp865-8x8.psf"), 8)
        browser.driver.get(url + "index.html" + query)

    def screen(self):
        rgb = base64.b64decode(self.browser.script(_READ_CANVAS))
        return Screen(rgb or bytes(WIDTH * HEIGHT * 3))  # nothing shown before the program starts

    def text(self):
        return "\n".join(self.screen().text_rows(self.font16))

    def graphics_text(self):
        return "\n".join(self.screen().graphics_rows(self.font8))

    def wait_for(self, words, graphics=False, timeout=20.0):
        """Waits until the screen shows `words`; returns its text."""
        deadline = time.monotonic() + timeout
        while True:
            shown = self.graphics_text() if graphics else self.text()
            if words in shown:
                return shown
            if time.monotonic() > deadline:
                raise AssertionError("%r did not appear; the screen shows:\n%s" % (words, shown))
            time.sleep(0.05)

    def host(self, expression):
        return self.browser.script("return Module.kstriderHost." + expression)


__all__ = ["Site", "Browser", "Page", "Screen", "Font", "Keys", "key_rects", "WIDTH", "HEIGHT"]
