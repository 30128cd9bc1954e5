#!/usr/bin/env python3
"""Runs the demo tower defence and reads its "td sync:" line with Python's json, keeping every
object's members in the order written (object_pairs_hook): the sync text's members, each tower's,
each token's and each fight record's must stand in the order the server and the scripts read, and
every number but the fight records' floats must be an int32.
    check_td_sync.py <gameclient> <gameclient arguments...>
"""
import json
import subprocess
import sys

TOP = ["towers", "sp_tokens", "fightlog"]
TOWER = ["index", "cardId", "heroId", "heroStar", "hp", "morale", "tomb"]
TOKEN = ["tkId", "tkLevel", "tkSuperposition"]
RECORD = ["Data", "EntityId", "Degree", "QualityLv", "CampId", "SkinShowId", "ShowType"]
DATA = ["Damage", "WuShenDamage", "Treatment", "TakeDamage", "InvulnerDamage", "FullTreatment"]

failures = []


def pairs(items):
    return list(items)  # keeps the order and any repeated member


def check(what, got, expected):
    names = [k for k, _ in got]
    if names != expected:
        failures.append("%s: members %s, expected %s" % (what, names, expected))
    return dict(got)


def int32(what, v):
    if type(v) is not int or not -2 ** 31 <= v < 2 ** 31:
        failures.append("%s: %r is not an int32" % (what, v))


def main():
    run = subprocess.run(sys.argv[1:], capture_output=True, text=True, timeout=600)
    lines = [l for l in run.stdout.splitlines() if l.startswith("td sync: ")]
    if run.returncode != 0 or len(lines) != 1:
        print("expected one 'td sync:' line from a run that ends well (exit %d)" % run.returncode)
        print(run.stdout[-4000:], run.stderr[-4000:])
        return 1
    sync = check("sync text", json.loads(lines[0][len("td sync: "):], object_pairs_hook=pairs), TOP)
    if not sync.get("towers"):
        failures.append("the demo board has no towers")
    for i, t in enumerate(sync.get("towers", [])):
        tower = check("towers[%d]" % i, t, TOWER)
        for k, v in tower.items():
            if k != "cardId":
                int32("towers[%d].%s" % (i, k), v)
        if type(tower.get("cardId")) is not str:
            failures.append("towers[%d].cardId is not a string" % i)
    for i, point in enumerate(sync.get("sp_tokens", [])):
        for j, t in enumerate(point):
            for k, v in check("sp_tokens[%d][%d]" % (i, j), t, TOKEN).items():
                int32("sp_tokens[%d][%d].%s" % (i, j, k), v)
    log = check("fightlog", sync.get("fightlog", []), [k for k, _ in sync.get("fightlog", [])])
    if not log:
        failures.append("the fight log is empty")
    for name, text in log.items():
        int32("fightlog name", int(name))
        record = check("fightlog[%s]" % name, json.loads(text, object_pairs_hook=pairs), RECORD)
        check("fightlog[%s].Data" % name, record.get("Data", []), DATA)
        for k in RECORD[1:]:
            int32("fightlog[%s].%s" % (name, k), record.get(k))
    for f in failures:
        print(f)
    print("td sync: %d towers, %d points, %d fight records: %s" %
          (len(sync.get("towers", [])), len(sync.get("sp_tokens", [])), len(log), "FAIL" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
