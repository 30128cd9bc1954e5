#!/usr/bin/env python3
"""A small HTTP server for the HTTP client tests.

Binds 127.0.0.1 on a free port, prints that port on one line, then serves until killed:
  GET  /hello                 200 "hello, world" with header X-Test-Header: present
  GET  /status/<n>            status n, body "status <n>" (none for 1xx, 204 and 304)
  GET  /slow?seconds=<s>      waits s seconds, then 200 "slow"
  GET  /gzip                  a text body, gzip-encoded when the request accepts gzip
  GET  /range                 bytes 0..255 four times; honours "Range: bytes=a-b" and "bytes=a-"
  GET  /big?bytes=<n>&length=<0|1>  n bytes of "x", with a Content-Length only when length=1
  GET  /redirect              302 to /hello
  GET  /headers               the request headers as "name: value" lines
  GET  /png/<name>?cut=<n>    image/png: the picture <name> of the texture tests' make_test_pngs.py,
                              only its first n bytes when cut is given
  GET  /raw?status=<line>     the status line exactly as given, an empty body, then close
  POST /echo                  the request body, its Content-Type in header X-Content-Type
  POST /form                  the form fields as decoded by urllib, one "name=value" line each
  POST /multipart             a multipart form as Python's email parser reads it, one line a part:
                              "name=value", or "name file=<file name> type=<type> sha256=<hex>"
  GET|POST /cap/<anything>    captured (method, path with query, headers, raw body, arrival time)
                              and answered with the next scripted reply of its path, else 200 "ok"
  POST /script                JSON {"path": "/cap/x", "replies": [reply, ...]}: replies for that path,
                              used in order, the last one again for every later request; a reply is
                              {"status": 200, "body": "text", "headers": [[name, value]], "delay": s,
                              "encoding": "gzip" | "deflate", "cut": n}; with "cut" the whole body's
                              Content-Length is sent, then only its first n bytes, then the close
  GET  /captured?path=/cap/x  JSON list of the captured requests of that path (all without path):
                              {"method", "path", "headers": [[name, value]], "body64", "time"}
  POST /reset                 forgets every capture and scripted reply
"""
import base64
import gzip
import http.server
import json
import os
import sys
import threading
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "render", "tests", "data"))
import make_test_pngs  # noqa: E402

GZIP_TEXT = ("The quick brown fox jumps over the lazy dog. " * 200).encode()
RANGE_DATA = bytes(range(256)) * 4

LOCK = threading.Lock()
CAPTURED = []  # every captured request, in arrival order
SCRIPTED = {}  # path -> list of replies still to give (the last one stays)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True  # headers and body go out in separate writes

    def log_message(self, *args):
        pass

    def reply(self, status, body, headers=(), length=True):
        # 1xx, 204 and 304 answers end at their headers (RFC 9110 6.4.1), as does any answer to
        # HEAD: a body after them would be read as the start of the connection's next answer.
        bodiless = 100 <= status < 200 or status in (204, 304) or self.command == "HEAD"
        if bodiless:
            body = b""
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if bodiless and (status < 200 or status == 204):
            pass  # these carry no Content-Length either
        elif length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        self.wfile.write(body)

    def capture(self, body):
        path = urllib.parse.urlsplit(self.path).path
        with LOCK:
            CAPTURED.append({"method": self.command, "path": self.path, "headers": list(self.headers.items()),
                             "body64": base64.b64encode(body).decode(), "time": time.monotonic(),
                             "route": path})
            replies = SCRIPTED.get(path)
            reply = None
            if replies:
                reply = replies[0] if len(replies) == 1 else replies.pop(0)
        if reply is None:
            self.reply(200, b"ok")
            return
        time.sleep(float(reply.get("delay", 0)))
        data = reply.get("body", "").encode()
        headers = [tuple(h) for h in reply.get("headers", [])]
        encoding = reply.get("encoding")
        if encoding == "gzip":
            data = gzip.compress(data)
            headers.append(("Content-Encoding", "gzip"))
        elif encoding == "deflate":
            data = zlib.compress(data)
            headers.append(("Content-Encoding", "deflate"))
        if "cut" in reply:
            self.send_response(int(reply.get("status", 200)))
            for name, value in headers:
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:int(reply["cut"])])
            self.wfile.flush()
            self.close_connection = True
            return
        self.reply(int(reply.get("status", 200)), data, headers)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        path = url.path
        if path.startswith("/cap/"):
            self.capture(b"")
        elif path == "/captured":
            with LOCK:
                found = [c for c in CAPTURED if "path" not in query or c["route"] == query["path"]]
                self.reply(200, json.dumps(found).encode(), [("Content-Type", "application/json")])
        elif path == "/hello":
            self.reply(200, b"hello, world", [("Content-Type", "text/plain"), ("X-Test-Header", "present")])
        elif path.startswith("/status/"):
            code = int(path[len("/status/"):])
            self.reply(code, b"status %d" % code)
        elif path == "/slow":
            time.sleep(float(query.get("seconds", "5")))
            self.reply(200, b"slow")
        elif path == "/gzip":
            if "gzip" in self.headers.get("Accept-Encoding", ""):
                self.reply(200, gzip.compress(GZIP_TEXT), [("Content-Encoding", "gzip")])
            else:
                self.reply(200, GZIP_TEXT, [("X-Not-Gzipped", "1")])
        elif path == "/range":
            self.send_range()
        elif path == "/big":
            self.reply(200, b"x" * int(query["bytes"]), length=query.get("length") == "1")
        elif path.startswith("/png/") and path[len("/png/"):] in make_test_pngs.IMAGES:
            data, _ = make_test_pngs.IMAGES[path[len("/png/"):]]()
            if "cut" in query:
                data = data[:int(query["cut"])]
            self.reply(200, data, [("Content-Type", "image/png")])
        elif path == "/redirect":
            self.reply(302, b"", [("Location", "/hello")])
        elif path == "/raw":
            self.close_connection = True
            self.wfile.write(query["status"].encode("latin-1") + b"\r\nContent-Length: 0\r\n\r\n")
        elif path == "/headers":
            lines = "".join("%s: %s\n" % (k, v) for k, v in self.headers.items())
            self.reply(200, lines.encode())
        else:
            self.reply(404, b"no such path")

    def send_range(self):
        spec = self.headers.get("Range")
        if not spec or not spec.startswith("bytes="):
            self.reply(200, RANGE_DATA)
            return
        first, _, last = spec[len("bytes="):].partition("-")
        first = int(first)
        last = int(last) if last else len(RANGE_DATA) - 1
        last = min(last, len(RANGE_DATA) - 1)
        if first > last:
            self.reply(416, b"", [("Content-Range", "bytes */%d" % len(RANGE_DATA))])
            return
        self.reply(206, RANGE_DATA[first:last + 1],
                   [("Content-Range", "bytes %d-%d/%d" % (first, last, len(RANGE_DATA)))])

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        path = urllib.parse.urlsplit(self.path).path
        if path.startswith("/cap/"):
            self.capture(body)
        elif path == "/script":
            order = json.loads(body)
            with LOCK:
                SCRIPTED[order["path"]] = list(order["replies"])
            self.reply(200, b"ok")
        elif path == "/reset":
            with LOCK:
                CAPTURED.clear()
                SCRIPTED.clear()
            self.reply(200, b"ok")
        elif path == "/echo":
            self.reply(200, body, [("X-Content-Type", self.headers.get("Content-Type", ""))])
        elif path == "/form":
            try:
                fields = urllib.parse.parse_qsl(body.decode("ascii"), keep_blank_values=True,
                                                strict_parsing=True)
            except (UnicodeDecodeError, ValueError) as error:
                self.reply(400, str(error).encode())
                return
            self.reply(200, "".join("%s=%s\n" % f for f in fields).encode())
        elif path == "/multipart":
            import email.parser
            import email.policy
            import hashlib
            message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                b"Content-Type: " + self.headers.get("Content-Type", "").encode("latin-1") + b"\r\n\r\n" + body)
            if not message.is_multipart():
                self.reply(400, b"not multipart")
                return
            lines = []
            for part in message.iter_parts():
                name = part.get_param("name", header="content-disposition")
                data = part.get_payload(decode=True) or b""
                if part.get_filename() is not None:
                    lines.append("%s file=%s type=%s sha256=%s" % (name, part.get_filename(), part.get_content_type(),
                                                                   hashlib.sha256(data).hexdigest()))
                else:
                    lines.append("%s=%s" % (name, data.decode("utf-8")))
            self.reply(200, "".join(line + "\n" for line in lines).encode())
        else:
            self.reply(404, b"no such path")


class Server(http.server.ThreadingHTTPServer):
    request_queue_size = 128  # many requests at once must not wait for SYN retries
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that hangs up early (a cancelled or timed-out request) is not an error here.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
