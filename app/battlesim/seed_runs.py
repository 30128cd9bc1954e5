"""One mode fought by battle-sim: seeds 1 and 2 in one process give the lines each seed gives
alone (nothing of a run leaks into the next)."""
import json
import subprocess


def lines(sim, content, mode, *args):
    out = subprocess.run([sim, "battle", "--mode", mode, "--content", content, *args],
                         check=True, capture_output=True, text=True).stdout
    return [json.loads(l) for l in out.splitlines() if l.startswith('{"seed"')]


def two_runs_as_alone(sim, content, mode):
    """The lines of seeds 1 and 2 run in one process, checked against each seed run alone."""
    both = lines(sim, content, mode, "--runs", "2", "--seed", "1")
    one = lines(sim, content, mode, "--runs", "1", "--seed", "1")
    two = lines(sim, content, mode, "--runs", "1", "--seed", "2")
    assert len(both) == 2 and len(one) == 1 and len(two) == 1, (both, one, two)
    assert both[0] == one[0], ("seed 1 in one process and alone", both[0], one[0])
    assert both[1] == two[0], ("seed 2 after seed 1 and alone", both[1], two[0])
    return both
