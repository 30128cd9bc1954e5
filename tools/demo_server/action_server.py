"""The demo server's action feed: a boss fight (demo/action/boss_fight.jsonl, one record a line with
its frame) sent to each client that connects, over the long connections' frames with protobuf
payloads (demo/action/action.proto, encoded by hand as map_battle_server does).

A frame, integers big-endian: length (int32, bytes after it) | id length (int16) | id as decimal text
| payload. Each line {"frame": F, "op": OP, ...} becomes one ActFeedFrame (the line's other keys) under
the id of its op; after the last line comes the end mark 6199 (no payload). The connection then stays
open until the client closes it. Every client is logged on standard error.
"""

import json
import socket
import sys
import threading

import map_battle_server

OPS = {
    "CreateHero": 6101, "CreateTrap": 6102, "Attack": 6103, "Move": 6104, "Speed": 6105,
    "Buffer": 6106, "ShiQi": 6107, "State": 6108, "Destroy": 6109, "Shake": 6110, "Collect": 6111,
    "Drop": 6112,
}
END = 6199


def load_feed(path, schema):
    """The feed's frames, in file order; a line of an unknown op or not an object raises ValueError."""
    frames = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            record = json.loads(line)
            if not isinstance(record, dict) or record.get("op") not in OPS:
                raise ValueError("%s:%d: not a feed record" % (path, number))
            body = {k: v for k, v in record.items() if k != "op"}
            frames.append(map_battle_server.frame(OPS[record["op"]],
                                                  map_battle_server.encode(schema, "ActFeedFrame", body)))
    frames.append(map_battle_server.frame(END, b""))
    return frames


class ActionServer:
    def __init__(self, feed_path, schema_path, log=True):
        self.frames = load_feed(feed_path, map_battle_server.load_schema(schema_path))
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(16)
        self.port = self.sock.getsockname()[1]
        self.logging = log
        self.running = True

    def log(self, text):
        if self.logging:
            sys.stderr.write("action: %s\n" % text)
            sys.stderr.flush()

    def serve_forever(self):
        while self.running:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            threading.Thread(target=self.client, args=(conn,), daemon=True).start()

    def shutdown(self):
        self.running = False
        self.sock.close()

    def client(self, conn):
        self.log("client, %d frames" % (len(self.frames) - 1))
        try:
            conn.sendall(b"".join(self.frames))
            while conn.recv(4096):
                pass
        except OSError:
            pass
        finally:
            conn.close()
