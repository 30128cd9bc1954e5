#!/usr/bin/env python3
"""Checks the documents of the checkout: every relative link of README.md and docs/ leads to a file
(and, with a "#", to a heading of it), every page of docs/ opens with its title and a contents
list, and every setting key the code reads has its row in docs/settings.md.

    check_docs.py [--root DIR]

A setting key is a quoted "word.word" on a line of a non-test C++ source that names a setting
(Settings::Get("net.pingAddress"), PositiveNumberSetting("web.timeoutSeconds", ...), a constant
kFooSetting = "..."). Exit 0 when all holds, 1 with one line per fault."""

import argparse
import os
import re
import sys

LINK = re.compile(r"\[([^\]]*)\]\(([^)\s]+)\)")
KEY_IN_CODE = re.compile(r'"([a-z][a-zA-Z0-9]*\.[a-z][a-zA-Z0-9]*)"')
KEY_IN_TABLE = re.compile(r"`([a-z][a-zA-Z0-9]*\.[a-z][a-zA-Z0-9]*)`")
# Quoted file names on a settings line ("settings.ini") are not keys.
FILE_SUFFIXES = {"ini", "txt", "json", "lua", "png", "jpg", "dat", "bytes", "rep", "zip", "xml", "proto",
                 "prefab", "vexa", "asset", "mp3", "wav", "html", "db", "log", "md"}
SKIPPED_DIRS = {".git", "build", "tests", "fuzz", "bench", "demo", "docs", "node_modules"}


def slug(heading):
    """The anchor of a heading as the usual markdown renderers make it."""
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def prose_lines(text):
    """The lines outside fenced code: number, the line, and the line with its code spans blanked."""
    fenced = False
    for number, line in enumerate(text.split("\n"), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            continue
        yield number, line, re.sub(r"`[^`]*`", "``", line)


def anchors(path, cache):
    if path not in cache:
        seen = {}
        found = set()
        with open(path, encoding="utf-8") as f:
            for _, line, _ in prose_lines(f.read()):
                m = re.match(r"^(#{1,6}) (.*)", line)
                if not m:
                    continue
                # The heading's own text, code spans included.
                base = slug(re.sub(r"[`*]", "", m.group(2)))
                n = seen.get(base, 0)
                seen[base] = n + 1
                found.add(base if n == 0 else f"{base}-{n}")
        cache[path] = found
    return cache[path]


def documents(root):
    pages = []
    readme = os.path.join(root, "README.md")
    if os.path.isfile(readme):
        pages.append(readme)
    docs = os.path.join(root, "docs")
    for folder, _, files in os.walk(docs):
        pages += [os.path.join(folder, name) for name in sorted(files) if name.endswith(".md")]
    return pages


def check_links(root, pages, faults):
    cache = {}
    for page in pages:
        with open(page, encoding="utf-8") as f:
            text = f.read()
        for number, _, line in prose_lines(text):
            for m in LINK.finditer(line):
                target = m.group(2)
                if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                    continue  # a URL with a scheme
                where = f"{os.path.relpath(page, root)}:{number}"
                file_part, _, anchor = target.partition("#")
                resolved = page if not file_part else os.path.normpath(
                    os.path.join(os.path.dirname(page), file_part))
                if not os.path.exists(resolved):
                    faults.append(f"{where}: link to {target}: no such file")
                    continue
                if anchor and resolved.endswith(".md") and anchor not in anchors(resolved, cache):
                    faults.append(f"{where}: link to {target}: no such heading")


def check_pages(root, pages, faults):
    for page in pages:
        if os.path.basename(page) == "README.md" and os.path.dirname(page) == root:
            continue
        with open(page, encoding="utf-8") as f:
            head = f.read().split("\n")[:12]
        where = os.path.relpath(page, root)
        if not head or not head[0].startswith("# "):
            faults.append(f"{where}: the page does not open with its title")
        if "Contents" not in head:
            faults.append(f"{where}: no contents list at the top")


def keys_read_by_code(root):
    keys = {}
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS)
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if "Setting" not in line:
                        continue
                    for key in KEY_IN_CODE.findall(line):
                        if key.rsplit(".", 1)[1] in FILE_SUFFIXES:
                            continue
                        keys.setdefault(key, f"{os.path.relpath(path, root)}:{number}")
    return keys


def check_settings(root, faults):
    page = os.path.join(root, "docs", "settings.md")
    documented = set()
    if os.path.isfile(page):
        with open(page, encoding="utf-8") as f:
            for line in f:
                if line.startswith("| `"):
                    documented.update(KEY_IN_TABLE.findall(line.split("|")[1]))
    for key, where in sorted(keys_read_by_code(root).items()):
        if key not in documented:
            faults.append(f"{where}: the setting {key} is not in docs/settings.md")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = os.path.normpath(parser.parse_args().root)
    faults = []
    pages = documents(root)
    check_links(root, pages, faults)
    check_pages(root, pages, faults)
    check_settings(root, faults)
    for fault in faults:
        print(f"check_docs: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
