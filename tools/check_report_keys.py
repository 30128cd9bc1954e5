#!/usr/bin/env python3
"""Checks the key order of battle-log reports (one JSON document a line, as the client hands them
to the host): every object's keys must appear in the order the report's reader expects, keys that
may be left out missing at most. Exit 0 when every document passes, 1 with one line per fault."""

import json
import sys

DOCUMENT = [
    "gameid", "gametype", "gameround", "gameround2", "pvpround", "superpvpbatch", "status", "roundwin",
    "isrevive", "mapid", "soldier", "soldier2", "hero", "hero2", "unitedHero", "unitedHero2", "opponent",
    "startwith", "endwith", "startwith2", "endwith2", "barracks", "killarray", "deatharray", "damagearray",
    "damagedarray", "isautomatic", "speed", "duration", "roundduration", "magic", "mapbuff", "mijiid",
    "diy01", "diy02", "diy03", "seed", "soldierskill", "soldierskill2", "survivaltime", "survivaltime2",
    "battleno", "nomduration", "nomroundduration", "equip", "equip2", "settlement", "isrevenge", "ce", "ce2",
    "ismark", "spchallenge", "difficulty", "wmfightbatch",
]
OPTIONAL = {"soldier", "soldier2", "startwith2", "endwith2", "barracks", "settlement", "wmfightbatch"}

RECORDS = {
    "soldier": ["soldier_id", "soldier_steps", "soldier_grade", "soldier_equipage_id", "soldier_equipage_lv"],
    "hero": ["id", "level", "quality", "star", "exp", "seat", "skin", "weapon_id", "weapon_level",
             "weapon_up_info", "hero_step", "rune_item_id", "equipmentId", "eqpLv", "campId", "aptitude",
             "showType", "artifactInfo"],
    "unitedHero": ["hero_id", "hero_level", "state", "layer", "career", "quality_id", "aptitude"],
    "equip": ["heroid", "equipid", "equiplv", "equipstar", "rune_item_id"],
    "startwith": ["id", "lv", "seat", "atk", "def", "hp", "buff", "cri", "defcri", "hit", "eva", "reduce"],
    "killarray": ["myseat", "seat"],
    "damagearray": ["myseat", "seat", "damage", "overflow", "hitno"],
    "damagedarray": ["seat", "myseat", "damage", "overflow", "hitno"],
    "magic": ["skill_id", "timestamp", "seat", "damage"],
    "mapbuff": ["team", "skill_id", "timestamp", "buffid", "seat"],
    "mijiid": ["effect_miji", "alternative_miji"],
    "soldierskill": ["id", "skillid", "cnt", "damage", "cure"],
    "survivaltime": ["seat", "survivaltime"],
}
for twin in ("soldier", "hero", "unitedHero", "equip", "startwith", "soldierskill", "survivaltime"):
    RECORDS[twin + "2"] = RECORDS[twin]
RECORDS["endwith"] = RECORDS["endwith2"] = RECORDS["startwith"]
RECORDS["deatharray"] = RECORDS["killarray"]
ARTIFACT = ["artifactId", "quality", "refinedLevel", "intensifyLv"]
PVP = ["useid1", "rank1", "noblelv1", "ce1", "pvplevel", "userid2", "rank2", "noblelv2", "ce2", "pvplevel2"]
BOARDS = {
    "total": ["board", "team", "roleid", "username", "noblelevel", "pvplevel", "totaldamage", "ce",
              "wushendamage", "herodamage", "soldierdamage", "killed", "id", "soldier_steps", "soldier_grade",
              "skinShowId", "campId", "teamNum", "streakBuffNum"],
    "hero": ["board", "team", "roleid", "totaldamage", "DPS", "totalkill", "id", "damage", "wushendamage",
             "cure", "damaged", "skinShowId", "campId"],
    "soldier": ["board", "team", "roleid", "totaldamage", "DPS", "totalkill", "id", "damage", "cure",
                "damaged"],
}
BOARD_OPTIONAL = {"teamNum", "streakBuffNum"}


def check(where, keys, expected, optional, faults):
    """The keys are the expected ones in order, optional ones missing at most."""
    wanted = [k for k in expected if k in keys or k not in optional]
    if keys != wanted:
        faults.append("%s: keys %s, expected %s" % (where, keys, wanted))


def check_document(n, pairs, faults):
    doc = dict(pairs)
    check("report %d" % n, [k for k, _ in pairs], DOCUMENT, OPTIONAL, faults)
    for key, spec in RECORDS.items():
        for i, entry in enumerate(doc.get(key) or []):
            where = "report %d %s[%d]" % (n, key, i)
            check(where, [k for k, _ in entry], spec, set(), faults)
            if key.startswith("hero"):
                check(where + ".artifactInfo", [k for k, _ in dict(entry)["artifactInfo"]], ARTIFACT, set(),
                      faults)
    if doc.get("spchallenge") is not None:
        check("report %d spchallenge" % n, [k for k, _ in doc["spchallenge"]], PVP, set(), faults)
    for i, board in enumerate(doc.get("settlement") or []):
        kind = dict(board).get("board")
        if kind not in BOARDS:
            faults.append("report %d settlement[%d]: unknown board %r" % (n, i, kind))
            continue
        check("report %d settlement[%d]" % (n, i), [k for k, _ in board], BOARDS[kind], BOARD_OPTIONAL, faults)


def main(paths):
    faults = []
    count = 0
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if not line.strip():
                    continue
                count += 1
                # Pairs in document order: objects become lists of (key, value) pairs.
                check_document(count, json.loads(line, object_pairs_hook=list), faults)
    for fault in faults:
        print(fault)
    if count == 0:
        print("no report found")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
