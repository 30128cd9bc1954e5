#!/usr/bin/env python3
"""Compares two folders of battle-log reports (report-1.json, report-2.json, ...) written by runs of
one seed: the documents must be equal but for battle ids, timestamps and durations, which follow
the wall clock, and the battle number, whose first part counts the day's battles of the stored
preferences. Exit 0 when they are, 1 naming the first difference."""

import json
import os
import sys

# Keys whose values come from the wall clock, at any depth.
CLOCK_KEYS = {"gameid", "superpvpbatch", "duration", "roundduration", "nomduration", "nomroundduration",
              "timestamp", "survivaltime", "survivaltime2", "battleno"}


def strip(value):
    if isinstance(value, dict):
        return {k: strip(v) for k, v in value.items() if k not in CLOCK_KEYS}
    if isinstance(value, list):
        return [strip(v) for v in value]
    return value


def reports(folder):
    names = sorted((n for n in os.listdir(folder) if n.startswith("report-") and n.endswith(".json")),
                   key=lambda n: int(n[len("report-"):-len(".json")]))
    return [(n, strip(json.load(open(os.path.join(folder, n), encoding="utf-8")))) for n in names]


def main(a, b):
    left, right = reports(a), reports(b)
    if len(left) != len(right):
        print("%d reports against %d" % (len(left), len(right)))
        return 1
    for (name, x), (_, y) in zip(left, right):
        if x != y:
            for key in x:
                if x.get(key) != y.get(key):
                    print("%s differs at %r: %s against %s" % (name, key, x.get(key), y.get(key)))
                    break
            else:
                print("%s differs" % name)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
