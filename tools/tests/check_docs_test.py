#!/usr/bin/env python3
"""tools/check_docs.py on small checkouts: a sound one passes, and each kind of fault (a link to a
missing file or heading, a page without its contents list, a setting the code reads that the
settings page lacks) fails it naming the place."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_docs.py")

SOUND = {
    "README.md": """\
        # Front

        See [settings](docs/settings.md#the-keys), [a mode](docs/main-job.md#a-script-of-your-own---script)
        and [the site](https://example.org/x). In code: `[not](a/link.md)`.
        """,
    "docs/settings.md": """\
        # Settings

        Contents
        - [The keys](#the-keys)

        ## The keys

        | key | form | default |
        |---|---|---|
        | `net.pingAddress` | an address | 127.0.0.1 |
        | `screen.width`, `screen.height` | pixels | 1080, 1920 |
        """,
    "docs/main-job.md": """\
        # The main job

        Contents
        - [A script of your own (`--script`)](#a-script-of-your-own---script)

        ## A script of your own (`--script`)

        ```
        [inside a fence](nowhere.md)
        ```
        Back to [the front](../README.md).
        """,
    "net/ping.cpp": """\
        std::string Address() { return engine::Settings::Get("net.pingAddress", "127.0.0.1"); }
        const char* kFile = "settings.ini";  // a file name, not a key: no setting on this line
        """,
    "platform/screen.cpp": """\
        int w = SizeSetting("screen.width", 1080), h = SizeSetting("screen.height", 1920);
        static constexpr const char* kFileSetting = "settings.ini";
        """,
    "net/tests/ping_test.cpp": """\
        engine::Settings::Set("test.onlyInTests", "1");
        """,
}


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))


def run(root):
    done = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
    return done.returncode, done.stderr


class CheckDocs(unittest.TestCase):
    def test_a_sound_checkout_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, SOUND)
            self.assertEqual(run(root), (0, ""))

    def test_each_fault_is_named(self):
        cases = [
            ("a missing file", {"README.md": "# Front\n\n[gone](docs/gone.md)\n"},
             "README.md:3: link to docs/gone.md: no such file"),
            ("a missing heading", {"README.md": "# Front\n\n[x](docs/settings.md#the-key)\n"},
             "README.md:3: link to docs/settings.md#the-key: no such heading"),
            ("a heading of its own page", {"docs/main-job.md": "# M\n\nContents\n\n[up](#nothing)\n"},
             "docs/main-job.md:5: link to #nothing: no such heading"),
            ("no contents list", {"docs/bare.md": "# Bare\n\nText only.\n"},
             "docs/bare.md: no contents list at the top"),
            ("no title", {"docs/formats/untitled.md": "Contents\n"},
             "docs/formats/untitled.md: the page does not open with its title"),
            ("an undocumented setting", {"util/retry.cpp": 'int n = PositiveNumberSetting("net.retries", 3);\n'},
             "util/retry.cpp:1: the setting net.retries is not in docs/settings.md"),
            ("a constant named for a setting", {"audio/clip.h": 'constexpr const char* kMaxSetting = "audio.max";\n'},
             "audio/clip.h:1: the setting audio.max is not in docs/settings.md"),
        ]
        for name, change, fault in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write(root, SOUND)
                write(root, change)
                code, err = run(root)
                self.assertEqual(code, 1, err)
                self.assertIn(f"check_docs: {fault}\n", err)


if __name__ == "__main__":
    unittest.main()
