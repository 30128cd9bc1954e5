#!/usr/bin/env python3
"""tools/sim-cluster against a real Dask scheduler and two workers, each its own process on 127.0.0.1:
the merged lines are byte for byte those of one battle-sim process, run whole and again with one
worker killed in the middle of a chunk (its chunks run elsewhere, no line lost or doubled); a
failed chunk stops the run where one process stops; a local cluster gives the same lines; a wrong
command line is exit 2 before any cluster.

    sim_cluster_test.py BATTLE_SIM WORK_DIR

Every wait is bounded in real time, generously (a loaded machine is slow, not wrong)."""
import importlib.machinery
import importlib.util
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, "tools", "sim-cluster")
sim, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
os.makedirs(work, exist_ok=True)
os.environ.setdefault("GAMECLIENT_RUN_DIR", os.path.join(work, "run"))
RUN_LIMIT = 900  # seconds a run of the driver may take at most

# The interpreter that has dask.distributed, found as the driver finds it.
_loader = importlib.machinery.SourceFileLoader("sim_cluster", TOOL)
_spec = importlib.util.spec_from_loader("sim_cluster", _loader)
sim_cluster = importlib.util.module_from_spec(_spec)
_loader.exec_module(sim_cluster)
if importlib.util.find_spec("distributed") is None:
    python, tried = sim_cluster.dask_python()
    if python is None:
        sys.exit("no python3 here has dask.distributed (looked at %s): run tools/setup (python3-distributed)"
                 % ", ".join(tried))
    os.execv(python, [python, os.path.abspath(__file__)] + sys.argv[1:])
from distributed import Client  # noqa: E402  (only in the interpreter that has it)


def driver(*args, quiet=True):
    return subprocess.run([sys.executable, TOOL, *(["--quiet"] if quiet else []), *args], capture_output=True,
                          timeout=RUN_LIMIT, stdin=subprocess.DEVNULL)


def one_process(*args):
    p = subprocess.run([sim, *args], capture_output=True, timeout=RUN_LIMIT, stdin=subprocess.DEVNULL)
    assert p.returncode == 0, (args, p.returncode, p.stderr[-2000:])
    return p.stdout


def battle_lines(out):
    """The lines of a run without its closing total line, and that line read."""
    body, _, last = out.rstrip(b"\n").rpartition(b"\n")
    return body + b"\n", json.loads(last)


# A wrong command line: exit 2 with the fault named, nothing fought, no cluster started.
for args, text in [
        (["battle", "--seeds", "5:5"], "the range is empty"),
        (["battle", "--seeds", "9:3"], "the range is reversed"),
        (["battle", "--seeds", "1:x"], "'x' is not a seed"),
        (["battle", "--stage", "1"], "--seeds A:B is required"),
        (["battle", "--seeds", "1:5", "--seed", "2"], "--seeds takes the place of --seed and --runs"),
        (["battle", "--seeds", "1:5", "--chunk", "0"], "a chunk holds one seed at least"),
        (["duel", "--seeds", "1:5"], "the subcommand is one of battle, cutvx, action")]:
    p = driver(*args)
    assert p.returncode == 2 and p.stdout == b"" and text in p.stderr.decode(), (args, p.returncode, p.stderr)

# A stand-in battle-sim for the failure paths: a line a seed; seed 23 cannot start (exit 2), or
# with --stage 9 does not finish (its line is printed, exit 1 at the end).
fake = os.path.join(work, "fake-battle-sim")
with open(fake, "w") as f:
    f.write(r"""#!/bin/sh
for word in "$@"; do range=$word; done
first=${range%:*}; end=${range#*:}; code=0; s=$first
while [ "$s" -lt "$end" ]; do
  if [ "$s" -eq 23 ] && [ "$3" != 9 ]; then echo "battle-sim: battle of seed 23: it cannot start" >&2; exit 2; fi
  if [ "$s" -eq 23 ]; then code=1; fi
  echo "{\"seed\":$s}"; s=$((s + 1))
done
echo "{\"battles\":$((end - first)),\"battlesPerSecond\":1.0}"
exit $code
""")
os.chmod(fake, 0o755)
fake_lines = lambda a, b: b"".join(b'{"seed":%d}\n' % s for s in range(a, b))  # noqa: E731

processes = []


def start(name, *args):
    log = open(os.path.join(work, name + ".log"), "wb")
    p = subprocess.Popen([sys.executable, "-m", "dask", *args], stdout=log, stderr=subprocess.STDOUT,
                         stdin=subprocess.DEVNULL, cwd=work)
    processes.append(p)
    return p


def children_named(pid, name):
    """The processes whose parent is `pid` and whose command is `name`."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    stat = f.read()
            except OSError:
                continue
            comm = stat[stat.index("(") + 1:stat.rindex(")")]
            ppid = int(stat[stat.rindex(")") + 2:].split()[1])
            if ppid == pid and comm == name:
                found.append(int(entry))
    return found


def kill_mid_chunk(worker, run):
    """Kills the worker while it runs a chunk: stopped, it can hand back nothing, so a battle-sim
    child seen then is a chunk it has not delivered. The killed battle-sim pids."""
    deadline = time.monotonic() + RUN_LIMIT
    while time.monotonic() < deadline:
        assert run.poll() is None, "the run ended before a worker could be killed in a chunk"
        os.kill(worker.pid, signal.SIGSTOP)
        chunk = children_named(worker.pid, os.path.basename(sim)[:15])
        if chunk:
            os.kill(worker.pid, signal.SIGKILL)
            for pid in chunk:
                os.kill(pid, signal.SIGKILL)
            worker.wait(timeout=60)
            return chunk
        os.kill(worker.pid, signal.SIGCONT)
        time.sleep(0.02)
    raise AssertionError("no chunk seen on the worker in %d s" % RUN_LIMIT)


try:
    address_file = os.path.join(work, "scheduler.json")
    if os.path.exists(address_file):
        os.remove(address_file)
    # Idle and death time-outs end them should this test itself be killed.
    start("scheduler", "scheduler", "--host", "127.0.0.1", "--port", "0", "--no-dashboard",
          "--scheduler-file", address_file, "--idle-timeout", "900")
    deadline = time.monotonic() + 300
    while not os.path.exists(address_file):
        assert processes[0].poll() is None, "the scheduler ended: see scheduler.log"
        assert time.monotonic() < deadline, "no scheduler address in 300 s"
        time.sleep(0.1)
    time.sleep(0.2)  # the file is written whole before it is renamed into place, but be safe
    with open(address_file) as f:
        address = json.load(f)["address"]
    workers = [start("worker-%d" % n, "worker", "--scheduler-file", address_file, "--nthreads", "1", "--no-nanny",
                     "--host", "127.0.0.1", "--no-dashboard", "--name", "w%d" % n, "--death-timeout", "120",
                     "--local-directory", os.path.join(work, "w%d" % n)) for n in (1, 2)]
    with Client(address, timeout=300) as client:
        client.wait_for_workers(2, timeout=300)

    on_cluster = ["--scheduler", address]

    # Whole: 20 chunks over both workers, the progress line on standard error.
    reference = one_process("battle", "--stage", "1", "--seeds", "1:61")
    expected, _ = battle_lines(reference)
    p = driver(*on_cluster, "battle", "--stage", "1", "--seeds", "1:61", "--chunk", "3", "--sim", sim, quiet=False)
    assert p.returncode == 0, (p.returncode, p.stderr[-3000:])
    lines, total = battle_lines(p.stdout)
    assert lines == expected, "the merged lines differ from one process"
    assert list(total) == ["battles", "battlesPerSecond", "workers", "retried"], total
    assert total["battles"] == 60 and total["battlesPerSecond"] > 0, total
    assert total["workers"] == 2 and total["retried"] == 0, total
    progress = p.stderr.decode().strip().split("\n")[-1]
    assert re.search(r"20/20 chunks, 60/60 battles, [0-9.]+ battles/s$", progress), p.stderr[-2000:]

    # cutvx: no total line of its own, one run a seed.
    p = driver(*on_cluster, "cutvx", "--seeds", "1:4", "--chunk", "1", "--sim", sim)
    assert p.returncode == 0, (p.returncode, p.stderr[-3000:])
    lines, total = battle_lines(p.stdout)
    assert lines == one_process("cutvx", "--seeds", "1:4") and total["battles"] == 3, p.stdout

    # A chunk that cannot start stops the run after the lines before its failure, with its message
    # and exit code, as one process; a battle that does not finish is a line, and exit 1 at the end.
    for stage, code, lines_to in ((1, 2, 23), (9, 1, 41)):
        p = driver(*on_cluster, "battle", "--stage", str(stage), "--seeds", "1:41", "--chunk", "5", "--sim", fake)
        assert p.returncode == code, (stage, p.returncode, p.stderr)
        if code == 2:
            assert p.stdout == fake_lines(1, 23), p.stdout
            assert b"battle-sim: battle of seed 23: it cannot start" in p.stderr, p.stderr
        else:
            lines, total = battle_lines(p.stdout)
            assert lines == fake_lines(1, 41) and total["battles"] == 40, p.stdout

    # One worker killed in a chunk: its chunks run again on the other, the lines are the same.
    reference = one_process("battle", "--stage", "1", "--seeds", "1:121")
    expected, _ = battle_lines(reference)
    run = subprocess.Popen([sys.executable, TOOL, "--quiet", *on_cluster, "battle", "--stage", "1", "--seeds",
                            "1:121", "--chunk", "4", "--sim", sim], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           stdin=subprocess.DEVNULL, bufsize=0)
    watchdog = threading.Timer(RUN_LIMIT, run.kill)  # the reads below wait on the run alone
    watchdog.start()
    try:
        # Mid-run: once a sixth of the lines are out (read unbuffered: communicate reads on from the
        # descriptor, past anything a buffer took).
        head = b"".join(run.stdout.readline() for _ in range(20))
        kill_mid_chunk(workers[0], run)
        out, err = run.communicate(timeout=RUN_LIMIT)
        out = head + out
    finally:
        watchdog.cancel()
        if run.poll() is None:
            run.kill()
            run.wait()
    assert run.returncode == 0, (run.returncode, err[-3000:])
    lines, total = battle_lines(out)
    if lines != expected:
        with open(os.path.join(work, "killed-run.out"), "wb") as f:
            f.write(out)
        with open(os.path.join(work, "killed-run.err"), "wb") as f:
            f.write(err)
    assert lines == expected, "with a worker killed the merged lines differ from one process (killed-run.out)"
    assert total["battles"] == 120 and total["retried"] >= 1 and total["workers"] in (1, 2), total
    assert b"chunks" not in err, err[-2000:]
    killed = total

    # Without --scheduler: a local cluster of two worker processes.
    p = driver("--workers", "2", "battle", "--stage", "1", "--seeds", "1:21", "--sim", sim)
    assert p.returncode == 0, (p.returncode, p.stderr[-3000:])
    lines, total = battle_lines(p.stdout)
    assert lines == battle_lines(one_process("battle", "--stage", "1", "--seeds", "1:21"))[0], p.stdout
    assert total["battles"] == 20 and total["workers"] == 2, total
finally:
    for p in reversed(processes):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(timeout=30)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
print("sim-cluster ok; with a worker killed:", json.dumps(killed))
