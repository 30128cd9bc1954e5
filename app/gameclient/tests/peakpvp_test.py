#!/usr/bin/env python3
"""gameclient --mode peakpvp against the demo server: every settled round printed with the
server's answer and uploaded once, in round order, with its replay file (the local
"{gameId}_{round}.rep" byte for byte), the settlement as JSON and the final fields on the last
round only (`replay-info` reads each file); then the match's final line.

    peakpvp_test.py GAMECLIENT CONTENT DEMO_SERVER WORK_DIR
"""
import base64
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from demo_server_run import fresh_work, run_client  # noqa: E402

CLIENT, CONTENT, SERVER, WORK = sys.argv[1:5]
fresh_work(WORK)
run, state = run_client(CLIENT, CONTENT, SERVER, WORK, ["--mode", "peakpvp", "--matches", "1"])
rounds = re.findall(r"^peakpvp: (\S+) round (\d+) winner (\d+) (\d+) ms upload (.*)$", run.stdout, re.M)
finals = re.findall(r"^final (\d+) (\d+) ms$", run.stdout, re.M)
assert rounds, run.stdout[-3000:]
assert len(finals) == 1, run.stdout[-3000:]
peak = state["peak"]

# Uploads and their answer lines may cross on the wire: both are taken in round order.
uploads = sorted(peak["uploads"], key=lambda fields: int(dict((f[0], f[1]) for f in fields[1:])["round"]))
rounds = sorted(rounds, key=lambda line: int(line[1]))
assert len(uploads) == len(rounds), (len(uploads), len(rounds))
assert peak["expects"] == [], "production mode uploads to uploadBattleResult"
total = 0
for index, (fields, line) in enumerate(zip(uploads, rounds)):
    game_id, number, winner, ms, answer = line
    assert json.loads(answer)["code"] == "200", answer
    assert fields[0]["name"] == "file" and fields[0]["type"] == "a/rep", fields[0]
    texts = [f for f in fields[1:]]
    names = [f[0] for f in texts]
    assert names == ["round", "gameId", "settlementJson", "winner", "duringTime", "finalWinner", "finalTime"], names
    value = {f[0]: f[1] for f in texts}
    assert value["round"] == number == str(index + 1), (value, number)
    assert value["gameId"] == game_id == "demo-peak-1"
    assert value["winner"] == winner and value["duringTime"] == ms
    assert dict((f[0], f[2]) for f in texts if len(f) > 2)["settlementJson"] == "json"
    total += int(ms)
    last = index == len(uploads) - 1
    if last:
        assert (value["finalWinner"], value["finalTime"]) == (finals[0][0], finals[0][1]), (value, finals)
        assert int(value["finalTime"]) == total, (value["finalTime"], total)
    else:
        assert value["finalWinner"] == "" and value["finalTime"] == "", value
    # The uploaded replay is the file the recorder saved.
    name = fields[0]["filename"]
    assert name == "%s_%s" % (game_id, number), name
    saved = [os.path.join(d, name + ".rep") for d, _, files in os.walk(os.path.join(WORK, "run"))
             if name + ".rep" in files and os.path.basename(d) != "Temp"]
    assert len(saved) == 1, saved
    with open(saved[0], "rb") as f:
        assert f.read() == base64.b64decode(fields[0]["body64"]), name
    info = subprocess.run([CLIENT, "replay-info", saved[0]], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=60)
    assert info.returncode == 0, (name, info.stderr[-2000:])
print("peakpvp: %d rounds uploaded, final %s" % (len(uploads), finals[0]))
