#!/usr/bin/env python3
"""The lifetime check on its fixture (tools/tests/data/lifetimes): every flagged form is found,
no sound form is, and the allow file lets exactly its entries pass."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOOLS))

import check_lifetimes  # noqa: E402

FIXTURE = TOOLS / "tests" / "data" / "lifetimes"



def annotated():
    """{(file, line): what the finding names} of every fixture line marked `// flagged: ...`."""
    marks = {}
    for path in sorted(FIXTURE.iterdir()):
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if "// flagged: " in line:
                marks[(path.name, number)] = line.split("// flagged: ", 1)[1].strip()
    return marks


def run(allow_text=None):
    """The check's exit status and output lines, over the fixture with the given allow file."""
    with tempfile.TemporaryDirectory() as scratch:
        allow = Path(scratch) / "lifetimes.allow"
        allow.write_text(allow_text or "", encoding="utf-8")
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            status = check_lifetimes.check(FIXTURE, allow)
    return status, out.getvalue().splitlines()


class LifetimeCheckTest(unittest.TestCase):
    def test_every_flagged_form_fails_and_no_sound_form_does(self):
        marks = annotated()
        status, lines = run()
        self.assertEqual(status, 1)
        found = {}
        for line in lines:
            where, _, rest = line.partition(": ")
            path, _, number = where.partition(":")
            found.setdefault((path, int(number)), []).append(rest)
        self.assertEqual(sorted(found), sorted(marks), "\n".join(lines))
        for key, what in marks.items():
            self.assertTrue(all(what in text for text in found[key]), f"{key}: {found[key]} (wanted {what})")

    def test_the_allow_file_lets_its_entries_pass_and_refuses_stale_or_unexplained_ones(self):
        entries = sorted({(line.split(":")[0], line.split(": ")[1]) for line in run()[1]})
        every = "\n".join(f"{path} {site}: the fixture's own" for path, site in entries)
        self.assertEqual(run(every), (0, []))

        # Under a "not yet converted" heading the heading is the reason.
        heading = "## Not yet converted: fixture\n" + "\n".join(f"{p} {s}" for p, s in entries)
        self.assertEqual(run(heading), (0, []))

        status, lines = run(every + "\nflagged.h Rig::gone: was once here\nsound.h Holder::target\n"
                            "flagged.h Rig::root: listed again\n")
        self.assertEqual(status, 1)
        self.assertTrue(any("Rig::gone" in line and "take the entry out" in line for line in lines), lines)
        self.assertTrue(any("Holder::target" in line and "no reason given" in line for line in lines), lines)
        self.assertTrue(any("Rig::root" in line and "listed twice" in line for line in lines), lines)

        status, lines = run("\n".join(f"{p} {s}: why" for p, s in entries if s != "Rig::render"))
        self.assertEqual(status, 1)
        self.assertEqual([line for line in lines if "Rig::render" in line and "pooled object" in line], lines)


if __name__ == "__main__":
    unittest.main()
