#!/usr/bin/env python3
"""Every component class of the sources: each class or struct that derives, directly or through
other classes, from engine::Component, read from the class heads of the libraries' and programs'
headers and sources (tests, benchmarks and fuzz harnesses are not scanned: their classes are no
library's). Class templates are followed as bases but not listed (only a class has a name a scene
can give). A class whose comment just above its head says "not a scene component" is listed as
marked: it is deliberately not made by name (an abstract base, a stand-in).

    component_classes.py ROOT [--out FILE.cpp] [--list]

--out writes a C++ source defining `engine::test::ComponentClasses()` (app/startup/tests/
component_classes.h), the table the reachability test walks; --list prints one class a line.
"""
import argparse
import os
import re
import sys

SCANNED = (".h", ".cpp")
SKIPPED_DIRS = {"tests", "testing", "bench", "fuzz", "tools", "demo", "cmake", ".git", ".ci"}
ROOT_CLASS = "engine::Component"
MARK = re.compile(r"not a scene component", re.IGNORECASE)

HEAD = re.compile(
    r"\b(?P<kind>class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\s*\([^)]*\)\s*)?"
    r"(?P<name>[A-Za-z_]\w*)\s*(?:final\s*)?(?P<bases>:\s*(?!:)[^;{}()]*?)?\{")
TEMPLATE_TAIL = re.compile(r"template\s*<[^;{}]*>\s*$")
ENUM_TAIL = re.compile(r"\benum\s*$")
NAMESPACE = re.compile(r"\bnamespace\s+(?P<name>[A-Za-z_][\w:]*)?\s*\{")


TOKENS = re.compile(
    r'//[^\n]*|/\*.*?(?:\*/|\Z)|R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)"|'
    r'"(?:\\.|[^"\\\n])*"|(?<![\w\'])\'(?:\\.|[^\'\\\n])+\'', re.S)


def strip(text):
    """The text with comments, string and character literals blanked (lines kept), and the
    comments' text by line."""
    comments = {}
    line_starts = [0] + [m.end() for m in re.finditer(r"\n", text)]

    def line_of(pos):
        lo, hi = 0, len(line_starts)
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if line_starts[mid] <= pos:
                lo = mid
            else:
                hi = mid
        return lo + 1

    def blank(m):
        chunk = m.group(0)
        if chunk.startswith("/"):
            first = line_of(m.start())
            for k, part in enumerate(chunk.split("\n")):
                comments[first + k] = comments.get(first + k, "") + part
        return re.sub(r"[^\n]", " ", chunk)

    return TOKENS.sub(blank, text), comments


def split_bases(bases):
    parts, depth, cur = [], 0, []
    for c in bases:
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        if c == "," and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(c)
    parts.append("".join(cur))
    names = []
    for p in parts:
        p = re.sub(r"\b(public|protected|private|virtual)\b", " ", p)
        p = re.sub(r"<.*>", "", p, flags=re.S).strip()
        if p:
            names.append(p.replace(" ", "").lstrip(":"))
    return names


class Class:
    def __init__(self, qualified, path, line, bases, template, marked):
        self.qualified = qualified
        self.name = qualified.rsplit("::", 1)[-1]
        self.scope = qualified.rsplit("::", 1)[0] if "::" in qualified else ""
        self.path = path
        self.line = line
        self.bases = bases
        self.template = template
        self.marked = marked


def scan_file(path, rel):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    code, comments = strip(text)
    opens = {}  # position of a '{' -> (kind, name)
    heads = []
    for m in NAMESPACE.finditer(code):
        opens[m.end() - 1] = ("namespace", m.group("name") or "")
    for m in HEAD.finditer(code):
        if ENUM_TAIL.search(code, max(0, m.start() - 40), m.start()):
            continue
        brace = m.end() - 1
        opens[brace] = ("class", m.group("name"))
        heads.append((m, brace))
    # The scope at each '{': the namespaces and classes it is inside.
    scope_at = {}
    stack = []
    for b in re.finditer(r"[{}]", code):
        i = b.start()
        if code[i] == "{":
            if i in opens:
                scope_at[i] = [name for kind, name in stack if kind != "other" and name]
            stack.append(opens.get(i, ("other", "")))
        elif stack:
            stack.pop()
    found = []
    lines = code.split("\n")
    for m, brace in heads:
        if not m.group("bases"):
            continue
        line = code.count("\n", 0, m.start("name")) + 1
        head_line = code.count("\n", 0, m.start()) + 1
        before = code[max(0, m.start() - 400):m.start()]
        template = TEMPLATE_TAIL.search(before)
        if template:  # the template line counts as the head's
            head_line -= before[template.start():].count("\n")
        # The class's own line, or the comment block just above its head.
        marked = bool(MARK.search(comments.get(line, "")))
        k = head_line - 1
        while k > 0 and k in comments and not lines[k - 1].strip():
            marked = marked or bool(MARK.search(comments[k]))
            k -= 1
        qualified = "::".join(scope_at.get(brace, []) + [m.group("name")])
        found.append(Class(qualified, rel, line, split_bases(m.group("bases")[1:]), bool(template), marked))
    return found


def scan(root):
    classes = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if d not in SKIPPED_DIRS and not d.startswith("build"))
        for name in sorted(filenames):
            if name.endswith(SCANNED):
                path = os.path.join(dirpath, name)
                classes += scan_file(path, os.path.relpath(path, root).replace(os.sep, "/"))
    return classes


def components(classes):
    """The classes derived from engine::Component, in path and line order."""
    by_name = {}
    by_qualified = {}
    for c in classes:
        by_name.setdefault(c.name, []).append(c)
        by_qualified.setdefault(c.qualified, c)

    def resolve(base, within):
        if "::" in base:
            if base in by_qualified:
                return [by_qualified[base]]
            # A name qualified from inside a namespace (Rw::Mono::X seen from Rw).
            tail = base.rsplit("::", 1)[-1]
            return [c for c in by_name.get(tail, []) if c.qualified.endswith(base)]
        candidates = by_name.get(base, [])
        # The nearest enclosing scope that holds a class of that name.
        scope = within.scope
        while True:
            near = [c for c in candidates if c.scope == scope]
            if near:
                return near
            if not scope:
                return candidates
            scope = scope.rsplit("::", 1)[0] if "::" in scope else ""

    memo = {}

    def derives(c, seen=()):
        if c.qualified == ROOT_CLASS:
            return True
        key = id(c)
        if key in memo:
            return memo[key]
        if key in seen:
            return False
        result = False
        for base in c.bases:
            if base in ("Component", "engine::Component") and ROOT_CLASS in by_qualified and \
                    (base == ROOT_CLASS or c.scope.startswith("engine") or
                     not any(x.qualified != ROOT_CLASS for x in by_name.get("Component", []))):
                result = True
                break
            if any(derives(b, seen + (key,)) for b in resolve(base, c)):
                result = True
                break
        memo[key] = result
        return result

    out = [c for c in classes if c.qualified != ROOT_CLASS and not c.template and derives(c)]
    # A class defined twice (a header guarded for two builds) is listed once.
    unique, seen = [], set()
    for c in out:
        if c.qualified not in seen:
            seen.add(c.qualified)
            unique.append(c)
    return unique


def write_source(path, found):
    rows = []
    for c in found:
        rows.append('    {"%s", "%s", "%s", %d, %s},' %
                    (c.name, c.qualified, c.path, c.line, "true" if c.marked else "false"))
    text = (
        "// Written by tools/component_classes.py while building: every component class of the\n"
        "// sources, where it is declared, and whether it is marked as no scene component.\n"
        '#include "app/startup/tests/component_classes.h"\n\n'
        "namespace engine::test {\n\n"
        "const std::vector<ComponentClass>& ComponentClasses() {\n"
        "    static const std::vector<ComponentClass> classes{\n"
        + "\n".join(rows) + "\n"
        "    };\n"
        "    return classes;\n"
        "}\n\n"
        "}  // namespace engine::test\n")
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:  # an unchanged table leaves its object as it was
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root")
    parser.add_argument("--out")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    found = components(scan(args.root))
    if args.out:
        write_source(args.out, found)
    if args.list or not args.out:
        for c in found:
            print("%s%s %s:%d" % (c.qualified, " (marked)" if c.marked else "", c.path, c.line))
    return 0


if __name__ == "__main__":
    sys.exit(main())
