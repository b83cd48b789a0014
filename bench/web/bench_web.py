#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/web/bench_web.py [BUILD_WEB]: the browser's figures, measured in
# headless Chromium on the built site (build-web by default; bash scripts/
# bootstrap web-bench builds it first) and printed as a table:
#   the download (every file the page loads, before and after gzip), load to
#   the first frame on the canvas (fresh loads, cache off), a key's keydown to
#   the canvas update (40 keys in the menus), and the CPU time and wake-ups
#   of all of Chromium's processes beyond a blank page's while the program
#   waits (the title screen, the menus, a drill whose key blinks).
import gzip
import os
import statistics
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "web"))
from kstrider_page import Browser, Keys, Page, Site  # noqa: E402

LOADS = 10
KEYS = 40
IDLE_SECONDS = 10
DRILL_SECONDS = 30  # long enough to take in the page's occasional garbage collection
WINDOWS = 3
SETTLE_SECONDS = 40  # from the page's start to the first wait measured in the menus
TICKS = os.sysconf("SC_CLK_TCK")

# Times every keydown and every present of the host's canvas.
WATCH_PRESENTS = """
var h = Module.kstriderHost, context = h.context;
window.benchPresents = []; window.benchKeys = [];
var put = context.putImageData.bind(context);
context.putImageData = function() {
  put.apply(null, arguments);
  benchPresents.push(performance.now());
};
window.addEventListener('keydown', function(e) { benchKeys.push(e.timeStamp); }, true);
"""


def site_files(site):
    names = ["index.html", "page.js", "kstrider.js", "kstrider.wasm", "kstrider.data",
             "icon-32.png", "manifest.webmanifest", "sw.js"]
    sizes = {}
    for name in names:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        sizes[name] = (len(data), len(gzip.compress(data, 9)))
    return sizes


def processes(profile):
    """The pids of every process of the browser using `profile` (Chromium
    rewrites its processes' titles: the arguments are one string)."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                title = f.read().replace(b"\0", b" ")
        except OSError:
            continue
        if profile.encode() in title:
            found.append(int(pid))
    return found


def _stat_seconds(path):
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def cpu_and_switches(pids):
    """CPU seconds and context switches (wake-ups) of every thread of `pids`.
    A live thread's CPU time comes from its schedstat, in nanoseconds (the
    clock ticks of /proc/PID/stat count hundredths of a second, as much as
    a drill's whole figure over a few seconds); the threads that have ended
    count in their process's ticks."""
    cpu, switches = 0.0, 0
    for pid in pids:
        try:
            whole = _stat_seconds("/proc/%d/stat" % pid)
            tasks = os.listdir("/proc/%d/task" % pid)
        except OSError:
            continue
        live_ticks = 0.0
        for task in tasks:
            try:
                live_ticks += _stat_seconds("/proc/%d/task/%s/stat" % (pid, task))
                with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                    cpu += int(f.read().split()[0]) / 1e9
                with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                    for line in f:
                        if line.startswith("voluntary_ctxt_switches") or \
                                line.startswith("nonvoluntary_ctxt_switches"):
                            switches += int(line.split()[1])
            except OSError:  # the thread has ended meanwhile
                pass
        cpu += max(0.0, whole - live_ticks)
    return cpu, switches


def idle(browser, blank, seconds=IDLE_SECONDS):
    """Per cent of a core and wake-ups a second of `browser` beyond those of
    `blank` (a Chromium showing a blank page), and the blank one's own. The
    page's over all the seconds; the blank one's in the quietest of WINDOWS
    windows over the same seconds, as a blank Chromium too has its moments
    of work now and then (hundreds of wake-ups a second), which would
    otherwise make the difference anything. Moments of the page's own stay
    in its figure."""
    pids, blank_pids = processes(browser.profile), processes(blank.profile)
    cpu0, sw0 = cpu_and_switches(pids)
    t0 = time.monotonic()
    quietest = None
    for _ in range(WINDOWS):
        bcpu0, bsw0 = cpu_and_switches(blank_pids)
        w0 = time.monotonic()
        time.sleep(seconds / WINDOWS)
        bcpu1, bsw1 = cpu_and_switches(blank_pids)
        span = time.monotonic() - w0
        window = (100.0 * (bcpu1 - bcpu0) / span, (bsw1 - bsw0) / span)
        if quietest is None or window < quietest:
            quietest = window
    cpu1, sw1 = cpu_and_switches(pids)
    elapsed = time.monotonic() - t0
    blank_cpu, blank_wakes = quietest
    return (100.0 * (cpu1 - cpu0) / elapsed - blank_cpu, (sw1 - sw0) / elapsed - blank_wakes,
            blank_cpu, blank_wakes)


def idle_row(what, goal, figures):
    cpu, wakes, blank_cpu, blank_wakes = figures
    return (what, goal, "%.2f %% of one core, %.1f wake-ups a second beyond the blank page's "
            "(%.2f %%, %.1f)" % (cpu, wakes, blank_cpu, blank_wakes))


def to_the_menus(page, browser):
    page.wait_for("Press any key...")
    browser.keys(" ")
    page.wait_for("Welcome to KEYSTRIDER")
    browser.keys(" ")
    page.wait_for("Begin Typing")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "build-web")
    site_dir, home = os.path.join(build, "site"), os.path.join(build, "home")
    rows = []
    sizes = site_files(site_dir)
    total, packed = sum(s for s, _ in sizes.values()), sum(p for _, p in sizes.values())
    detail = ", ".join("%s %.0f KB" % (name, s / 1000) for name, (s, _) in sizes.items()
                       if s >= 5000)
    rows.append(("download: every file the page loads", "under 1.5 MB before compression",
                 "%.2f MB (%s); %.2f MB with gzip" % (total / 1e6, detail, packed / 1e6)))

    site = Site(site_dir)
    browser = Browser()
    blank = None
    try:
        browser.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        firsts = []
        for _ in range(LOADS):
            browser.driver.get(site.url + "index.html")
            deadline = time.monotonic() + 20
            first = None
            while first is None:  # performance.now() counts from the navigation's start
                first = browser.script("return window.Module && Module.kstriderHost ? "
                                       "Module.kstriderHost.firstPresentMs : null")
                if time.monotonic() > deadline:
                    raise RuntimeError("the page showed no first frame")
                time.sleep(0.01)
            firsts.append(first)
        rows.append(("load to the first frame, %d fresh loads (cache off)" % LOADS,
                     "under 500 ms", "median %.0f ms, worst %.0f ms" %
                     (statistics.median(firsts), max(firsts))))
        # The rest in a browser of its own, with no pages of those loads left.
        browser.close()
        browser = Browser()
        blank = Browser()
        blank.driver.get("about:blank")
        page = Page(browser, site.url, home)
        opened = time.monotonic()
        page.wait_for("Press any key...")
        time.sleep(5)  # both browsers past their start
        rows.append(idle_row("Chromium on the title screen (a wait with a deadline), %d s"
                             % IDLE_SECONDS, "near zero", idle(browser, blank)))

        to_the_menus(page, browser)
        # The page's audio, started by the first key, has gone to sleep, and
        # the browser has stopped the page's service worker (30 s after its
        # last request), a moment's work of the browser and the page.
        time.sleep(max(6.0, opened + SETTLE_SECONDS - time.monotonic()))
        rows.append(idle_row("Chromium while the menus wait, %d s" % IDLE_SECONDS,
                             "nothing measurable", idle(browser, blank)))

        browser.script(WATCH_PRESENTS)
        for i in range(KEYS):
            browser.keys(Keys.ARROW_DOWN if i % 2 == 0 else Keys.ARROW_UP)
            time.sleep(0.15)
        keys = browser.script("return benchKeys")
        presents = browser.script("return benchPresents")
        to_canvas = [min(p for p in presents if p >= k) - k for k in keys
                     if any(p >= k for p in presents)]
        rows.append(("keydown to the canvas update, %d keys in the menus" % len(to_canvas),
                     "under 16.7 ms, median and worst", "median %.1f ms, worst %.1f ms" %
                     (statistics.median(to_canvas), max(to_canvas))))

        browser.keys(Keys.F10)
        page.wait_for("GET READY!", graphics=True)
        time.sleep(5)
        rows.append(idle_row("Chromium in a drill whose key blinks (sound on), %d s"
                             % DRILL_SECONDS, "at most 2 % of one core",
                             idle(browser, blank, DRILL_SECONDS)))
        version = browser.driver.capabilities.get("browserVersion", "?")
    finally:
        browser.close()
        if blank:
            blank.close()
        site.close()

    print("headless Chromium %s, %d cores, Linux %s" % (version, os.cpu_count(), os.uname().release))
    print()
    print("| figure | goal | measured |")
    print("|---|---|---|")
    for figure, goal, measured in rows:
        print("| %s | %s | %s |" % (figure, goal, measured))


if __name__ == "__main__":
    main()
