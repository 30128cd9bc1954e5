#!/usr/bin/env python3
"""The one local demo server of the client: the peers the main job and the tests talk to.

Binds 127.0.0.1 on a free port and prints one first line, "demo-server http=127.0.0.1:<port>"
(a subsystem with its own TCP listener appends " <name>=127.0.0.1:<port>"), then serves until its
standard input closes (or it is killed). Routes by subsystem prefix:

  /midservice/peakedness/...   the peak PVP mid-service (form posts; uploads are multipart)
      fetchBattleDetail         the next queued match snapshot, else {"code": "404"}
      obtainBattleSnapshot      the snapshot of form field gameId
      uploadBattleResult, expectBattleResult, exceptionCallback: kept in the state, answer "ok"
  /ai-server/simulator/...     the automation server (JSON posts)
      v2/pull-battle-pair       leases the next task to one puller (again once unreported for
                                --lease seconds); the secretKey must equal --secret-key
      v2/abattoir-callback, v2/magic-field-callback, v2/atlas-attack-callback, callback: reports
  /gameServer100/inner/...     the game server's line-up queries (query values percent-decoded)
      abattoir/mirrorBattle/queryBoth, getNewBatterInfo
  /audio/<name>  (GET)         a sound file of --audio (default: the build's demo clips,
                                build/dev/demo/Assets/Art/Music), served as
                                audio/mpeg; every request is counted in the state under "audio"
  /boot/...   (GET, POST)      the boot's static files and cloud control, from --boot (default
                                demo/server/boot): serverlist.json (the address list), cloudCtrl/popup
                                (POST), yunying/*.txt (agreement texts), ...; "{server}" in a text file
                                becomes this server's address. Every request is kept in the state
                                under "boot" (method, path, body as text)
      .../android/getOpenNotice  (POST) the opening announcement: a body that is not the client's
                                ({"param": JSON text of timestamp, accid, apptypeid "100059",
                                resver; "apptypeid"}) is answered {"code": 1, "msg": why}; else the
                                file of that path (default: game/android/getOpenNotice.json)
  /update/... (GET)            the resource update's files, from --update (default
                                build/dev/demo/server/update: demo/server/update with the version
                                list "GafrexVersion.dat" that reslist writes, and the update packs
                                under packs/ with their lists), as they are; every request kept in
                                the state under "update" (with its "range"). A binary file honours
                                "Range: bytes=<first>-": 206 with "Content-Range: bytes
                                <first>-<last>/<size>", or 416 with "bytes */<size>" from its end
  /sim/update/switch (POST)    {"path": "/update/...", "cut": n, "ignoreRanges": true, "notFound":
                                true, "stallAfter": n, "stallSeconds": s, "rate": bytes a second,
                                "rangeLength": n, "wrongRange": true, "count": k}: the next k requests
                                of that path (every one without "count") are cut after n body bytes,
                                answered whole whatever their range, answered 404, paused for s
                                seconds after n bytes, sent at that rate, answered for a range with
                                its first n bytes only (an honest short 206), or answered for a range
                                with a 206 whose Content-Range starts one byte later than asked
                                (tests)
  /sim/boot/script (POST)      {"path": "/boot/..." or "/update/...", "replies": [{"status": 503,
                                "body": "..."} or {"body64": base64 bytes}, ...]}: the next requests
                                of that path get these replies, in order (tests)
  /sim/state  (GET)            everything received so far, as JSON
  /sim/peak/queue (POST)       a snapshot text to hand out next (tests)

Content comes from --content (default demo/simulation): snapshots/*.json (queued in name order,
--matches times round), tasks.json (a list of task templates, made into --tasks tasks) and
lineups.json (account id -> {"pvp": arena line-up, "single": single-team line-up}).

The map-battle frame server (map_battle_server.py) listens on its own port ("mapbattle=" on the
first line) and plays the scenarios of --map-battle (default demo/MapBattle) to the clients that
join their rooms.
"""
import argparse
import base64
import email.parser
import email.policy
import http.server
import json
import os
import re
import socket
import sys
import threading
import time
import urllib.parse

import action_server
import map_battle_server

LOCK = threading.Lock()
STATE = {
    "peak": {"fetches": 0, "served": [], "uploads": [], "expects": [], "exceptions": [], "snapshots": []},
    "automation": {"pulls": 0, "refused": 0, "tasks": [], "reports": [], "queries": []},
    "audio": {"gets": []},
    "boot": {"requests": []},
    "update": {"requests": []},
}
BOOT_SCRIPTS = {}  # path -> replies still to give
UPDATE_SWITCHES = {}  # path -> the test switch of its next requests
QUEUE = []       # snapshot texts still to hand out
SNAPSHOTS = {}   # gameId -> snapshot text
TASKS = []       # the automation tasks: {"task": pull answer data, "state", "holder", "leased", "reports"}
LINEUPS = {}
ARGS = None
BASE = ""  # this server's address, put in place of "{server}" in tasks


def parse_multipart(content_type, body):
    """Fields in order: [name, value] for texts, a dict for a file part."""
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    if not message.is_multipart():
        raise ValueError("not a multipart body")
    fields = []
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        data = part.get_payload(decode=True) or b""
        filename = part.get_filename()
        if filename is not None:
            fields.append({"name": name, "filename": filename, "type": part.get_content_type(),
                           "length": len(data), "body64": base64.b64encode(data).decode()})
        else:
            fields.append([name, data.decode("utf-8")])
    return fields


def parse_form(body):
    return [[k, v] for k, v in urllib.parse.parse_qsl(body.decode("utf-8"), keep_blank_values=True)]


def open_notice_problem(body):
    """Why an announcement request is not the client's, or None."""
    try:
        request = json.loads(body.decode("utf-8"))
        param = json.loads(request["param"]) if isinstance(request, dict) and isinstance(request.get("param"), str) else None
    except (ValueError, KeyError):
        return "the body is not JSON"
    if param is None or not isinstance(param, dict):
        return "no param text"
    if list(param) != ["timestamp", "accid", "apptypeid", "resver"]:
        return "param keys %s" % list(param)
    if not isinstance(param["timestamp"], int) or isinstance(param["timestamp"], bool):
        return "the timestamp is not an integer"
    if param["apptypeid"] != "100059" or request.get("apptypeid") != "100059":
        return "another apptypeid"
    return None


def lease_task(tag):
    now = time.monotonic()
    for t in TASKS:
        if t["state"] == "open" or (t["state"] == "leased" and now - t["leased"] > ARGS.lease):
            if t["state"] == "leased":
                t["offers"] += 1
            t["state"] = "leased"
            t["holder"] = tag
            t["leased"] = now
            return t
    return None


def task_of(task_id):
    for t in TASKS:
        if t["task"]["taskId"] == task_id:
            return t
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="application/json;charset=utf-8"):
        data = body.encode("utf-8") if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def reply_json(self, value, status=200):
        self.reply(status, json.dumps(value, ensure_ascii=False))

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/sim/state":
            with LOCK:
                state = json.loads(json.dumps(STATE))
                state["automation"]["tasks"] = [
                    {"taskId": t["task"]["taskId"], "state": t["state"], "offers": t["offers"],
                     "reports": t["reports"]} for t in TASKS]
            return self.reply_json(state)
        if url.path.startswith("/gameServer100/inner/"):
            return self.lineups(url, b"")
        if url.path.startswith("/audio/"):
            return self.audio(urllib.parse.unquote(url.path[len("/audio/"):]))
        if url.path.startswith("/boot/"):
            return self.boot(url.path, b"")
        if url.path.startswith("/update/"):
            return self.static_files(url.path, b"", "/update/", ARGS.update, "update")
        self.reply(404, "no route " + url.path, "text/plain")

    # --- the sound files
    def audio(self, name):
        with LOCK:
            STATE["audio"]["gets"].append(name)
        folder = os.path.realpath(ARGS.audio)
        path = os.path.realpath(os.path.join(folder, name))
        if not name or os.path.commonpath([folder, path]) != folder or not os.path.isfile(path):
            return self.reply(404, "no sound " + name, "text/plain")
        with open(path, "rb") as f:
            data = f.read()
        self.reply(200, data, "audio/mpeg")

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        body = self.body()
        try:
            if url.path.startswith("/midservice/peakedness/"):
                return self.peak(url.path[len("/midservice/peakedness/"):], body)
            if url.path.startswith("/ai-server/simulator/"):
                return self.automation(url.path[len("/ai-server/simulator/"):], body)
            if url.path.startswith("/gameServer100/inner/"):
                return self.lineups(url, body)
            if url.path.startswith("/boot/"):
                return self.boot(url.path, body)
            if url.path == "/sim/boot/script":
                script = json.loads(body.decode("utf-8"))
                with LOCK:
                    BOOT_SCRIPTS.setdefault(script["path"], []).extend(script["replies"])
                return self.reply_json({"queued": len(BOOT_SCRIPTS[script["path"]])})
            if url.path == "/sim/update/switch":
                switch = json.loads(body.decode("utf-8"))
                with LOCK:
                    UPDATE_SWITCHES[switch["path"]] = switch
                return self.reply_json({"switched": switch["path"]})
            if url.path == "/sim/peak/queue":
                with LOCK:
                    QUEUE.append(body.decode("utf-8"))
                return self.reply_json({"queued": len(QUEUE)})
        except (ValueError, KeyError, TypeError) as e:
            return self.reply(400, "bad request: %s" % e, "text/plain")
        self.reply(404, "no route " + url.path, "text/plain")

    # --- the boot's static files and cloud control
    def boot(self, path, body):
        return self.static_files(path, body, "/boot/", ARGS.boot, "boot")

    # Files of a folder under a route prefix, after any scripted reply of the path; every request
    # kept in the state under `key`. Texts have "{server}" replaced; other files go as they are.
    def static_files(self, path, body, prefix, root, key):
        with LOCK:
            STATE[key]["requests"].append(
                {"method": self.command, "path": path, "body": body.decode("utf-8", "replace"),
                 "range": self.headers.get("Range", "")})
            scripted = BOOT_SCRIPTS.get(path)
            reply = scripted.pop(0) if scripted else None
            switch = None
            if key == "update" and path in UPDATE_SWITCHES:
                switch = UPDATE_SWITCHES[path]
                if "count" in switch:
                    switch["count"] -= 1
                    if switch["count"] <= 0:
                        del UPDATE_SWITCHES[path]
        if reply is not None:
            payload = base64.b64decode(reply["body64"]) if "body64" in reply else reply.get("body", "")
            return self.reply(int(reply.get("status", 200)), payload, reply.get("type", "text/plain"))
        if key == "boot" and path.endswith("/android/getOpenNotice"):
            problem = open_notice_problem(body)
            if problem:
                return self.reply_json({"code": 1, "msg": problem, "data": {}})
        folder = os.path.realpath(root)
        name = urllib.parse.unquote(path[len(prefix):])
        file = os.path.realpath(os.path.join(folder, name))
        if not name or os.path.commonpath([folder, file]) != folder:
            return self.reply(404, "no %s file %s" % (key, name), "text/plain")
        if not os.path.isfile(file):
            if os.path.isfile(file + ".json"):
                file += ".json"
            else:
                return self.reply(404, "no %s file %s" % (key, name), "text/plain")
        with open(file, "rb") as f:
            data = f.read()
        if key == "update" and not file.endswith((".json", ".txt")):
            return self.ranged(data, switch or {})
        if file.endswith(".png"):
            return self.reply(200, data, "image/png")
        if not file.endswith((".json", ".txt")):
            return self.reply(200, data, "application/octet-stream")
        text = data.decode("utf-8").replace("{server}", BASE)
        content_type = "application/json;charset=utf-8" if file.endswith(".json") else "text/plain;charset=utf-8"
        self.reply(200, text, content_type)

    # A binary update file: its range when one is asked for (and not ignored), sent as the test
    # switch says.
    def ranged(self, data, switch):
        if switch.get("notFound"):
            return self.reply(404, "no update file", "text/plain")
        status, first = 200, 0
        asked = re.fullmatch(r"bytes=(\d+)-", self.headers.get("Range", "").strip())
        if asked and not switch.get("ignoreRanges"):
            first = int(asked.group(1))
            if first >= len(data):
                self.send_response(416)
                self.send_header("Content-Range", "bytes */%d" % len(data))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            status = 206
        last = len(data) - 1
        if status == 206 and switch.get("rangeLength") is not None:
            last = min(last, first + max(1, int(switch["rangeLength"])) - 1)
        body = memoryview(data)[first:last + 1]
        told = first + 1 if status == 206 and switch.get("wrongRange") else first
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Accept-Ranges", "bytes")
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (told, last, len(data)))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        cut = switch.get("cut")
        if cut is not None:
            self.wfile.write(body[:int(cut)])
            self.wfile.flush()
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return
        at = 0
        stall_after = switch.get("stallAfter")
        if stall_after is not None:
            self.wfile.write(body[:int(stall_after)])
            self.wfile.flush()
            time.sleep(float(switch.get("stallSeconds", 10)))
            at = int(stall_after)
        rate = switch.get("rate")
        step = max(1, int(rate) // 20) if rate else 1 << 20
        try:
            while at < len(body):
                self.wfile.write(body[at:at + step])
                at += step
                if rate:
                    self.wfile.flush()
                    time.sleep(0.05)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    # --- the peak PVP mid-service
    def peak(self, name, body):
        content_type = self.headers.get("Content-Type", "")
        if name == "fetchBattleDetail":
            with LOCK:
                STATE["peak"]["fetches"] += 1
                text = QUEUE.pop(0) if QUEUE else None
                if text is not None:
                    STATE["peak"]["served"].append(text)
            if text is None:
                return self.reply_json({"code": "404", "msg": "no match waiting"})
            return self.reply(200, text)
        if name == "obtainBattleSnapshot":
            fields = dict(parse_form(body))
            with LOCK:
                text = SNAPSHOTS.get(fields.get("gameId", ""))
            return self.reply(200, text or "")
        if name in ("uploadBattleResult", "expectBattleResult"):
            fields = parse_multipart(content_type, body)
            for field in fields:
                if isinstance(field, list) and field[0] == "settlementJson":
                    try:
                        json.loads(field[1])
                        field.append("json")
                    except ValueError:
                        field.append("not json")
            with LOCK:
                STATE["peak"]["uploads" if name == "uploadBattleResult" else "expects"].append(fields)
            return self.reply_json({"code": "200", "msg": "ok"})
        if name == "exceptionCallback":
            with LOCK:
                STATE["peak"]["exceptions"].append(parse_form(body))
            return self.reply_json({"code": "200", "msg": "ok"})
        self.reply(404, "no route " + name, "text/plain")

    # --- the automation server
    def automation(self, name, body):
        request = json.loads(body.decode("utf-8") or "null")
        if not isinstance(request, dict):
            raise ValueError("the body is not a JSON object")
        if request.get("secretKey") != ARGS.secret_key:
            with LOCK:
                STATE["automation"]["refused"] += 1
            return self.reply_json({"code": "403", "msg": "wrong secretKey"})
        if name == "v2/pull-battle-pair":
            with LOCK:
                STATE["automation"]["pulls"] += 1
                t = lease_task(request.get("tag", ""))
                task = json.loads(json.dumps(t["task"]).replace("{server}", BASE)) if t else None
            if task is None:
                return self.reply_json({"code": "204", "msg": "no task"})
            return self.reply_json({"code": "200", "msg": "", "data": task})
        if name in ("v2/abattoir-callback", "v2/magic-field-callback", "v2/atlas-attack-callback", "callback"):
            with LOCK:
                STATE["automation"]["reports"].append({"route": name, "body": request})
                t = task_of(str(request.get("taskId", "")))
                if t is not None:
                    t["reports"].append({"route": name, "code": request.get("code"), "tag": request.get("tag"),
                                         "results": request.get("results")})
                    t["state"] = "done"
            return self.reply_json({"code": 200, "msg": "ok"})
        self.reply(404, "no route " + name, "text/plain")

    # --- the game server's line-up queries
    def lineups(self, url, body):
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        with LOCK:
            STATE["automation"]["queries"].append({"path": url.path, "query": query,
                                                   "rawQuery": url.query, "body": body.decode("utf-8")})
        form = "pvp" if url.path.endswith("/abattoir/mirrorBattle/queryBoth") else "single"
        if form == "single" and not url.path.endswith("/getNewBatterInfo"):
            return self.reply(404, "no route " + url.path, "text/plain")
        data = {}
        for key in ("accidA", "accidB"):
            accid = query.get(key, "")
            if accid and accid in LINEUPS:
                data[accid] = LINEUPS[accid][form]
        if query.get("accidA", "") not in data:
            return self.reply_json({"code": "1", "errorMsg": "unknown account", "data": {}})
        self.reply_json({"code": "0", "errorMsg": "", "data": data})


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def load_content(folder):
    snapshots = os.path.join(folder, "snapshots")
    names = sorted(n for n in os.listdir(snapshots) if n.endswith(".json")) if os.path.isdir(snapshots) else []
    texts = []
    for n in names:
        with open(os.path.join(snapshots, n), encoding="utf-8") as f:
            text = f.read()
        texts.append(text)
        try:
            match = json.loads(text)
            match = match.get("data", match)
            SNAPSHOTS[str(match.get("gameId"))] = text
        except (ValueError, AttributeError):
            pass
    for round_ in range(ARGS.matches):
        for text in texts:
            QUEUE.append(text if round_ == 0 else renamed_match(text, round_))
    tasks_file = os.path.join(folder, "tasks.json")
    templates = []
    if os.path.exists(tasks_file):
        with open(tasks_file, encoding="utf-8") as f:
            templates = json.load(f)
    for i in range(ARGS.tasks if templates else 0):
        task = json.loads(json.dumps(templates[i % len(templates)]))
        task["taskId"] = "t%d" % (i + 1)
        TASKS.append({"task": task, "state": "open", "holder": "", "leased": 0.0, "offers": 1, "reports": []})
    lineups_file = os.path.join(folder, "lineups.json")
    if os.path.exists(lineups_file):
        with open(lineups_file, encoding="utf-8") as f:
            LINEUPS.update(json.load(f))


def renamed_match(text, round_):
    """The same match again under its own game id (so its files don't overwrite the first)."""
    top = json.loads(text)
    match = top["data"] if "data" in top else top
    match["gameId"] = "%s-%d" % (match["gameId"], round_)
    out = json.dumps(top, ensure_ascii=False)
    SNAPSHOTS[match["gameId"]] = out
    return out


def main():
    global ARGS, BASE
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--content", default=os.path.join(here, "..", "..", "demo", "simulation"))
    parser.add_argument("--audio", default=os.path.join(here, "..", "..", "build", "dev", "demo", "Assets", "Art", "Music"),
                        help="folder of the sound files served under /audio/")
    parser.add_argument("--boot", default=os.path.join(here, "..", "..", "demo", "server", "boot"),
                        help="folder of the boot's files served under /boot/")
    parser.add_argument("--update", default=os.path.join(here, "..", "..", "build", "dev", "demo", "server", "update"),
                        help="folder of the resource update's files served under /update/")
    parser.add_argument("--matches", type=int, default=1, help="times each snapshot is queued")
    parser.add_argument("--tasks", type=int, default=0, help="automation tasks made from tasks.json")
    parser.add_argument("--lease", type=float, default=60.0, help="seconds before an unreported task is offered again")
    parser.add_argument("--secret-key", default=os.environ.get("DEMO_SERVER_SECRET_KEY", "demo-key"))
    parser.add_argument("--map-battle", default=os.path.join(here, "..", "..", "demo", "MapBattle"),
                        help="folder of the map-battle scenarios and their schema mapbattle.proto")
    parser.add_argument("--action", default=os.path.join(here, "..", "..", "demo", "action"),
                        help="folder of the action feed boss_fight.jsonl and its schema action.proto")
    ARGS = parser.parse_args()
    load_content(ARGS.content)
    server = Server(("127.0.0.1", 0), Handler)
    BASE = "http://127.0.0.1:%d" % server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()
    map_battle = map_battle_server.MapBattleServer(ARGS.map_battle, os.path.join(ARGS.map_battle, "mapbattle.proto"))
    threading.Thread(target=map_battle.serve_forever, daemon=True).start()
    action = action_server.ActionServer(os.path.join(ARGS.action, "boss_fight.jsonl"),
                                        os.path.join(ARGS.action, "action.proto"))
    threading.Thread(target=action.serve_forever, daemon=True).start()
    print("demo-server http=127.0.0.1:%d mapbattle=127.0.0.1:%d action=127.0.0.1:%d"
          % (server.server_address[1], map_battle.port, action.port), flush=True)
    try:
        while sys.stdin.buffer.read(4096):
            pass
    except (OSError, ValueError):
        pass
    action.shutdown()
    map_battle.shutdown()
    server.shutdown()


if __name__ == "__main__":
    main()
