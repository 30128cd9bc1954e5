#!/usr/bin/env python3
"""The idle battle fought by battle-sim: two runs in one process give the lines of two processes
(the rig, its coin and background routines and the pooled units leave nothing behind), and each
line carries the mode's counts."""
import sys

from seed_runs import two_runs_as_alone

sim, content = sys.argv[1], sys.argv[2]
both = two_runs_as_alone(sim, content, "hangup")
for line in both:
    assert line["mode"] == "hangup", line
    # 100 s of idle battle after the models were read, then the reward's two steps and the stop.
    assert 100.0 <= line["gameTime"] < 100.2, line
    # The squad (311 at the first point, 131 at the others), two enemies on the field, the player
    # heroes that have a model.
    assert line["soldiers"] == 3 and line["enemies"] >= 2 and line["heroes"] >= 1, line
    # The squad kills: each dead enemy leaves a coin and is replaced.
    assert 1 <= line["kills"] <= line["enemies"], line
    # Coin flights at 40 s and 80 s; the chapter row without a picture shows the default one.
    assert line["flights"] == 2, line
    dropped, flown = (int(n) for n in line["coins"].split("/"))
    assert 1 <= dropped and flown <= dropped, line
    assert line["picture"] == "bg_hangUp_2", line
    assert line["running"] is False, line
print("hangup runs:", [l["digest"] for l in both])
