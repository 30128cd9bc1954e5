"""Runs gameclient once against a demo server of its own: starts the server, runs the client with
`--content CONTENT --server BASE` and the given arguments in a fresh run folder under WORK, reads
the server's recorded state, and stops the server whatever happened.

    run, state = run_client(CLIENT, CONTENT, SERVER, WORK, ["--mode", "peakpvp"])
"""
import json
import os
import shutil
import subprocess
import sys
import urllib.request


def fresh_work(work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)


def run_client(client, content, server_script, work, args, run_dir="run", server_args=(), env=None, timeout=170,
               setup=None, expect_fail=False):
    server = subprocess.Popen([sys.executable, server_script, *server_args], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    try:
        first = server.stdout.readline()
        assert first.startswith("demo-server http="), first
        base = "http://" + first.split("http=")[1].split()[0]
        if setup:
            setup(base)  # test switches of the server, before the client starts
        run_env = dict(os.environ, GAMECLIENT_RUN_DIR=os.path.join(work, run_dir), **(env or {}))
        run = subprocess.run([client, "--content", content, "--server", base, *args], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=run_env, timeout=timeout)
        assert (run.returncode != 0) == expect_fail, (run.returncode, run.stdout[-3000:], run.stderr[-3000:])
        with urllib.request.urlopen(base + "/sim/state") as r:
            return run, json.load(r)
    finally:
        server.stdin.close()
        server.wait(timeout=10)
