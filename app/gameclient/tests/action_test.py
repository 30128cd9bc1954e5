#!/usr/bin/env python3
"""The action feed of the demo server and the boss fight played from it: the feed's writer against
the real protoc, the listener's frames up to the end mark, then `gameclient --mode action` on the
listener (with a --script that reaches every library) and `battle-sim action` on the feed file (two
runs in one process and one in another): one line, one digest.

    action_test.py GAMECLIENT BATTLE_SIM CONTENT DEMO_SERVER WORK_DIR
"""
import json
import os
import re
import socket
import subprocess
import sys

CLIENT, BATTLE_SIM, CONTENT, SERVER, WORK = sys.argv[1:6]
sys.path.insert(0, os.path.dirname(os.path.abspath(SERVER)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import action_server  # noqa: E402
import map_battle_server as mb  # noqa: E402
from demo_server_run import fresh_work  # noqa: E402

proto_dir = os.path.join(CONTENT, "action")
schema = mb.load_schema(os.path.join(proto_dir, "action.proto"))
feed_path = os.path.join(proto_dir, "boss_fight.jsonl")


def protoc_encode(message, value):
    def text(v):
        out = []
        for key, item in v.items():
            for one in (item if isinstance(item, list) else [item]):
                if isinstance(one, dict):
                    out.append("%s { %s }" % (key, text(one)))
                elif isinstance(one, str):
                    out.append('%s: "%s"' % (key, one))
                elif isinstance(one, bool):
                    out.append("%s: %s" % (key, "true" if one else "false"))
                else:
                    out.append("%s: %r" % (key, one))
        return " ".join(out)
    return subprocess.run(["protoc", "--encode=action." + message, "-I", proto_dir, "action.proto"],
                          input=text(value).encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout


# Every line of the feed is written byte for byte as protoc writes it (a heal's negative loss too).
lines = []
with open(feed_path, encoding="utf-8") as f:
    for line in f:
        if line.strip() and not line.startswith("#"):
            record = json.loads(line)
            body = {k: v for k, v in record.items() if k != "op"}
            assert mb.encode(schema, "ActFeedFrame", body) == protoc_encode("ActFeedFrame", body), line
            lines.append(record)
# A worked example: frame 6, vibration strength 5.
assert mb.frame(6110, mb.encode(schema, "ActFeedFrame", {"frame": 6, "value": 5})).hex() == \
    "0000000a0004" + b"6110".hex() + "08063005"
# A drop list and a collect's end time: frame 142 (08 8e01), one item (field 16: 8201, 5 bytes: item
# 7001 as 08 d936, count 20 as 10 14) and the end 4500 ms (field 17: 8801 9423).
assert mb.encode(schema, "ActFeedFrame", {"frame": 142, "drops": [{"itemId": 7001, "count": 20}],
                                          "remainTime": 4500}).hex() == \
    "088e01" + "820105" + "08d9361014" + "88019423"
try:
    action_server.load_feed(os.path.join(WORK, "missing.jsonl"), schema)
    raise AssertionError("a missing feed loaded")
except OSError:
    pass

fresh_work(WORK)
bad = os.path.join(WORK, "bad.jsonl")
with open(bad, "w", encoding="utf-8") as f:
    f.write('{"frame": 1, "op": "Explode"}\n')
try:
    action_server.load_feed(bad, schema)
    raise AssertionError("an unknown op loaded")
except ValueError:
    pass

server = subprocess.Popen([sys.executable, SERVER], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)
try:
    first = server.stdout.readline()
    address = re.search(r" action=(\S+)", first)
    assert address, first
    host, port = address.group(1).rsplit(":", 1)
    # The listener sends every record, then the end mark.
    reader = mb.FrameReader()
    got = []
    with socket.create_connection((host, int(port)), timeout=10) as peer:
        while not got or got[-1][0] != action_server.END:
            data = peer.recv(65536)
            assert data, "the feed closed before its end mark"
            got += reader.feed(data)
    assert len(got) == len(lines) + 1 and got[-1] == (action_server.END, b""), len(got)
    assert [i for i, _ in got[:-1]] == [action_server.OPS[r["op"]] for r in lines]
    # With the probe that reaches every library as its --script, run once the boss scene stands:
    # the fight is the same.
    probe = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "startup", "tests", "data",
                         "reach_every_library.lua")
    client = subprocess.run([CLIENT, "--content", CONTENT, "--mode", "action", "--action-server", address.group(1),
                             "--script", probe],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120,
                            env=dict(os.environ, GAMECLIENT_RUN_DIR=os.path.join(WORK, "run")))
finally:
    server.stdin.close()
    server.wait(timeout=10)
assert client.returncode == 0, client.stderr[-2000:]
assert re.search(r"^reach: \d+ libraries", client.stdout, re.M), client.stdout
line = re.search(r"^action: entities=(\d+)/(\d+) players=(\d+) hurt=(\d+) deaths=(\d+) lock=(\d+) "
                 r"ready=([0-9.]+) vibrations=(\d+) state=(\w+) moves=(\d+) states=(\d+) soldiers=(\d+) "
                 r"zoom=([0-9.]+) actions=(\d+)/(\d+) projectiles=(\d+) sprints=(\d+) "
                 r"buffs=(\d+)/(\d+) texts=(\d+) drops=(\d+)/(\d+) collects=(\d+) "
                 r"digest=([0-9a-f]{16})$", client.stdout, re.M)
assert line, client.stdout
(made, refreshed, players, hurt, deaths, lock, ready, vibrations, state, moves, states, soldiers, zoom,
 actions, released, projectiles, sprints, buffs_added, buffs_removed, texts, drops_made, drops_picked,
 collects, digest) = line.groups()
# Eight objects made and the ally refreshed twice (once revived); two players; seven hurt records
# (one of them the cavalry unlock); the monster, the summon and the ally die; the own hits locked
# the boss; ready after the seven templates and 0.3 s; four vibrations (the two strengths of frame 6
# give one); game over (twice), the pick-up phase and the settlement last.
assert (made, refreshed, players, hurt, deaths, lock, vibrations, state) == \
    ("8", "2", "2", "7", "3", "10", "4", "GameSettlement"), line.group(0)
assert float(ready) >= 0.3, ready
# The recorded moves run as path segments; born, idle, move and death states are entered; the
# camera keeps the half zoom the set-up gave it.
assert int(moves) >= 1 and int(states) >= 1 and zoom == "0.50", line.group(0)
# The boss walks, is knocked back and walks on (five segments), and the own role's sprint and
# teleport rush (two more); the two roles' ring formations are placed, the ally's regrowing when it
# is revived.
assert int(moves) == 5 + 2 and int(soldiers) > 32, line.group(0)
# Seven skill actions (a direction skill, a ballistic shot at two targets, a forward shot, the
# boss's volley of six, a sprint, a cavalry volley of four at three targets, a teleport), all ended
# by the last frame; two rushes.
assert (actions, released, projectiles, sprints) == ("7", "7", str(2 + 1 + 6 + 4), "2"), line.group(0)
# The boss comes with a stun, gets it again (the old one removed first) and a big size, the own
# role a taunt (its icon on the head bar); the server removes all three. The chest: the server's
# start while the own role is away stops (1), the teleport passes it (wait, stop), the walk up to
# it waits (1000 ms to gather) and, standing there until the server's end time, waits for success
# (3); the server's success and removal report nothing.
assert (buffs_added, buffs_removed, collects) == ("4", "4", "5"), line.group(0)
# Every text of the hurt records shows: six damage numbers, a critical, a yellow hit, a stun
# icon and the ally's heal under both of its keys; then a pick-up text for each dropped item.
assert texts == str(11 + 3), line.group(0)
# The boss drops three items; in the pick-up phase the own role walks to each, and each is
# requested once and flies into it.
assert (drops_made, drops_picked) == ("3", "3"), line.group(0)

sims = []
for args in (["--runs", "2"], []):
    sim = subprocess.run([BATTLE_SIM, "action", "--feed", feed_path] + args, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, timeout=120)
    assert sim.returncode == 0, sim.stderr[-2000:]
    sims += sim.stdout.splitlines()
assert len(sims) == 3 and len(set(sims)) == 1, sims
headless = json.loads(sims[0])
assert headless["mode"] == "action" and headless["seed"] == 1
assert (headless["entities"], headless["lock"], headless["moves"], headless["states"],
        headless["soldiers"], headless["actions"], headless["projectiles"], headless["sprints"],
        headless["buffs"], headless["texts"], headless["drops"], headless["collects"],
        headless["digest"]) == \
    (made + "/" + refreshed, int(lock), int(moves), int(states), int(soldiers), actions + "/" + released,
     int(projectiles), int(sprints), buffs_added + "/" + buffs_removed, int(texts),
     drops_made + "/" + drops_picked, int(collects), digest), \
    (headless, line.group(0))
# Another seed scatters the drops elsewhere: the own role walks other ways (another digest) and
# still picks up all three.
sim = subprocess.run([BATTLE_SIM, "action", "--feed", feed_path, "--seed", "2"], stdout=subprocess.PIPE,
                     stderr=subprocess.PIPE, text=True, timeout=120)
assert sim.returncode == 0, sim.stderr[-2000:]
other = json.loads(sim.stdout.splitlines()[-1])
assert other["seed"] == 2 and other["drops"] == "3/3" and other["collects"] == headless["collects"], other
assert other["digest"] != headless["digest"], other
print("one digest:", digest)
