"""The demo server's map-battle frame server: plays a fight room's scenario (demo/MapBattle/*.json) to
each client that joins it, over the long connections' frames with protobuf payloads
(demo/MapBattle/mapbattle.proto).

A frame, integers big-endian: length (int32, bytes after it) | id length (int16) | id as decimal text
| payload. Ids:

  client -> server  5101 JoinRoomRequest {fightRoomId, rate}   join; the room runs rate x wall time
                    5108 FightRoomInfoRequest {fightRoomId}     rejoin after a lost connection
                    5107 Heartbeat                              answered with the room's frame index
                    5109 CheckFightRoomRequest {fightRoomIds}   answered 5110 CheckFightRoomResponse:
                                                                the rooms this client plays (exist) or not
  server -> client  5102 FightingStartResponse (the ground), 5103 FightRoomInfoResponse (the room),
                    5104 StateSync, 5105 SyncFrameIndex, 5106 FightingEndResponse, 5107 Heartbeat

The join answers the ground and the room, then sends each state change and frame index at its
scenario time (milliseconds since the join, divided by the rate), late, duplicated or in gaps as the
scenario writes them, and the end. At the scenario's drop the server closes the connection; what
falls due while the client is away is kept and sent in one burst after the rejoin's room
information (a rejoin before the scenario's rejoin time waits for it). Every join, drop, rejoin,
room check and end is logged on standard error.
"""

import json
import os
import re
import socket
import struct
import sys
import threading
import time

JOIN, GROUND, ROOM, SYNC, FRAME_INDEX, END, HEARTBEAT, REJOIN = 5101, 5102, 5103, 5104, 5105, 5106, 5107, 5108
CHECK, CHECK_ANSWER = 5109, 5110
MAX_FRAME = 1 << 20


# --- protobuf, from the .proto text (messages of scalars, strings, messages and repeated fields) ---

def load_schema(path):
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"//[^\n]*", "", f.read())
    schema = {}
    for name, body in re.findall(r"message\s+(\w+)\s*\{([^}]*)\}", text):
        fields = {}
        for rep, kind, field, number in re.findall(r"(repeated\s+)?(\w+)\s+(\w+)\s*=\s*(\d+)\s*;", body):
            fields[field] = (int(number), kind, bool(rep))
        schema[name] = fields
    return schema


def _varint(value):
    value &= (1 << 64) - 1
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


INTEGERS = ("int32", "int64", "uint32", "uint64", "bool")


def _scalar(kind, value):
    if kind in INTEGERS:
        return _varint(int(value))
    if kind == "float":
        return struct.pack("<f", float(value))
    if kind == "double":
        return struct.pack("<d", float(value))
    raise ValueError("no writer for " + kind)


def encode(schema, message, value):
    """The protobuf bytes of a dict of that message, fields in number order as libprotobuf writes them
    (unknown keys are ignored; zero scalars left out)."""
    out = bytearray()
    fields = schema[message]
    for key, item in sorted(((k, v) for k, v in value.items() if k in fields), key=lambda kv: fields[kv[0]][0]):
        number, kind, repeated = fields[key]
        items = item if repeated else [item]
        if kind in schema:
            for one in items:
                body = encode(schema, kind, one)
                out += _varint(number << 3 | 2) + _varint(len(body)) + body
        elif kind == "string":
            for one in items:
                if not repeated and one == "":
                    continue
                body = one.encode("utf-8")
                out += _varint(number << 3 | 2) + _varint(len(body)) + body
        elif repeated:
            if items:
                body = b"".join(_scalar(kind, one) for one in items)
                out += _varint(number << 3 | 2) + _varint(len(body)) + body
        elif item:
            wire = 5 if kind == "float" else 1 if kind == "double" else 0
            out += _varint(number << 3 | wire) + _scalar(kind, item)
    return bytes(out)


def read_varint(data, at):
    """The varint at `at` and the offset after it (ValueError when truncated)."""
    shift, value = 0, 0
    while True:
        if at >= len(data) or shift > 63:
            raise ValueError("truncated varint")
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, at


def signed64(value):
    return value - (1 << 64) if value >= 1 << 63 else value


def decode_varints(data):
    """The varint fields of a message by number, a length-delimited field as its bytes (the last of
    each number); a malformed message raises ValueError."""
    fields, at = {}, 0
    while at < len(data):
        key, at = read_varint(data, at)
        number, wire = key >> 3, key & 7
        if wire == 0:
            value, at = read_varint(data, at)
            fields[number] = signed64(value)
        elif wire == 2:
            length, at = read_varint(data, at)
            fields[number] = bytes(data[at:at + length])
            at += length
        elif wire == 5:
            at += 4
        elif wire == 1:
            at += 8
        else:
            raise ValueError("wire type %d" % wire)
        if at > len(data):
            raise ValueError("field past the end")
    return fields


def packed_varints(data):
    """The values of a packed repeated integer field's bytes (ValueError when malformed)."""
    values, at = [], 0
    while at < len(data):
        value, at = read_varint(data, at)
        values.append(signed64(value))
    return values


def frame(command, payload):
    text = str(command).encode("ascii")
    return struct.pack(">iH", 2 + len(text) + len(payload), len(text)) + text + payload


class FrameReader:
    """Cuts the client's frames out of a byte stream; a broken one raises ValueError."""

    def __init__(self):
        self.buffer = bytearray()

    def feed(self, data):
        self.buffer += data
        frames = []
        while len(self.buffer) >= 6:
            length, id_length = struct.unpack(">iH", self.buffer[:6])
            if length < 2 + id_length or length > MAX_FRAME or id_length > 6 or id_length == 0:
                raise ValueError("bad frame lengths %d/%d" % (length, id_length))
            if len(self.buffer) < 4 + length:
                break
            text = bytes(self.buffer[6:6 + id_length])
            if not text.lstrip(b"-").isdigit():
                raise ValueError("bad command id")
            frames.append((int(text), bytes(self.buffer[6 + id_length:4 + length])))
            del self.buffer[:4 + length]
        return frames


# --- scenarios ---

def load_scenario(path):
    """The scenario's timeline: (at ms, id, dict) in sending order, and its drop and rejoin."""
    with open(path, encoding="utf-8") as f:
        j = json.load(f)
    frame_ms = float(j.get("frameTime", 50))
    room = j["room"]
    start = room.get("frameIndex", 0)

    def frame_time(index):
        return (index - start) * frame_ms

    syncs = []
    for s in j.get("syncs", []):
        syncs.append((float(s.get("at", frame_time(s.get("frameIndex", 0)))), SYNC, s))
    for r in j.get("repeat", []):
        every = max(1, r.get("every", 1))
        for index in range(r.get("from", 0), r.get("to", 0) + 1, every):
            s = dict(r["sync"], frameIndex=index, fightRoomId=room.get("fightRoomId", 0))
            syncs.append((frame_time(index), SYNC, s))
    syncs.sort(key=lambda e: e[0])
    indices = sorted(((float(s.get("at", frame_time(s.get("frameIndex", 0)))), FRAME_INDEX, s)
                      for s in j.get("frameIndices", [])), key=lambda e: e[0])
    timeline = syncs + indices
    if "end" in j:
        timeline.append((float(j["end"].get("at", frame_time(j["end"].get("frameIndex", 0)))), END, j["end"]))
    timeline.sort(key=lambda e: e[0])  # stable: syncs before frame indices before the end at one time
    return {
        "roomId": room.get("fightRoomId", 0), "frameTime": frame_ms, "ground": j["ground"], "room": room,
        "timeline": timeline, "drop": float(j["drop"].get("at", 0)) if "drop" in j else None,
        "rejoin": j.get("rejoin"),
    }


def load_scenarios(folder):
    scenarios = {}
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            if name.endswith(".json"):
                s = load_scenario(os.path.join(folder, name))
                s["name"] = name[:-5]
                scenarios[s["roomId"]] = s
    return scenarios


class Session:
    """One client's room: its scenario clock, its connection (none while dropped) and what it missed."""

    def __init__(self, server, scenario, rate):
        self.server, self.scenario, self.rate = server, scenario, max(1, rate)
        self.lock = threading.Condition()
        self.conn = None
        self.dropped = False  # the connection is lost and not yet claimed by a rejoin
        self.drop_done = False  # the scenario's drop has happened
        self.missed = []
        self.ended = False
        self.start = time.monotonic()
        self.sent_index = scenario["room"].get("frameIndex", 0)

    def now_ms(self):
        return (time.monotonic() - self.start) * 1000.0 * self.rate

    def send(self, command, message, value):
        conn = self.conn
        if conn is None:
            return False
        try:
            conn.sendall(frame(command, encode(self.server.schema, message, value)))
            return True
        except OSError:
            return False

    def wait_until(self, at):
        while True:
            left = (at - self.now_ms()) / 1000.0 / self.rate
            if left <= 0 or self.server.stopping.is_set():
                return
            time.sleep(min(left, 0.05))

    def run(self):
        s = self.scenario
        names = {SYNC: "StateSync", FRAME_INDEX: "SyncFrameIndex", END: "FightingEndResponse"}
        for at, command, value in s["timeline"]:
            if s["drop"] is not None and not self.drop_done and at >= s["drop"]:
                self.wait_until(s["drop"])
                self.drop()
            self.wait_until(at)
            with self.lock:
                while self.conn is None and command == END and not self.server.stopping.is_set():
                    self.lock.wait(0.05)  # the end reaches the client once it is back
                if self.conn is None:
                    if command == SYNC:
                        self.missed.append(value)
                    continue
                self.send(command, names[command], value)
                if command == SYNC:
                    self.sent_index = max(self.sent_index, value.get("frameIndex", 0))
        self.ended = True
        self.server.log("end room=%d" % s["roomId"])

    def drop(self):
        with self.lock:
            self.drop_done = True
            self.dropped = True
            if self.conn is not None:
                self.server.log("drop room=%d" % self.scenario["roomId"])
                try:
                    self.conn.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                self.conn = None

    def rejoin(self, conn):
        rejoin = self.scenario["rejoin"]
        if rejoin is not None:
            self.wait_until(float(rejoin.get("at", 0)))
        with self.lock:
            self.conn = conn
            self.send(ROOM, "FightRoomInfoResponse", rejoin if rejoin is not None else self.scenario["room"])
            for value in self.missed:
                self.send(SYNC, "StateSync", value)
            self.server.log("rejoin room=%d burst=%d" % (self.scenario["roomId"], len(self.missed)))
            self.missed = []
            self.lock.notify_all()


class MapBattleServer:
    def __init__(self, scenarios_folder, schema_path, log=True):
        self.scenarios = load_scenarios(scenarios_folder)
        self.schema = load_schema(schema_path)
        self.sessions = []
        self.lock = threading.Lock()
        self.log_lock = threading.Lock()  # one whole line at a time from the sessions' threads
        self.stopping = threading.Event()
        self.quiet = not log
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.port = self.listener.getsockname()[1]

    def log(self, text):
        if not self.quiet:
            with self.log_lock:
                sys.stderr.write("mapbattle-server: " + text + "\n")
                sys.stderr.flush()

    def serve_forever(self):
        while not self.stopping.is_set():
            try:
                conn, _ = self.listener.accept()
            except OSError:
                return
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            threading.Thread(target=self.client, args=(conn,), daemon=True).start()

    def shutdown(self):
        self.stopping.set()
        self.listener.close()

    def client(self, conn):
        reader = FrameReader()
        session = None
        try:
            while True:
                data = conn.recv(65536)
                if not data:
                    break
                for command, payload in reader.feed(data):
                    fields = decode_varints(payload)
                    if command == JOIN:
                        session = self.join(conn, fields.get(1, 0), fields.get(2, 1))
                    elif command == REJOIN:
                        session = self.rejoin(conn, fields.get(1, 0))
                    elif command == CHECK:
                        rooms = fields.get(1, b"")
                        rooms = packed_varints(rooms) if isinstance(rooms, bytes) else [rooms]
                        self.check(conn, rooms)
                    elif command == HEARTBEAT and session is not None:
                        with session.lock:
                            session.send(HEARTBEAT, "Heartbeat", {"frameIndex": session.sent_index})
        except (OSError, ValueError) as e:
            self.log("client closed: %s" % e)
        finally:
            if session is not None:
                with session.lock:
                    if session.conn is conn:
                        session.conn = None
                        session.dropped = True
            try:
                conn.close()
            except OSError:
                pass

    def check(self, conn, rooms):
        with self.lock:
            playing = {s.scenario["roomId"] for s in self.sessions if s.conn is conn and not s.ended}
        answer = {"exist": [r for r in rooms if r in playing], "notExist": [r for r in rooms if r not in playing]}
        self.log("check rooms=%s exist=%s" % (",".join(map(str, rooms)), ",".join(map(str, answer["exist"]))))
        try:
            conn.sendall(frame(CHECK_ANSWER, encode(self.schema, "CheckFightRoomResponse", answer)))
        except OSError:
            pass

    def join(self, conn, room_id, rate):
        scenario = self.scenarios.get(room_id)
        if scenario is None:
            self.log("join of an unknown room %d" % room_id)
            return None
        session = Session(self, scenario, rate)
        session.conn = conn
        with self.lock:
            self.sessions.append(session)
        self.log("join room=%d scenario=%s rate=%d" % (room_id, scenario["name"], session.rate))
        with session.lock:
            session.send(GROUND, "FightingStartResponse", scenario["ground"])
            session.send(ROOM, "FightRoomInfoResponse", scenario["room"])
        threading.Thread(target=session.run, daemon=True).start()
        return session

    def rejoin(self, conn, room_id):
        with self.lock:
            waiting = [s for s in self.sessions
                       if s.scenario["roomId"] == room_id and s.dropped and s.conn is None and not s.ended]
        if not waiting:
            self.log("rejoin of room %d with no lost connection" % room_id)
            return None
        session = waiting[0]
        with session.lock:
            session.dropped = False  # claimed: a second rejoin takes another session
        session.rejoin(conn)
        return session
