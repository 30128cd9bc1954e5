#!/usr/bin/env python3
"""Compiles every header of the checkout on its own, syntax only.

    check_headers.py BUILD_DIR [--jobs N] [HEADER...]

Jumbo builds compile a target's sources in batches, so a header that forgets an include still
builds whenever an earlier file of its batch brought it in. This check keeps every header honest:
each one is compiled as a unit that includes only it, with the flags of the target whose sources
sit nearest to it (read from BUILD_DIR/compile_commands.json, batches included), and fails
naming each header that does not compile alone with the compiler's first lines.

A header that passed before, with the same compiler command, while none of the files it read has
changed since, is not compiled again: each pass is remembered with the files the compile read
(its dependency list) and a digest of each, under $RW_HEADER_CHECK_CACHE (default
~/.cache/rw-header-check). A cold run compiles each header once and nothing more; a run after a
small change reads the files' digests and compiles only the headers that read a changed file.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# Class-body fragments that the table generator pastes into a record class: not headers.
FRAGMENTS = re.compile(r"^config/records/extra/[^/]+_extra\.h$")


def sources_of(entry):
    """The source files one compile command builds: the batch's files for a jumbo unit."""
    path = Path(entry["directory"], entry["file"]) if not os.path.isabs(entry["file"]) else Path(entry["file"])
    if "/Unity/unity_" in str(path):
        try:
            return [Path(p) for p in UNITY_INCLUDE.findall(path.read_text())]
        except OSError:
            return []
    return [path]


def syntax_only(command):
    """The compile command turned into a syntax check of standard input, without the
    precompiled header (a header must not lean on it)."""
    args = shlex.split(command)
    out = []
    skip = False
    for i, arg in enumerate(args):
        if skip:
            skip = False
            continue
        if arg in ("-o", "-c", "-include", "-x", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-Winvalid-pch", "-MD", "-MMD"):
            continue
        out.append(arg)
    return out + ["-fsyntax-only", "-x", "c++", "-"]


def dependencies(depfile):
    """The files a compile read, from its make-style dependency list."""
    text = Path(depfile).read_text(errors="replace").replace("\\\n", " ")
    _, _, listed = text.partition(": ")
    files = []
    for name in re.split(r"(?<!\\) +", listed.strip()):
        if name:
            files.append(name.replace("\\ ", " "))
    return files


class Digests:
    """SHA-256 of files, each read once a run (many headers read the same files)."""

    def __init__(self):
        self.known = {}
        self.lock = threading.Lock()

    def of(self, path):
        with self.lock:
            if path in self.known:
                return self.known[path]
        try:
            digest = hashlib.sha256(Path(path).read_bytes()).hexdigest()
        except OSError:
            digest = "missing"
        with self.lock:
            self.known[path] = digest
        return digest


def cache_dir():
    folder = os.environ.get("RW_HEADER_CHECK_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "rw-header-check")
    os.makedirs(folder, exist_ok=True)
    return Path(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("headers", nargs="*", help="headers to check (default: every tracked .h)")
    args = parser.parse_intermixed_args()

    root = Path(__file__).resolve().parent.parent
    build = Path(args.build_dir).resolve()
    commands = json.loads((build / "compile_commands.json").read_text())

    # The flags of a target that includes the header (its definitions may be the target's own),
    # else of the target whose sources are in its folder; tests' folders have their own.
    by_dir = {}
    by_include = {}
    test_command = None
    for entry in commands:
        if "cmake_pch" in entry["file"]:
            continue
        for source in sources_of(entry):
            by_dir.setdefault(source.parent, entry)
            if test_command is None and "/tests/" in str(source):
                test_command = entry
            try:
                text = source.read_text(errors="replace")
            except OSError:
                continue
            for included in INCLUDE.findall(text):
                by_include.setdefault(included, entry)
    if not by_dir:
        print("check_headers.py: no compile commands in", build, file=sys.stderr)
        return 2

    if args.headers:
        headers = [Path(h).resolve() for h in args.headers]
    else:
        listed = subprocess.run(["git", "-C", str(root), "ls-files", "*.h"], check=True,
                                capture_output=True, text=True).stdout.split()
        # A test's data folder holds headers that tests read as text (a scanner's fixtures), not code.
        headers = [root / h for h in listed if not FRAGMENTS.match(h) and "/tests/data/" not in "/" + h]

    def flags_for(header):
        rel = str(header.relative_to(root))
        if rel in by_include:
            return by_include[rel]
        folder = header.parent
        while folder != root.parent:
            if folder in by_dir:
                return by_dir[folder]
            folder = folder.parent
        return test_command

    digests = Digests()
    compilers = {}
    compilers_lock = threading.Lock()

    def compiler_id(command):
        """The compiler's version text: a pass with another compiler is not a pass."""
        compiler = next((a for a in command if not a.endswith(("compile_launch", "ccache"))), command[0])
        with compilers_lock:
            if compiler not in compilers:
                version = subprocess.run([compiler, "--version"], capture_output=True, text=True)
                compilers[compiler] = version.stdout
            return compilers[compiler]

    def shown_in(directory, path):
        """A file of the checkout by its path in it ("./..."), so that every checkout shares the
        passes; any other file by its absolute path."""
        full = Path(path) if os.path.isabs(path) else Path(directory) / path
        try:
            return "./" + str(full.resolve().relative_to(root))
        except ValueError:
            return str(full.resolve())

    def real(name):
        return str(root / name[2:]) if name.startswith("./") else name

    def passed_before(key):
        try:
            lines = key.read_text().splitlines()
        except OSError:
            return False
        for line in lines:
            digest, _, name = line.partition(" ")
            if not name or digests.of(real(name)) != digest:
                return False
        return bool(lines)

    def check(header):
        entry = flags_for(header)
        if entry is None:
            return header, "no compile command to borrow flags from"
        rel = header.relative_to(root)
        unit = f'#include "{rel}"\n'
        check = syntax_only(entry["command"])
        # The pass is remembered by the command (the checkout's path left out) and the header.
        key = cache / hashlib.sha256(
            (" ".join(check).replace(str(root), "") + "\n" + str(rel) + "\n" + compiler_id(check)).encode()
        ).hexdigest()
        if passed_before(key):
            return header, None
        with tempfile.TemporaryDirectory(prefix="rw-header-check-") as scratch:
            depfile = os.path.join(scratch, "unit.d")
            result = subprocess.run(check[:-3] + ["-MD", "-MF", depfile, "-MT", "unit"] + check[-3:],
                                    cwd=entry["directory"], input=unit, capture_output=True, text=True)
            if result.returncode != 0:
                return header, "\n".join(result.stderr.splitlines()[:8])
            files = sorted({shown_in(entry["directory"], name) for name in dependencies(depfile)})
        key.write_text("".join(f"{digests.of(real(name))} {name}\n" for name in files))
        return header, None

    cache = cache_dir()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for header, error in pool.map(check, headers):
            if error:
                failed.append((header, error))
    for header, error in sorted(failed):
        print(f"check_headers.py: {header.relative_to(root)} does not compile on its own:\n{error}\n")
    print(f"check_headers.py: {len(headers)} headers, {len(failed)} not self-contained")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
