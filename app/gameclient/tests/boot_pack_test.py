#!/usr/bin/env python3
"""The zip update of the main job: gameclient --server (resource.mode=updatableWhilePlaying) finds
the demo's update pack from resource version 0 to 2 (built by the build with Python's zipfile,
listed with its "size" and "sha256"), downloads it into "RwDownload/", checks and extracts it
("loading: 正在更新..." and "loading: 正在解压缩文件..." lines) and applies it: the entry prints
"[entry] update 2 applied" from the mark the pack brought. The flag, the marker and the files are
in the read-write folder, nothing of the pack is left. A second run skips the pack (and still runs
with what it brought). A run whose pack transfer is cut resumes it with a range request. A run whose
pack list a hostile server spoils gives up with a line naming the step and why.

    boot_pack_test.py GAMECLIENT CONTENT DEMO_SERVER WORK_DIR UPDATE_DIR
"""
import json
import os
import sys
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from demo_server_run import fresh_work, run_client  # noqa: E402

CLIENT, CONTENT, SERVER, WORK, UPDATE = sys.argv[1:6]
ARGS = ["--set", "demo.privacyConsent=accept", "--set", "resource.mode=updatableWhilePlaying"]
PACK = "/update/packs/0_to_2/update.zip"


def lines(run):
    return run.stdout.splitlines()


def zip_section(run):
    out = lines(run)
    start = out.index("boot: Vornis.ProcedureCheckVersion -> Vornis.ProcedureUpdateZip")
    end = next(i for i in range(start + 1, len(out)) if out[i].startswith("boot: Vornis.ProcedureUpdateZip -> "))
    return out[start:end + 1]


def rw(run_dir, *parts):
    return os.path.join(WORK, run_dir, "persistent", *parts)


def check_applied(run_dir):
    with open(rw(run_dir, "Assets", "Configs", "UpdateMark.txt")) as f:
        assert f.read() == "2"
    with open(rw(run_dir, "resource_version_1_0_0")) as f:
        assert f.read() == "2", "the marker holds the target version"
    with open(rw(run_dir, "RwDownload", "0_to_2", "update.zip.flag"), "rb") as f:
        assert f.read() == b"\0"
    for left in ["update.zip", "update.zip.temp", "update.zip.stage"]:
        assert not os.path.exists(rw(run_dir, "RwDownload", "0_to_2", left)), left
    assert os.path.isfile(rw(run_dir, "GafrexVersionZip.dat"))


fresh_work(WORK)
first, state = run_client(CLIENT, CONTENT, SERVER, WORK, ARGS, server_args=["--update", UPDATE])
section = zip_section(first)
assert any(l.startswith("loading: 正在更新...") for l in section), section
assert any(l.startswith("loading: 正在解压缩文件...3/3") for l in section), section
assert section[-1] == "boot: Vornis.ProcedureUpdateZip -> Vornis.ProcedureUpdateVersion", section
assert "[entry] update 2 applied" in lines(first), first.stdout[-3000:]
paths = [r["path"] for r in state["update"]["requests"]]
assert paths[1:3] == ["/update/packs/0_to_2.json", PACK], paths
check_applied("run")
with open(os.path.join(UPDATE, "packs", "0_to_2.json")) as f:
    listed = json.load(f)[0]
assert listed["size"] == os.path.getsize(os.path.join(UPDATE, "packs", "0_to_2", "update.zip")), listed

second, state = run_client(CLIENT, CONTENT, SERVER, WORK, ARGS, server_args=["--update", UPDATE])
assert [r["path"] for r in state["update"]["requests"]] == ["/update/version.json"], state["update"]
skipped = zip_section(second)
assert skipped[-1] == "boot: Vornis.ProcedureUpdateZip -> Vornis.ProcedureCheckResources", skipped
assert not any("正在" in l for l in skipped), skipped
assert "[entry] update 2 applied" in lines(second), "what the pack brought is still read"


def cut_once(base):
    body = json.dumps({"path": PACK, "cut": 600, "count": 1}).encode()
    urllib.request.urlopen(urllib.request.Request(base + "/sim/update/switch", body, method="POST")).read()


cut, state = run_client(CLIENT, CONTENT, SERVER, WORK, ARGS, run_dir="cut", server_args=["--update", UPDATE],
                        setup=cut_once)
ranges = [r["range"] for r in state["update"]["requests"] if r["path"] == PACK]
assert ranges == ["", "bytes=600-"], ranges
check_applied("cut")
assert "[entry] update 2 applied" in lines(cut)


def spoil_list(base):
    body = json.dumps({"path": "/update/packs/0_to_2.json",
                       "replies": [{"body": json.dumps([{"filename": "0_to_2/update.zip.flag", "size": 1}])}]})
    urllib.request.urlopen(urllib.request.Request(base + "/sim/boot/script", body.encode(), method="POST")).read()


spoiled, state = run_client(CLIENT, CONTENT, SERVER, WORK, ARGS + ["--set", "boot.chainSeconds=5"], run_dir="spoiled",
                            server_args=["--update", UPDATE], setup=spoil_list, expect_fail=True)
stopped = [l for l in spoiled.stderr.splitlines() if "the boot chain stopped in" in l]
assert stopped == ["gameclient: the boot chain stopped in Vornis.ProcedureUpdateZip: ZipDownload failed: pack list "
                   "element 0: the name \"0_to_2/update.zip.flag\" is not a pack name"], spoiled.stderr[-3000:]
assert not os.path.exists(rw("spoiled", "resource_version_1_0_0")), "nothing applied"
print("boot pack ok: %d pack lines, resumed from 600" % len(section))
