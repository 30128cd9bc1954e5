#!/usr/bin/env python3
"""battle-sim --seeds A:B: the lines of the seeds A to B - 1 as the runs of those seeds print them
(battle: as --seed A --runs B-A, over jobs too; cutvx and action: one run of each seed alone), and a
bad range is exit 2 with a message naming it, before any battle."""
import re
import subprocess
import sys

sim = sys.argv[1]


def run(*args):
    return subprocess.run([sim, *args], capture_output=True, text=True, timeout=600)


def out(*args):
    p = run(*args)
    assert p.returncode in (0, 1), (args, p.returncode, p.stderr[-2000:])
    return re.sub(r'"battlesPerSecond":[0-9.e+-]+', '"battlesPerSecond":x', p.stdout)


# (arguments, the text the message must hold)
BAD = [
    (["battle", "--seeds", "5:5"], "--seeds 5:5: the range is empty"),
    (["battle", "--seeds", "6:5"], "--seeds 6:5: the range is reversed"),
    (["battle", "--seeds", "a:5"], "'a' is not a seed"),
    (["battle", "--seeds", "1.5:3"], "'1.5' is not a seed"),
    (["battle", "--seeds", "1:2:3"], "'2:3' is not a seed"),
    (["battle", "--seeds", "7"], "--seeds 7: not a range A:B"),
    (["battle", "--seeds", "1:"], "a range needs both ends"),
    (["battle", "--seeds", "2147483647:2147483649"], "the seeds are 32-bit"),
    (["battle", "--seeds", "1:3", "--runs", "2"], "--seeds takes the place of --seed and --runs"),
    (["battle", "--seed", "2147483647", "--runs", "2"], "the last seed passes 2147483647"),
    (["battle", "--seed", "x"], "--seed"),
    (["cutvx", "--seeds", "3:1"], "--seeds 3:1: the range is reversed"),
    (["cutvx", "--seeds", "1:x"], "'x' is not a seed"),
    (["action", "--seeds", "2:2"], "--seeds 2:2: the range is empty"),
    (["action", "--seeds", "1:3", "--seed", "1"], "--seeds takes the place of --seed and --runs"),
]
for args, text in BAD:
    p = run(*args)
    assert p.returncode == 2, (args, p.returncode, p.stderr)
    assert p.stdout == "", (args, "fought before the error", p.stdout)
    assert text in p.stderr, (args, text, p.stderr)

# A stage range, in one process and over jobs, against --seed and --runs.
runs = out("battle", "--seed", "3", "--runs", "4")
assert runs.count('{"seed":') == 4 and '{"seed":6,' in runs, runs
assert out("battle", "--seeds", "3:7") == runs
assert out("battle", "--seeds", "3:7", "--jobs", "3") == runs

# cutvx and action repeat one seed with --runs; a range fights each seed once, as alone.
for command, seeds in (("cutvx", (1, 2)), ("action", (1, 2, 3))):
    alone = "".join(out(command, "--seed", str(s)) for s in seeds)
    ranged = out(command, "--seeds", "%d:%d" % (seeds[0], seeds[-1] + 1))
    assert ranged == alone, (command, ranged, alone)
    assert ranged.count('{"seed":') == len(seeds), ranged
print("seed ranges ok")
