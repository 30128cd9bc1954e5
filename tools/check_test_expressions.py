#!/usr/bin/env python3
"""Fails on a test whose pass or fail expression cannot check what it says.

    check_test_expressions.py BUILD_DIR

A test's PASS_REGULAR_EXPRESSION is a list: an unescaped ';' inside one expression splits it into
two, and the test passes when either part matches. An expression CMake cannot compile (more than
nine groups, say) matches nothing and passes silently. Both are read from the CTestTestfile.cmake
files of BUILD_DIR (each split one named) and from `ctest -N`'s complaints (which name none).
"""
import re
import subprocess
import sys
from pathlib import Path

PROPERTIES = re.compile(r'set_tests_properties\(\[=\[([^\]]+)\]=\] PROPERTIES (.*?)\)\n', re.S)
EXPRESSION = re.compile(r'(PASS|FAIL)_REGULAR_EXPRESSION "((?:[^"\\]|\\.)*)"', re.S)
# In the generated file an escaped ';' reads \\; (the value's \; that the list expansion keeps).
UNESCAPED_SEMICOLON = re.compile(r'(?<!\\\\);')


def split_expressions(build_dir):
    bad = []
    for testfile in sorted(Path(build_dir).rglob("CTestTestfile.cmake")):
        text = testfile.read_text(encoding="utf-8", errors="replace")
        for test in PROPERTIES.finditer(text):
            for expression in EXPRESSION.finditer(test.group(2)):
                if UNESCAPED_SEMICOLON.search(expression.group(2)):
                    bad.append(f"{test.group(1)}: its {expression.group(1)}_REGULAR_EXPRESSION holds an "
                               "unescaped ';' (write \\; in CMake), so any one part of it passes")
    return bad


def uncompiled_expressions(build_dir):
    listing = subprocess.run(["ctest", "-N", "--test-dir", str(build_dir)], capture_output=True, text=True)
    complaints = [line for line in (listing.stdout + listing.stderr).splitlines()
                  if line.startswith("RegularExpression::compile()")]
    return [f"ctest could not compile a test's expression: {line}" for line in complaints]


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    bad = split_expressions(sys.argv[1]) + uncompiled_expressions(sys.argv[1])
    for line in bad:
        print(f"check_test_expressions: {line}", file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
