#!/usr/bin/env python3
"""battle-sim testrun: the demo sessions' fights (teams 1, 2, 2, 3 under the counts of sessions 1,
1, 1 and 3), each to a result, one JSON line a fight with the run's totals last, and the same lines
for the same seed."""
import json
import subprocess
import sys

sim = sys.argv[1]


def run(seed):
    out = subprocess.run([sim, "testrun", "--seed", str(seed)], check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


first = run(1)
fights, total = first[:-1], first[-1]
assert total["fights"] == 4, total
assert [(f["session"], f["team"], f["fight"]) for f in fights] == [(1, 1, 1), (1, 2, 2), (1, 2, 3), (3, 3, 4)], fights
for f in fights:
    assert list(f) == ["seed", "session", "team", "fight", "result", "digest"], f
    assert f["seed"] == 1 and f["result"] in ("EndWin", "EndFail"), f
    assert len(f["digest"]) == 16 and int(f["digest"], 16) >= 0, f
# Each fight is a fight of its own: no two digests alike.
assert len({f["digest"] for f in fights}) == 4, fights
assert run(1)[:-1] == fights
assert [f["digest"] for f in run(2)[:-1]] != [f["digest"] for f in fights]
print("testrun ok")
