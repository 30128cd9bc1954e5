"""C++ sources as the checks read them: comments, literals and preprocessor lines blanked, then
tokens with their line numbers. Text only (no include resolution, no macro expansion): enough to
find declarations, lambdas and calls in code written in this tree's style."""

import re
from pathlib import Path

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
# Never code of the game: build trees, checked-out tools' own fixtures, tests and harnesses.
SKIPPED_DIRS = {"build", ".git", "tests", "testing", "fuzz", "bench", "tools", "third_party"}

_RAW_STRING = re.compile(r'R"([^()\\ ]{0,16})\(')


def blank(text):
    """The text with comments, string and character literals and preprocessor lines replaced by
    spaces (newlines kept, so offsets and line numbers stay). A literal keeps its quotes."""
    out = list(text)
    i, n = 0, len(text)
    line_start = True

    def wipe(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if line_start and c in " \t":
            i += 1
            continue
        if line_start and c == "#":
            # A directive, with its continuation lines.
            j = i
            while j < n:
                if text[j] == "\n" and text[j - 1] != "\\":
                    break
                if text.startswith("/*", j):
                    end = text.find("*/", j + 2)
                    j = n if end < 0 else end + 2
                    continue
                j += 1
            wipe(i, j)
            i = j
            continue
        line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            wipe(i, j)
            i = j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            wipe(i, j)
            i = j
            continue
        if c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = _RAW_STRING.match(text, i)
            if m:
                end = text.find(")" + m.group(1) + '"', m.end())
                j = n if end < 0 else end + len(m.group(1)) + 2
                wipe(i + 2, j - 1)
                i = j
                continue
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isdigit())):
            # (A digit separator 1'000 is no character literal.)
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            wipe(i + 1, min(j, n))
            i = j + 1
            continue
        i += 1
    return "".join(out)


_TOKEN = re.compile(
    r"[A-Za-z_]\w*|\d[\w.']*|::|->\*?|\.\.\.|<<=|<=>|<<|&&|\|\||[-+*/%&|^!=<>]=|\+\+|--|\S")


class Token:
    __slots__ = ("text", "line", "pos")

    def __init__(self, text, line, pos):
        self.text = text
        self.line = line
        self.pos = pos

    def __repr__(self):
        return f"{self.text}@{self.line}"


def tokenize(text):
    """Tokens of blanked text. '>>' comes as two '>' (template argument lists close that way)."""
    tokens = []
    line = 1
    last = 0
    for m in _TOKEN.finditer(text):
        line += text.count("\n", last, m.start())
        last = m.start()
        tokens.append(Token(m.group(), line, m.start()))
    return tokens


def is_identifier(text):
    return bool(text) and (text[0].isalpha() or text[0] == "_")


def source_files(root, skipped=SKIPPED_DIRS):
    """Every C++ source under root, sorted, skipping the folders that hold no game code."""
    root = Path(root)
    found = []
    for path in root.rglob("*"):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        rel = path.relative_to(root)
        if any(part in skipped for part in rel.parts[:-1]):
            continue
        found.append(rel)
    return sorted(found)


def matching(tokens, i):
    """Index of the bracket closing tokens[i] ('(', '[', '{'); len(tokens) when unclosed."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    opener = tokens[i].text
    closer = pairs[opener]
    depth = 0
    for j in range(i, len(tokens)):
        t = tokens[j].text
        if t == opener:
            depth += 1
        elif t == closer:
            depth -= 1
            if depth == 0:
                return j
    return len(tokens)
