#!/usr/bin/env python3
"""gameclient --server with resource.mode=updatableWhilePlaying runs the boot chain from the launch
to the main procedure: preload config, app update, version check, the zip update (its pack brings
one file of group "Base"), version-list update, resource check and the resource update of group
"Base" (its files fetched from the demo server's update
route into the run's read-write folder, progress lines on the bar), the login procedures, the
world-map login (the demo's "SeverConnet" sets the flag), the waiting state, the wait for the
other groups and the template preload, then "boot: main after <n> ms". A second run in the same
folder finds everything current: only the version file is asked for. The battle after the boot
depends on the frames the boot took (a slower download moves it too), so the battles of the second
and a third run, which take the same path, are the same.

    boot_main_test.py GAMECLIENT CONTENT DEMO_SERVER WORK_DIR UPDATE_DIR

UPDATE_DIR is this build's copy of demo/server/update with its version list.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from demo_server_run import fresh_work, run_client  # noqa: E402

CLIENT, CONTENT, SERVER, WORK, UPDATE = sys.argv[1:6]
fresh_work(WORK)
ARGS = ["--set", "demo.privacyConsent=accept", "--set", "resource.mode=updatableWhilePlaying"]

CHAIN = ["Launch", "Splash", "PrivacyPolicy", "PreloadConfig", "UpdateApp", "CheckVersion", "UpdateZip", "UpdateVersion",
         "CheckResources", "UpdateResource", "PreloadPart1_Login", "PreloadBeforeLogin", "Login", "Preload",
         "WorldMapLogin", "WaitState", "WaitDownLoad", "WaitResourcePreLoad", "Main"]


def changes(run):
    return [l[len("boot: "):] for l in run.stdout.splitlines() if l.startswith("boot: ") and " -> " in l]


def expected(chain):
    names = ["start"] + ["Vornis.Procedure" + n for n in chain]
    return ["%s -> %s" % pair for pair in zip(names, names[1:])]


first, state = run_client(CLIENT, CONTENT, SERVER, WORK, ARGS, server_args=["--update", UPDATE])
assert changes(first) == expected(CHAIN), changes(first)
paths = [r["path"] for r in state["update"]["requests"]]
assert paths[:4] == ["/update/version.json", "/update/packs/0_to_2.json", "/update/packs/0_to_2/update.zip",
                     "/update/GafrexVersion.dat"], paths
# Group Base before the login, the other groups during the wait after the world-map login.
assert sorted(paths[4:6]) == ["/update/base/boot.txt", "/update/base/tips.txt"], paths
assert sorted(paths[6:]) == ["/update/later/extra.txt", "/update/model/hero.txt", "/update/ui/windows.json"], paths
rw = os.path.join(WORK, "run", "persistent")
for name in ["GafrexVersion.dat", "GafrexReadWrite.dat", "base/boot.txt", "base/tips.txt"]:
    assert os.path.isfile(os.path.join(rw, name)), name
assert os.path.isfile(os.path.join(rw, "ui", "windows.json")), "the other groups after the login"
with open(os.path.join(CONTENT, "server", "update", "base", "boot.txt"), "rb") as f:
    with open(os.path.join(rw, "base", "boot.txt"), "rb") as g:
        assert f.read() == g.read()
loading = [l[len("loading: "):] for l in first.stdout.splitlines() if l.startswith("loading: ")]
updating = [l for l in loading if l.startswith("正在更新...")]
assert updating and updating[-1].startswith("正在更新...74B/74B"), loading
assert "update: group Base 3/3 ready, 75 bytes" in first.stdout.splitlines(), first.stdout[-2000:]
assert first.stdout.splitlines()[-1].startswith("battle: "), first.stdout[-500:]
mains = [l for l in first.stdout.splitlines() if l.startswith("boot: main after ")]
assert len(mains) == 1 and mains[0].endswith(" ms"), mains
lines = first.stdout.splitlines()
assert lines.index(mains[0]) > lines.index("boot: Vornis.ProcedureWaitResourcePreLoad -> Vornis.ProcedureMain")

second, state = run_client(CLIENT, CONTENT, SERVER, WORK, ARGS, server_args=["--update", UPDATE])
assert changes(second) == expected([n for n in CHAIN if n != "UpdateVersion"]), changes(second)
assert [r["path"] for r in state["update"]["requests"]] == ["/update/version.json"], state["update"]
third, state = run_client(CLIENT, CONTENT, SERVER, WORK, ARGS, server_args=["--update", UPDATE])
assert changes(third) == changes(second), changes(third)
digest = [l.split("digest=")[1].split()[0] for l in (second.stdout.splitlines()[-1], third.stdout.splitlines()[-1])]
assert digest[0] == digest[1], digest
print("boot main ok: %d changes, %d downloads, then none" % (len(changes(first)), len(paths) - 1))
