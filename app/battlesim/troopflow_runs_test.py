#!/usr/bin/env python3
"""The troop flow fought by battle-sim: two runs in one process give the lines of two processes,
seeds 1 and 2 differ, and each line carries the mode's counts."""
import sys

from seed_runs import two_runs_as_alone

sim, content = sys.argv[1], sys.argv[2]
both = two_runs_as_alone(sim, content, "troopflow")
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
