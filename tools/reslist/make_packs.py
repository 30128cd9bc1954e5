#!/usr/bin/env python3
"""Builds the demo's update packs with Python's zipfile and writes their pack list.

    make_packs.py --update UPDATE_DIR --source demo/update --from 0 --to 2

UPDATE_DIR is the demo server's update folder with its version list ("GafrexVersion.dat", which
already lists the files of --source). The pack "packs/<from>_to_<to>/update.zip" holds every file of
--source under its own path, the version list gzipped as "GafrexVersion.dat" and as it is as
"GafrexList.dat"; the pack list "packs/<from>_to_<to>.json" names it with its "size" and "sha256".
Entries are written in name order with a fixed time, so a build gives the same bytes each time.
"""
import argparse
import gzip
import hashlib
import json
import os
import zipfile

STAMP = (2020, 1, 1, 0, 0, 0)


def add(archive, name, data):
    info = zipfile.ZipInfo(name, STAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    archive.writestr(info, data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--update", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--from", dest="from_version", type=int, required=True)
    parser.add_argument("--to", dest="to_version", type=int, required=True)
    args = parser.parse_args()
    pair = "%d_to_%d" % (args.from_version, args.to_version)
    packs = os.path.join(args.update, "packs")
    os.makedirs(os.path.join(packs, pair), exist_ok=True)
    names = []
    for folder, _, files in os.walk(args.source):
        for f in files:
            names.append(os.path.relpath(os.path.join(folder, f), args.source).replace(os.sep, "/"))
    with open(os.path.join(args.update, "GafrexVersion.dat"), "rb") as f:
        version_list = f.read()
    pack = os.path.join(packs, pair, "update.zip")
    with zipfile.ZipFile(pack, "w") as archive:
        for name in sorted(names):
            with open(os.path.join(args.source, name), "rb") as f:
                add(archive, name, f.read())
        add(archive, "GafrexVersion.dat", gzip.compress(version_list, mtime=0))
        add(archive, "GafrexList.dat", version_list)
    with open(pack, "rb") as f:
        data = f.read()
    listing = [{"filename": pair + "/update.zip", "size": len(data), "sha256": hashlib.sha256(data).hexdigest()}]
    with open(os.path.join(packs, pair + ".json"), "w") as f:
        json.dump(listing, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
