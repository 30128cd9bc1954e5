#!/usr/bin/env python3
"""gameclient --server with resource.mode=updatableWhilePlaying runs the update path of the boot
chain: preload config, app update, version check, version-list update, resource check and the
resource update of group "Base" (its files fetched from the demo server's update route into the
run's read-write folder, progress lines on the bar), then the login procedures. A second run in
the same folder finds everything current: only the version file is asked for. The battle after
both boot runs is the same.

    boot_update_test.py GAMECLIENT CONTENT DEMO_SERVER WORK_DIR UPDATE_DIR

UPDATE_DIR is this build's copy of demo/server/update with its version list.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from demo_server_run import fresh_work, run_client  # noqa: E402

CLIENT, CONTENT, SERVER, WORK, UPDATE = sys.argv[1:6]
fresh_work(WORK)
ARGS = ["--set", "demo.privacyConsent=accept", "--set", "resource.mode=updatableWhilePlaying"]

CHAIN = ["Launch", "Splash", "PrivacyPolicy", "PreloadConfig", "UpdateApp", "CheckVersion", "UpdateVersion",
         "CheckResources", "UpdateResource", "PreloadPart1_Login", "PreloadBeforeLogin", "Login", "Preload"]


def changes(run):
    return [l[len("boot: "):] for l in run.stdout.splitlines() if l.startswith("boot: ")]


def expected(chain):
    names = ["start"] + ["Vornis.Procedure" + n for n in chain]
    return ["%s -> %s" % pair for pair in zip(names, names[1:])]


first, state = run_client(CLIENT, CONTENT, SERVER, WORK, ARGS, server_args=["--update", UPDATE])
assert changes(first) == expected(CHAIN), changes(first)
paths = [r["path"] for r in state["update"]["requests"]]
assert paths[:2] == ["/update/version.json", "/update/GafrexVersion.dat"], paths
assert sorted(paths[2:]) == ["/update/base/boot.txt", "/update/base/tips.txt"], paths
rw = os.path.join(WORK, "run", "persistent")
for name in ["GafrexVersion.dat", "GafrexReadWrite.dat", "base/boot.txt", "base/tips.txt"]:
    assert os.path.isfile(os.path.join(rw, name)), name
assert not os.path.exists(os.path.join(rw, "ui")), "only group Base before the login"
with open(os.path.join(CONTENT, "server", "update", "base", "boot.txt"), "rb") as f:
    with open(os.path.join(rw, "base", "boot.txt"), "rb") as g:
        assert f.read() == g.read()
loading = [l[len("loading: "):] for l in first.stdout.splitlines() if l.startswith("loading: ")]
updating = [l for l in loading if l.startswith("正在更新...")]
assert updating and updating[-1].startswith("正在更新...74B/74B"), loading
assert "update: group Base 2/2 ready, 74 bytes" in first.stdout.splitlines(), first.stdout[-2000:]
assert first.stdout.splitlines()[-1].startswith("battle: "), first.stdout[-500:]

second, state = run_client(CLIENT, CONTENT, SERVER, WORK, ARGS, server_args=["--update", UPDATE])
assert changes(second) == expected([n for n in CHAIN if n != "UpdateVersion"]), changes(second)
assert [r["path"] for r in state["update"]["requests"]] == ["/update/version.json"], state["update"]
digest = [l.split("digest=")[1].split()[0] for l in (first.stdout.splitlines()[-1], second.stdout.splitlines()[-1])]
assert digest[0] == digest[1], digest
print("boot update ok: %d changes, %d downloads, then none" % (len(changes(first)), len(paths) - 1))
