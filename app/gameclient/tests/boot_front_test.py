#!/usr/bin/env python3
"""gameclient --server against the demo server runs the boot chain before the demo battle: the
procedure changes and the loading-bar lines in chain order, the address list fetched, the
consent's cloud-control "popup" request with its body as the service reads it (a JSON text under
"param", keys in order), the host told of the launch and the consent, and the battle line last.

    boot_front_test.py GAMECLIENT CONTENT DEMO_SERVER WORK_DIR
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from demo_server_run import fresh_work, run_client  # noqa: E402

CLIENT, CONTENT, SERVER, WORK = sys.argv[1:5]
fresh_work(WORK)
run, state = run_client(CLIENT, CONTENT, SERVER, WORK,
                        ["--set", "demo.privacyConsent=accept", "--set", "resource.editorMode=true"])
boot = state["boot"]["requests"]

lines = run.stdout.splitlines()
changes = [l for l in lines if l.startswith("boot: ") and " -> " in l]
expected = ["start -> Vornis.ProcedureLaunch",
            "Vornis.ProcedureLaunch -> Vornis.ProcedureSplash",
            "Vornis.ProcedureSplash -> Vornis.ProcedurePrivacyPolicy",
            "Vornis.ProcedurePrivacyPolicy -> Vornis.ProcedurePreloadPart1_Login",
            "Vornis.ProcedurePreloadPart1_Login -> Vornis.ProcedurePreloadBeforeLogin",
            "Vornis.ProcedurePreloadBeforeLogin -> Vornis.ProcedureLogin",
            "Vornis.ProcedureLogin -> Vornis.ProcedurePreload",
            "Vornis.ProcedurePreload -> Vornis.ProcedureWorldMapLogin",
            "Vornis.ProcedureWorldMapLogin -> Vornis.ProcedureWaitResourcePreLoad",
            "Vornis.ProcedureWaitResourcePreLoad -> Vornis.ProcedureMain"]
assert changes == ["boot: " + e for e in expected], changes

loading = [l[len("loading: "):] for l in lines if l.startswith("loading: ")]
# The chain's lines first; the battle's loads (tables, scenes) move the same bar afterwards.
assert loading[:7] == ["开始启动...1%", "读取系统配置(加载不消耗流量)...2%", "读取系统配置完成(加载不消耗流量)...3%",
                   "获取服务器地址...4%", "获取服务器地址完成...2%", "初始化系统环境...3%", "初始化系统环境完成...10%"], loading
assert loading[-1].endswith("100%"), loading
# Each loading line comes after the change that wrote it: the launch's two before the splash.
order = [l for l in lines if l.startswith(("boot: ", "loading: "))]
assert any(l.startswith("boot: main after ") and l.endswith(" ms") for l in lines), lines[-20:]
assert order.index("boot: Vornis.ProcedureLaunch -> Vornis.ProcedureSplash") == 4, order
assert lines[-1].startswith("battle: ") and "result=EndWin" in lines[-1], lines[-3:]

paths = [r["path"] for r in boot]
assert paths.count("/boot/serverlist.json") == 1, paths
# The published backgrounds: the list once, each image fetched into the run's download folder.
assert paths.count("/boot/loadingbg/list.json") == 1, paths
for name in ["spring.png", "autumn.png"]:
    assert paths.count("/boot/loadingbg/" + name) == 1, paths
    saved = [os.path.join(d, name) for d, _, files in os.walk(os.path.join(WORK, "run")) if name in files]
    assert len(saved) == 1 and os.path.basename(os.path.dirname(saved[0])) == "download", saved
popups = [r for r in boot if r["path"] == "/boot/cloudCtrl/popup"]
assert len(popups) == 1, paths
assert popups[0]["method"] == "POST", popups[0]
body = json.loads(popups[0]["body"], object_pairs_hook=list)
assert [k for k, _ in body] == ["param", "apptypeid"], body
assert dict(body)["apptypeid"] == "100059", body
param = json.loads(dict(body)["param"], object_pairs_hook=list)
assert [k for k, _ in param] == ["apptypeid", "accid", "resver", "packtype"], param
assert dict(param)["apptypeid"] == "100059" and dict(param)["packtype"] == "full", param
assert isinstance(dict(param)["resver"], str), param

# The host heard the consent steps before the login turned the engine's log off.
err = run.stderr
for call in ["showPolicy", "requestServer", "PermissionGrant", "requestPermission"]:
    assert ("VexaBridgingJava." + call) in err, call
assert err.count("VexaBridgingJava.QyEventStatistics") >= 6, err.count("VexaBridgingJava.QyEventStatistics")
assert "audio: Other play 500001 click" in err
print("boot front ok: %d changes, %d loading lines, %d boot requests" % (len(changes), len(loading), len(boot)))
