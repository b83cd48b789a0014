#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/web/test_source.py --site DIR: the complete source the site serves
# (kstrider-source.tar.gz), fetched from the site's server as a visitor does,
# unpacked and built: it is the tree the site was built from (its page is the
# page served) and it builds the program and its tools. Run by ctest in the
# web build.
import argparse
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from serve import SiteServer  # noqa: E402

ARGS = None


class SourceOfTheSite(unittest.TestCase):
    def test_the_served_source_unpacks_to_a_tree_that_builds(self):
        site = SiteServer(ARGS.site)
        scratch = tempfile.mkdtemp(prefix="kstrider-source-")
        try:
            packed = os.path.join(scratch, "source.tar.gz")
            with urllib.request.urlopen(site.url + "kstrider-source.tar.gz") as answer, \
                    open(packed, "wb") as f:
                shutil.copyfileobj(answer, f)
            with tarfile.open(packed) as tar:
                names = tar.getnames()
                top = names[0].split("/")[0]
                for member in tar.getmembers():  # one folder, nothing outside it
                    self.assertEqual(member.name.split("/")[0], top)
                    self.assertNotIn("..", member.name.split("/"))
                    self.assertTrue(member.isfile() or member.isdir(), member.name)
                tar.extractall(scratch)
            tree = os.path.join(scratch, top)
            for served in ["index.html", "page.js"]:
                with open(os.path.join(tree, "web", served), "rb") as a, \
                        open(os.path.join(ARGS.site, served), "rb") as b:
                    self.assertEqual(a.read(), b.read(), served)
            build = os.path.join(scratch, "build")
            for command in [["cmake", "-S", tree, "-B", build, "-DKSTRIDER_WITH_SDL=OFF",
                             "-DKSTRIDER_TESTS=OFF", "-DKSTRIDER_BENCH=OFF"],
                            ["cmake", "--build", build, "-j8"]]:
                done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                self.assertEqual(done.returncode, 0, done.stdout.decode(errors="replace")[-3000:])
            # The program's data files, made by the tools it built.
            self.assertTrue(os.path.isfile(os.path.join(build, "bin", "enkbscrn.fil")))
        finally:
            site.close()
            shutil.rmtree(scratch, ignore_errors=True)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built site (build-web/site)")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
