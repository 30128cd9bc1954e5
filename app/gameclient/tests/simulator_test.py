#!/usr/bin/env python3
"""gameclient --mode simulator against the demo server: the demo's four tasks (an arena task of two
fights, a boss task, a higher-arena task and a neutral-town task) pulled with the key, the arena and
boss line-ups asked of the game server (the town's came with the task), each task fought by the
demo scripts and reported once on its kind's route with code "0", its results one entry a fight
(the same winners in a second run);
the client prints the on-screen lines as "[sim] ..." (the key never among them) and one line a
report.

    simulator_test.py GAMECLIENT CONTENT DEMO_SERVER WORK_DIR
"""
import json
import os
import re
import secrets
import shutil
import subprocess
import sys
import urllib.request

CLIENT, CONTENT, SERVER, WORK = sys.argv[1:5]
shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
KEY = "k-" + secrets.token_hex(8)
SETTINGS = os.path.join(WORK, "settings.ini")
with open(SETTINGS, "w") as f:
    f.write("sim.defaultSecretKey=%s\n" % KEY)

def run_once(name):
    server = subprocess.Popen([sys.executable, SERVER, "--tasks", "4", "--secret-key", KEY], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    try:
        first = server.stdout.readline()
        assert first.startswith("demo-server http="), first
        base = "http://" + first.split("http=")[1].split()[0]
        env = dict(os.environ, RW_SETTINGS=SETTINGS, GAMECLIENT_RUN_DIR=os.path.join(WORK, name))
        run = subprocess.run([CLIENT, "--content", CONTENT, "--server", base, "--mode", "simulator", "--tasks", "4"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env, timeout=80)
        assert run.returncode == 0, (run.returncode, run.stdout[-3000:], run.stderr[-3000:])
        with urllib.request.urlopen(base + "/sim/state") as r:
            return run, json.load(r)["automation"]
    finally:
        server.stdin.close()
        server.wait(timeout=10)


def winners(state):
    return [(r["body"]["taskId"], sorted((k, v["winnerAccid"]) for k, v in r["body"]["results"].items()))
            for r in state["reports"]]


run, state = run_once("run-1")
# The fights are seeded from the run's seed, the task id and the fight number: a second run fights
# them the same way.
_, again = run_once("run-2")
assert winners(again) == winners(state), (winners(state), winners(again))

lines = re.findall(r"^simulator: (\S+) fights (\d+) attacker wins (\d+) report (ok|failed) (.*)$", run.stdout, re.M)
assert [(l[0], l[1], l[3]) for l in lines] == [("t1", "2", "ok"), ("t2", "1", "ok"), ("t3", "1", "ok"),
                                                 ("t4", "1", "ok")], (lines, run.stdout[-3000:])
screen = re.findall(r"^\[sim\] (.*)$", run.stdout, re.M)
for begun in ("#####角斗场普通战斗开始", "#####魔幻域战斗开始", "#####角斗场高级战斗开始", "#####大地图攻打中立镇无主战斗开始"):
    assert begun in screen, (begun, screen[-40:])
assert not any(KEY in line for line in screen), "the key shows on screen"
assert KEY not in run.stdout and KEY not in run.stderr, "the key is logged"

assert state["refused"] == 0, state
assert [(q["path"].rsplit("/", 1)[1], q["query"].get("arenaType")) for q in state["queries"]] == [
    ("queryBoth", "1"), ("getNewBatterInfo", None), ("queryBoth", "2")], state["queries"]
tasks = {t["taskId"]: t for t in state["tasks"]}
routes = {"t1": "v2/abattoir-callback", "t2": "v2/magic-field-callback", "t3": "v2/abattoir-callback",
          "t4": "v2/atlas-attack-callback"}
for task_id, (_, fights, wins, _, answer) in zip(("t1", "t2", "t3", "t4"), lines):
    t = tasks[task_id]
    assert t["state"] == "done" and len(t["reports"]) == 1, t
    report = t["reports"][0]
    assert report["route"] == routes[task_id] and report["code"] == "0", report
    results = report["results"]
    assert sorted(results) == [str(i) for i in range(int(fights))], results
    accids = {"t1": {"acc-a1", "acc-d1"}, "t2": {"acc-a2", ""}, "t3": {"acc-a2", "acc-d2"}, "t4": {"acc-a1", ""}}[task_id]
    for i, entry in enumerate(results[str(n)] for n in range(int(fights))):
        assert entry["times"] == i, entry
        assert {entry["winnerAccid"], entry["loserAccid"]} == accids, entry
    assert sum(1 for e in results.values() if e["winnerAccid"] in ("acc-a1", "acc-a2")) == int(wins)
    assert json.loads(answer)["code"] in (0, 200), answer
body = [r["body"] for r in state["reports"]]
assert all(b["secretKey"] == KEY and b["message"] == "模拟成功" for b in body), body
assert all(b["totalElapsed"] >= 0 for b in body), body
print("simulator: %d tasks reported: %s" % (len(lines), [l[:3] for l in lines]))
