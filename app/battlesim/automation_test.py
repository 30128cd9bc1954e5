#!/usr/bin/env python3
"""The automation loop against the demo server: one process, then four side by side on the same 24
mixed tasks (each task reported once with "0", results equal to the one process's), then a process
killed while it holds a task (the task is offered again after its lease and reported once).

    automation_test.py BATTLE_SIM DEMO_SERVER WORK_DIR
"""
import json
import os
import signal
import subprocess
import sys
import time
import urllib.request

SIM, SERVER, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
os.makedirs(WORK, exist_ok=True)
SETTINGS = os.path.join(WORK, "automation-settings.ini")
with open(SETTINGS, "w") as f:
    f.write("sim.defaultSecretKey=demo-key\n")


def start_server(*args):
    p = subprocess.Popen([sys.executable, SERVER, "--secret-key", "demo-key"] + list(args),
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    line = p.stdout.readline()
    assert line.startswith("demo-server http="), line
    return p, "http://" + line.split("http=")[1].split()[0]


def state(base):
    with urllib.request.urlopen(base + "/sim/state") as r:
        return json.load(r)["automation"]["tasks"]


def start_sim(base, name, *args):
    env = dict(os.environ, RW_SETTINGS=SETTINGS, GAMECLIENT_RUN_DIR=os.path.join(WORK, "run-" + name))
    return subprocess.Popen([SIM, "automation", "--server", base, "--seed", "7"] + list(args),
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)


def lines_of(p):
    out, _ = p.communicate(timeout=600)
    assert p.returncode == 0, p.returncode
    rows = [json.loads(l) for l in out.splitlines() if l.startswith("{")]
    return [r for r in rows if "task" in r], rows[-1]


def check_reported_once(tasks):
    for t in tasks:
        assert t["state"] == "done", t
        assert len(t["reports"]) == 1, t
        assert t["reports"][0]["code"] == "0", t


server, base = start_server("--tasks", "24", "--lease", "30")
one, total = lines_of(start_sim(base, "one", "--idle-exit", "2"))
check_reported_once(state(base))
assert total["tasks"] == 24, total
reference = {r["task"]: (r["result"], r["digest"]) for r in one}
server.stdin.close()
server.wait()

server, base = start_server("--tasks", "24", "--lease", "30")
sims = [start_sim(base, "many-%d" % i, "--idle-exit", "3") for i in range(4)]
many = []
for p in sims:
    rows, _ = lines_of(p)
    many += rows
tasks = state(base)
check_reported_once(tasks)
assert sorted(r["task"] for r in many) == sorted(reference), many
for r in many:
    assert (r["result"], r["digest"]) == reference[r["task"]], (r, reference[r["task"]])
server.stdin.close()
server.wait()

server, base = start_server("--tasks", "3", "--lease", "2")
first = start_sim(base, "killed")
held = None
deadline = time.time() + 60
while held is None and time.time() < deadline:
    for t in state(base):
        if t["state"] == "leased" and not t["reports"]:
            held = t["taskId"]
            break
    else:
        time.sleep(0.02)
first.send_signal(signal.SIGKILL)
first.wait()
assert held is not None, "the first process never held a task"
rows, _ = lines_of(start_sim(base, "after", "--idle-exit", "4"))
tasks = state(base)
check_reported_once(tasks)
again = [t for t in tasks if t["taskId"] == held][0]
# Killed before it reported: offered again once its lease ran out and reported by the second process
# (the first may just have reported it between the look and the kill).
if again["reports"][0]["tag"] != "battle-sim-%d" % first.pid:
    assert again["offers"] == 2, again
    assert held in [r["task"] for r in rows], rows
server.stdin.close()
server.wait()
print("automation: one process, four processes and a killed one agree")
