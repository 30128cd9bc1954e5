#!/usr/bin/env python3
"""Fails on a draw from the battle's random stream outside the battle.

    check_random_streams.py [--root DIR] [--allow FILE] [--list]

engine::Random is the battle's seeded stream: one seed gives one battle only while nothing else
draws from it. Battle logic draws from it (the folders below); what is shown draws from a stream of
its own (engine::UiRandom, TweenRandom, AudioRandom, MapLooksRandom, CityLooksRandom,
EffectsRandom, and the battle presentation's PresentationRandom). Seeding and reading the state
(InitState, SetState, State) are no draws. A draw anywhere else is refused unless the allow file
(tools/random_streams.allow) lists its function with a reason:
    <file> <Function>: <reason>
Lines under a heading `## Not yet converted: <folder>` may leave out the reason. An entry that
matches nothing is an error too. Exit 0 when every draw is allowed, 1 otherwise.
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from check_lifetimes import read_allow  # noqa: E402
from cpp_scopes import SourceScopes  # noqa: E402
from cpp_source import blank, source_files, tokenize  # noqa: E402

DRAWS = {"Range", "Value", "InsideUnitCircle", "InsideUnitSphere", "OnUnitSphere"}
# The battle and the modes' battle rules, and the programs that seed and run battles.
BATTLE_FOLDERS = ("battle/", "replay/", "modes/", "app/")
# The stream's own definition.
DEFINITION = ("platform/base/random.",)


def draws(root):
    """(path, line, function) of every draw on engine::Random outside the battle's folders."""
    found = []
    for rel in source_files(root):
        path = rel.as_posix()
        if path.startswith(BATTLE_FOLDERS) or path.startswith(DEFINITION):
            continue
        text = (Path(root) / rel).read_text(encoding="utf-8", errors="replace")
        if "Random" not in text:
            continue
        tokens = tokenize(blank(text))
        scopes = None
        in_engine = _engine_namespace_ranges(tokens)
        for i, t in enumerate(tokens):
            if t.text != "Random" or i + 2 >= len(tokens) or tokens[i + 1].text != "::":
                continue
            if tokens[i + 2].text not in DRAWS:
                continue
            qualified = i >= 2 and tokens[i - 1].text == "::" and tokens[i - 2].text == "engine"
            bare = not (i >= 1 and tokens[i - 1].text in ("::", ".", "->")) and any(a <= i < b for a, b in in_engine)
            if not (qualified or bare):
                continue
            if scopes is None:
                scopes = SourceScopes(path, tokens)
            body = next((b for b in scopes.bodies if b.begin < i < b.end), None)
            function = (f"{body.owner}::{body.name}" if body and body.owner else body.name) if body else "::"
            found.append((path, t.line, function))
    return found


def _engine_namespace_ranges(tokens):
    """Token ranges of `namespace engine { ... }` blocks (code that names Random bare)."""
    ranges = []
    for i in range(len(tokens) - 2):
        if tokens[i].text == "namespace" and tokens[i + 1].text == "engine" and tokens[i + 2].text == "{":
            depth = 0
            for j in range(i + 2, len(tokens)):
                if tokens[j].text == "{":
                    depth += 1
                elif tokens[j].text == "}":
                    depth -= 1
                    if depth == 0:
                        ranges.append((i, j))
                        break
    return ranges


def check(root, allow_path, listing=False):
    found = draws(root)
    entries, errors = read_allow(allow_path) if allow_path and Path(allow_path).exists() else ([], [])
    by_site = {}
    for entry in entries:
        if (entry.path, entry.site) in by_site:
            errors.append(f"{allow_path}:{entry.line}: {entry.path} {entry.site}: listed twice")
            continue
        by_site[(entry.path, entry.site)] = entry
    refused = []
    for path, line, function in found:
        entry = by_site.get((path, function))
        if entry:
            entry.used = True
        else:
            refused.append(f"{path}:{line}: {function}: draws from engine::Random, the battle's stream: draw "
                           "from the stream of what it shows (engine::UiRandom, TweenRandom, AudioRandom, "
                           "MapLooksRandom, CityLooksRandom, EffectsRandom)")
    if listing:
        for path, line, function in found:
            print(f"{path}:{line}: {function}")
        return 0
    for entry in by_site.values():
        if not entry.used:
            errors.append(f"{allow_path}:{entry.line}: {entry.path} {entry.site}: allowed, but it draws from "
                          "engine::Random no more: take the entry out")
    for line in refused + errors:
        print(line)
    if refused or errors:
        print(f"check_random_streams: {len(refused)} draw(s) not allowed, {len(errors)} allow-file error(s)",
              file=sys.stderr)
        return 1
    return 0


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=str(here.parent), help="the tree to check (default: this checkout)")
    parser.add_argument("--allow", default=None,
                        help="the allow file (default: tools/random_streams.allow of the root)")
    parser.add_argument("--list", action="store_true", help="print every draw found, allowed or not, and exit 0")
    args = parser.parse_args()
    allow = args.allow if args.allow is not None else str(Path(args.root) / "tools" / "random_streams.allow")
    return check(args.root, allow, args.list)


if __name__ == "__main__":
    sys.exit(main())
