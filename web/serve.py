#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# web/serve.py SITE [PORT]: serves KEYSTRIDER's site (build-web/site) on
# http://127.0.0.1:PORT/ (8000 by default; 0 takes any free port) until
# Ctrl+C. A plain local server of the standard library, bound to this machine
# only, that gives WebAssembly its own type so that browsers compile it while
# it loads. Also used by the browser tests and the web benchmark.
import functools
import http.server
import os
import sys
import threading


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".data": "application/octet-stream"})

    def log_request(self, code="-", size="-"):
        # Every answer is noted (the tests look for a page asking for a file
        # the site lacks); nothing is printed.
        self.server.answers.append((self.path, int(code) if str(code).isdigit() else 0))

    def log_message(self, *args):
        pass


class SiteServer:
    """The site directory served on 127.0.0.1 in a thread of its own."""

    def __init__(self, directory, port=0):
        handler = functools.partial(_Handler, directory=directory)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.server.answers = []  # (path, status) of every request, in order
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def answers(self):
        return list(self.server.answers)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py SITE [PORT]")
    port = 8000
    if len(sys.argv) == 3:
        if not sys.argv[2].isdigit() or int(sys.argv[2]) > 65535:
            sys.exit("serve.py: the port is a number from 0 to 65535, not %r" % sys.argv[2])
        port = int(sys.argv[2])
    if not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        sys.exit("serve.py: %s holds no site (build it with: bash scripts/bootstrap web)" % sys.argv[1])
    try:
        site = SiteServer(sys.argv[1], port)
    except OSError as e:
        sys.exit("serve.py: cannot serve on 127.0.0.1:%d: %s" % (port, e.strerror))
    print("KEYSTRIDER is served at %s (Ctrl+C stops it)" % site.url, flush=True)
    try:
        site.thread.join()
    except KeyboardInterrupt:
        site.close()


if __name__ == "__main__":
    main()
