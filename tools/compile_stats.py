#!/usr/bin/env python3
"""Compiler launcher that records what each compile cost.

Run by tools/compile_launch (every build's compiler launcher) while the environment variable
RW_COMPILE_STATS names a file:

    compile_stats.py <stats file> [next launcher...] <compiler> <args...>

Runs the rest of the command line (ccache, then the compiler) and appends one line to the stats
file: peak resident memory of the compile in KiB, wall seconds, the object it wrote and the CPU
seconds (user and system) of the compile and its launchers. The exit
status, standard output and standard error are the compiler's own. A compile killed by a signal
is recorded with the signal, so a build that ran out of memory names the unit; an object ccache
served from its cache is marked "cache hit" (its figures are ccache's, not the compiler's).
"""
import os
import resource
import subprocess
import sys
import tempfile
import time


def main() -> int:
    if len(sys.argv) < 3:
        print("compile_stats.py: usage: compile_stats.py STATS COMMAND...", file=sys.stderr)
        return 2
    stats, command = sys.argv[1], sys.argv[2:]
    output = "?"
    for i, arg in enumerate(command):
        if arg == "-o" and i + 1 < len(command):
            output = command[i + 1]
    # ccache writes what it did with this compile to its stats log: a hit costs ccache's time only.
    with tempfile.NamedTemporaryFile(prefix="compile_stats_", suffix=".log") as log:
        env = dict(os.environ, CCACHE_STATSLOG=log.name)
        start = time.monotonic()
        status = subprocess.call(command, env=env)
        seconds = time.monotonic() - start
        with open(log.name, errors="replace") as events:
            cached = any(event.strip().endswith("cache_hit") for event in events)
    # The largest waited-for descendant: the compiler itself (ccache waits for it).
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = usage.ru_utime + usage.ru_stime
    note = f"\tkilled by signal {-status}" if status < 0 else "\tcache hit" if cached else ""
    line = f"{usage.ru_maxrss}\t{seconds:.1f}\t{output}\t{cpu:.1f}{note}\n"
    # One short write with O_APPEND: lines of parallel compiles never interleave.
    fd = os.open(stats, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
    try:
        os.write(fd, line.encode())
    finally:
        os.close(fd)
    return 128 - status if status < 0 else status


if __name__ == "__main__":
    sys.exit(main())
