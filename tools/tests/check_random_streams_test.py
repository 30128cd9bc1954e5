#!/usr/bin/env python3
"""The random-stream check on its fixture (tools/tests/data/random_streams): a draw on the
battle's stream outside the battle is refused, the battle's own draws, the other streams, seeding
and reading the state pass, and the allow file lets exactly its entries pass."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOOLS))

import check_random_streams  # noqa: E402

FIXTURE = TOOLS / "tests" / "data" / "random_streams"


def run(allow_text=""):
    with tempfile.TemporaryDirectory() as scratch:
        allow = Path(scratch) / "random_streams.allow"
        allow.write_text(allow_text, encoding="utf-8")
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            status = check_random_streams.check(FIXTURE, allow)
    return status, out.getvalue().splitlines()


class RandomStreamCheckTest(unittest.TestCase):
    def test_a_draw_on_the_battles_stream_outside_the_battle_is_refused(self):
        marked = set()
        for path in sorted(FIXTURE.rglob("*.cpp")):
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                if "// flagged" in line:
                    marked.add(f"{path.relative_to(FIXTURE).as_posix()}:{number}")
        status, lines = run()
        self.assertEqual(status, 1)
        self.assertEqual({":".join(line.split(":")[:2]) for line in lines}, marked, "\n".join(lines))

    def test_the_allow_file_lets_its_functions_pass_and_refuses_stale_entries(self):
        allowed = ("ui/window.cpp Window::Show: the fixture's\nui/window.cpp Window::Hide: the fixture's\n"
                   "## Not yet converted: platform/\nplatform/tween/shake.cpp ShakeKeys\n")
        self.assertEqual(run(allowed), (0, []))
        status, lines = run(allowed + "battle/damage.cpp Crit: the battle's own\n")
        self.assertEqual(status, 1)
        self.assertEqual(len(lines), 1)
        self.assertIn("take the entry out", lines[0])


if __name__ == "__main__":
    unittest.main()
