#!/usr/bin/env python3
"""Writes the compile cost of each source, which the jumbo grouping reads.

    jumbo_costs.py STATS [STATS...] [--out cmake/jumbo_costs.tsv] [--merge]

STATS are files of tools/compile_stats.py from builds with RW_JUMBO_BUILD=OFF (one unit a
source). Objects ccache served are skipped: their figures are the cache's, not the compiler's
(build with CCACHE_DISABLE=1 to measure every source). Each line of the output is `<source path from the checkout>\t<CPU deciseconds>\t<peak
MiB>`, sorted by path; a source compiled in several builds keeps its last figures. cmake/rw.cmake
(rw_jumbo) groups a target's sources into units by these figures; a source the table does not
know is estimated from its size. With --merge the table keeps its rows for sources the stats do
not have (a build of the new files only refreshes the table); rows of deleted sources go.
"""
import argparse
import re
import sys
from pathlib import Path

OBJECT = re.compile(r"^(?P<dir>.*?)/CMakeFiles/[^/]+\.dir/(?P<src>.+\.cpp)\.o$")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("stats", nargs="+")
    parser.add_argument("--out", default=None)
    parser.add_argument("--merge", action="store_true", help="keep the table's other rows")
    args = parser.parse_args()
    root = Path(__file__).resolve().parent.parent
    out = Path(args.out) if args.out else root / "cmake" / "jumbo_costs.tsv"

    costs = {}
    if args.merge and out.exists():
        for line in out.read_text().splitlines():
            source, decis, mib = line.split("\t")
            if (root / source).exists():
                costs[source] = (int(decis), int(mib))
    cached = 0
    for stats in args.stats:
        for line in Path(stats).read_text().splitlines():
            fields = line.split("\t")
            if len(fields) < 4 or "killed" in line:
                continue
            if "cache hit" in fields[4:]:
                cached += 1
                continue
            match = OBJECT.match(fields[2])
            if not match:
                continue
            source = f"{match['dir']}/{match['src']}" if match["dir"] else match["src"]
            # Objects of a module folder (platform/CMakeFiles/platform_core.dir/core/x.cpp.o)
            # name their source below the folder already.
            if not (root / source).exists():
                continue
            costs[source] = (round(float(fields[3]) * 10), int(fields[0]) // 1024)
    if cached:
        print(f"jumbo_costs.py: {cached} objects from the compiler cache skipped", file=sys.stderr)
    if not costs:
        print("jumbo_costs.py: no stand-alone compiles in", " ".join(args.stats), file=sys.stderr)
        return 1
    with out.open("w") as f:
        for source in sorted(costs):
            decis, mib = costs[source]
            f.write(f"{source}\t{decis}\t{mib}\n")
    print(f"jumbo_costs.py: {len(costs)} sources written to {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
