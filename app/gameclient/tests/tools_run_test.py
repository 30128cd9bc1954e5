#!/usr/bin/env python3
"""tools/run, the README's command, with its demo server: it exits 0, its last line is the battle's,
the summary before it has every stage ok and no unexpected error line, and every "[error]" or
"[critical]" line it prints is one of the game's traces listed in docs/main-job.md. Then
`tools/run --quiet` prints the summary and the battle's line alone.

    tools_run_test.py SOURCE_DIR BUILD_DIR WORK_DIR
"""
import os
import re
import shutil
import subprocess
import sys

SOURCE, BUILD, WORK = sys.argv[1:4]
STAGES = ["tables", "boot", "windows", "guide", "map", "battle", "camera", "wall build", "fog", "map entry",
          "city", "snapshot"]


def documented_traces():
    """The trace table of docs/main-job.md as patterns: "<n>" a number, "<...>" anything."""
    with open(os.path.join(SOURCE, "docs", "main-job.md"), encoding="utf-8") as f:
        page = f.read()
    table = page[page.index("| line | what it means |"):].split("\n")[2:]
    patterns = []
    for row in table:
        if not row.startswith("| `"):
            break
        line = row[3:row.index("`", 3)]
        pattern = re.escape(line).replace(re.escape("<n>"), r"\d+").replace(re.escape("<...>"), ".*")
        patterns.append(re.compile(pattern + "$"))
    assert len(patterns) > 10, patterns
    return patterns


def run(*args):
    env = dict(os.environ, RW_RUN_NO_BUILD="1", RW_RUN_BUILD_DIR=BUILD, GAMECLIENT_RUN_DIR=WORK)
    env.pop("RW_SETTINGS", None)
    return subprocess.run([os.path.join(SOURCE, "tools", "run"), *args], cwd=SOURCE, env=env,
                          capture_output=True, text=True, timeout=600)


def summary_of(lines):
    start = lines.index("summary:")
    rows = {}
    for line in lines[start + 1:]:
        m = re.match(r"^  (\S+(?: \S+)?)\s{2,}(ok|failed|-)\s+(.*)$", line)
        if not m:
            break
        rows[m.group(1)] = (m.group(2), m.group(3))
    return start, rows


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
traces = documented_traces()

plain = run()
out = plain.stdout.splitlines()
assert plain.returncode == 0, (plain.returncode, plain.stdout[-3000:], plain.stderr[-3000:])
assert out[-1].startswith("battle: ") and " result=EndWin " in out[-1], out[-3:]
start, rows = summary_of(out)
assert list(rows) == STAGES + ["log"], rows
for stage in STAGES:
    assert rows[stage][0] == "ok", (stage, rows[stage])
log_state, log_figure = rows["log"]
m = re.match(r"^(\d+) traces, (\d+) unexpected$", log_figure)
assert log_state == "ok" and m and int(m.group(1)) > 0 and m.group(2) == "0", rows["log"]
# The summary's lines end just before the battle's.
assert start + len(rows) + 1 == len(out) - 1, out[start:]

for line in plain.stdout.splitlines() + plain.stderr.splitlines():
    found = re.search(r"\[(error|critical)\] (.*)$", line)
    if found:
        assert found.group(1) == "error" and any(p.match(found.group(2)) for p in traces), line

quiet = run("--quiet")
assert quiet.returncode == 0, (quiet.returncode, quiet.stdout[-3000:], quiet.stderr[-3000:])
lines = quiet.stdout.splitlines()
assert lines[0] == "summary:" and lines[-1].startswith("battle: "), lines
assert len(lines) == len(rows) + 2, lines
assert quiet.stderr == "", quiet.stderr[-3000:]
print("tools/run: clean,", rows["log"][1])
