#!/usr/bin/env python3
"""The troop flow fought by battle-sim: two runs in one process give the lines of two processes,
seeds 1 and 2 differ, and each line carries the mode's counts."""
import json
import subprocess
import sys

sim, content = sys.argv[1], sys.argv[2]


def lines(*args):
    out = subprocess.run([sim, "battle", "--mode", "troopflow", "--content", content, *args],
                         check=True, capture_output=True, text=True).stdout
    return [json.loads(l) for l in out.splitlines() if l.startswith('{"seed"')]


both = lines("--runs", "2", "--seed", "1")
one = lines("--runs", "1", "--seed", "1")
two = lines("--runs", "1", "--seed", "2")
assert len(both) == 2 and len(one) == 1 and len(two) == 1, (both, one, two)
assert both[0] == one[0], ("seed 1 in one process and alone", both[0], one[0])
assert both[1] == two[0], ("seed 2 after seed 1 and alone", both[1], two[0])
assert both[0]["digest"] != both[1]["digest"], "seeds 1 and 2 fight the same battle"
for line in both:
    assert line["mode"] == "troopflow", line
    assert line["released"] > 0 and line["arrived"] >= 0 and "damage" in line, line
    # The wall machines fire and kill.
    assert line["bolts"] > 0 and line["stones"] > 0 and line["booms"] > 0, line
    assert line["killed"] > 0 and line["damage"] > 0, line
    # The demo player taps one locked wall weapon place: one lock tip.
    assert line["tips"] == 1, line
print("troopflow runs:", [l["digest"] for l in both])
