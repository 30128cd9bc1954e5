#!/usr/bin/env python3
"""The map-battle frame server and its clients: the server's protobuf writer and frame reader on
worked examples, then two `gameclient --mode mapbattle` players in the "storm" room of one demo
server at once (a late change, a duplicate, a gap, the drop, the reconnect and the rejoin's burst)
and `battle-sim mapbattle` on the same scenario: one digest for the three.

    mapbattle_test.py GAMECLIENT BATTLE_SIM CONTENT DEMO_SERVER WORK_DIR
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
import map_battle_server as mb  # noqa: E402
from demo_server_run import fresh_work  # noqa: E402

schema = mb.load_schema(os.path.join(CONTENT, "MapBattle", "mapbattle.proto"))
# An attack of frame 80 in room 9002, its keys out of field order: written in field order.
attack = {"syncType": 6, "attackResponse": [{"targets": [{"index": 2, "current": 85000, "maxHp": 90000}],
                                             "attacker": 1}], "frameIndex": 80, "fightRoomId": 9002, "at": 4200}
golden = "085010aa4618064a0e08011a0a0802208898052890bf05"
assert mb.encode(schema, "StateSync", attack).hex() == golden, mb.encode(schema, "StateSync", attack).hex()
# The real protoc writes the scenarios' messages byte for byte as the server does.
proto_dir = os.path.join(CONTENT, "MapBattle")


def protoc_encode(message, value):
    def text(v, indent=""):
        out = []
        for key, item in v.items():
            for one in (item if isinstance(item, list) else [item]):
                if isinstance(one, dict):
                    out.append("%s%s { %s }" % (indent, key, text(one)))
                elif isinstance(one, str):
                    out.append('%s%s: "%s"' % (indent, key, one))
                elif isinstance(one, bool):
                    out.append("%s%s: %s" % (indent, key, "true" if one else "false"))
                else:
                    out.append("%s%s: %r" % (indent, key, one))
        return " ".join(out)
    known = {k: v for k, v in value.items() if k in schema[message]}
    return subprocess.run(["protoc", "--encode=mapbattle." + message, "-I", proto_dir, "mapbattle.proto"],
                          input=text(known).encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout


with open(os.path.join(proto_dir, "storm.json"), encoding="utf-8") as f:
    storm = json.load(f)
for message, value in (("FightingStartResponse", storm["ground"]), ("FightRoomInfoResponse", storm["room"]),
                       ("FightRoomInfoResponse", storm["rejoin"]), ("FightingEndResponse", storm["end"]),
                       ("StateSync", storm["syncs"][2]), ("StateSync", storm["repeat"][0]["sync"])):
    assert mb.encode(schema, message, value) == protoc_encode(message, value), message
# Zero scalars and empty strings stay out; a present empty message is written; negatives take ten bytes.
assert mb.encode(schema, "StateSync", {"frameIndex": 0, "speedChange": {}}).hex() == "2a00"
assert mb.encode(schema, "SyncFrameIndex", {"frameIndex": -1}).hex() == "10" + "ff" * 9 + "01"
assert mb.encode(schema, "SpeedChangeResponse", {"speed": 0.5}).hex() == "150000003f"
assert mb.encode(schema, "FightingEndResponse", {"aliveIndex": [1, 300]}).hex() == "5a0301ac02"
# The frame: length, id length, id text, payload.
assert mb.frame(5104, b"\x08\x01").hex() == "000000080004" + b"5104".hex() + "0801"
reader = mb.FrameReader()
wire = mb.frame(5101, b"\x08\x05") + mb.frame(5107, b"")
assert reader.feed(wire[:7]) == [] and reader.feed(wire[7:]) == [(5101, b"\x08\x05"), (5107, b"")]
assert mb.decode_varints(bytes.fromhex("08aa4610ffffffffffffffffff01")) == {1: 9002, 2: -1}
for bad in (bytes.fromhex("000000010004"), bytes.fromhex("7fffffff0004"), b"\x00\x00\x00\x06\x00\x04abcd"):
    try:
        mb.FrameReader().feed(bad)
        raise AssertionError("accepted " + bad.hex())
    except ValueError:
        pass
for bad in (b"\x08", b"\x0a\x05\x01", b"\x0b"):
    try:
        mb.decode_varints(bad)
        raise AssertionError("decoded " + bad.hex())
    except ValueError:
        pass

fresh_work(WORK)
server = subprocess.Popen([sys.executable, SERVER], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)
try:
    first = server.stdout.readline()
    address = re.search(r" mapbattle=(\S+)", first)
    assert address, first
    # A room check on a joined connection: the server's answer names the rooms it plays there.
    host, port = address.group(1).rsplit(":", 1)
    with socket.create_connection((host, int(port)), timeout=10) as peer:
        peer.sendall(mb.frame(mb.JOIN, mb.encode(schema, "JoinRoomRequest", {"fightRoomId": 9001, "rate": 1})))
        peer.sendall(mb.frame(mb.CHECK, mb.encode(schema, "CheckFightRoomRequest", {"fightRoomIds": [9001, 7]})))
        got, frames = mb.FrameReader(), []
        while not any(c == mb.CHECK_ANSWER for c, _ in frames):
            data = peer.recv(65536)
            assert data, frames
            frames += got.feed(data)
        assert [c for c, _ in frames][:2] == [mb.GROUND, mb.ROOM], frames
        answer = mb.decode_varints(next(p for c, p in frames if c == mb.CHECK_ANSWER))
        assert (mb.packed_varints(answer[1]), mb.packed_varints(answer[2])) == ([9001], [7]), answer
    # The second player runs the probe that reaches every library as its --script: the room is the same.
    probe = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "startup", "tests", "data",
                         "reach_every_library.lua")
    players = [subprocess.Popen([CLIENT, "--content", CONTENT, "--mode", "mapbattle", "--map-battle", address.group(1),
                                 "--scenario", "storm", "--rate", "4", "--log-level", "exception"] +
                                (["--script", probe] if i == 1 else []),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                env=dict(os.environ, GAMECLIENT_RUN_DIR=os.path.join(WORK, "run%d" % i)))
               for i in range(2)]
    outputs = [p.communicate(timeout=120) for p in players]
finally:
    server.stdin.close()
    log = server.stderr.read()
    server.wait(timeout=10)
lines = []
for p, (out, err) in zip(players, outputs):
    assert p.returncode == 0, (p.returncode, out, err[-3000:])
    found = re.findall(r'^mapbattle: room=9002 type=5 frames=\d+ syncs=(\d+) remedy=\d+ catchups=\d+ stops=(\d+) '
                       r'rejoins=(\d+) result="" victory=1 digest=([0-9a-f]{16}) '
                       r'units=(\d+) alive=(\d+) hp=(\d+/\d+) marches=(\d+) renders=\d+ soldiers=\d+/\d+ '
                       r'skills=(\d+/\d+) texts=(\d+) heads=(\d+)$', out, re.M)
    assert len(found) == 1, out
    lines.append(found[0])
assert re.search(r"^reach: \d+ libraries", outputs[1][0], re.M), outputs[1][0]
sim = subprocess.run([BATTLE_SIM, "mapbattle", "--scenario", "storm"], stdout=subprocess.PIPE,
                     stderr=subprocess.DEVNULL, text=True, timeout=60, check=True)
headless = json.loads(sim.stdout.strip().splitlines()[-1])
for syncs, stops, rejoins, digest, units, alive, hp, marches, skills, texts, heads in lines:
    assert (int(syncs), int(rejoins), digest) == (headless["syncs"], headless["rejoins"], headless["digest"]), \
        (lines, headless)
    assert (int(units), int(alive), hp, int(marches)) == (headless["units"], headless["alive"], headless["hp"],
                                                          headless["marches"]), (lines, headless)
    assert (skills, int(texts), int(heads)) == (headless["skills"], headless["texts"], headless["heads"]), \
        (lines, headless)
    assert int(stops) > 0  # the drop stopped the room
assert len(re.findall(r"^mapbattle-server: join room=9002 ", log, re.M)) == 2, log
assert len(re.findall(r"^mapbattle-server: join room=9001 ", log, re.M)) == 1, log
assert len(re.findall(r"^mapbattle-server: rejoin room=9002 ", log, re.M)) == 2, log
# Each player checks its rooms once its new connection is up, after asking for the room again.
assert len(re.findall(r"^mapbattle-server: check rooms=9002 exist=9002$", log, re.M)) == 2, log
assert not re.findall(r"^mapbattle-server: check rooms=9002 exist=$", log, re.M), log
print("one digest:", headless["digest"])
