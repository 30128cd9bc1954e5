"""The scopes of one C++ source: classes with their bases and data members, namespace-scope
variables, and function bodies with the class they belong to. Built on cpp_source's tokens; good
for this tree's style (one declaration a statement mostly, templates closed with '>')."""

from dataclasses import dataclass, field

from cpp_source import is_identifier

ACCESS = {"public", "protected", "private"}
CLASS_KEYS = {"class", "struct", "union"}
# Words that may stand before a declaration and say nothing of its type.
DECL_SPECIFIERS = {"static", "inline", "mutable", "constexpr", "constinit", "thread_local", "extern",
                   "volatile", "alignas", "register"}
FUNCTION_TAIL = {"const", "noexcept", "override", "final", "volatile", "&", "&&", "mutable", "try"}


@dataclass
class ClassInfo:
    name: str
    path: str
    line: int
    bases: list
    # Non-static member function names, and those that return engine::Coroutine.
    methods: set = field(default_factory=set)
    coroutines: set = field(default_factory=set)
    # Befriends NoDestructor: its one instance is never destroyed.
    never_destroyed: bool = False


@dataclass
class Declaration:
    """A data member (owner = its class) or a namespace-scope / static local variable (owner = '')."""
    owner: str
    names: list          # [(name, [type tokens before it], line)]
    tokens: list         # the statement, groups collapsed
    path: str
    line: int
    static: bool


@dataclass
class Body:
    """A function body: tokens[begin] is its '{', tokens[end] its '}'."""
    begin: int
    end: int
    name: str            # last part of the function's name
    owner: str           # the class it is a member of ('' for a free function)
    params: list         # parameter token lists
    returns: list        # the tokens before the name (return type and specifiers)
    line: int


class SourceScopes:
    def __init__(self, path, tokens):
        self.path = str(path)
        self.tokens = tokens
        self.match = _match_brackets(tokens)
        self.classes = []
        self.declarations = []
        self.bodies = []
        self._walk(0, len(tokens), "namespace", "")

    # --- the walk -------------------------------------------------------------------------------

    def _walk(self, begin, end, kind, owner):
        toks = self.tokens
        stmt = begin
        j = begin
        while j < end:
            t = toks[j].text
            if t == "{":
                close = self.match[j]
                prefix = self._collapsed(stmt, j)
                what = self._classify(prefix, kind)
                if what == "class":
                    info = self._class_head(prefix)
                    if info:
                        self.classes.append(info)
                        self._walk(j + 1, close, "class", info.name)
                    else:
                        self._walk(j + 1, close, "class", owner)
                    j = close + 1
                    continue
                if what == "namespace":
                    self._walk(j + 1, close, "namespace", owner)
                    stmt = j = close + 1
                    continue
                if what == "body":
                    self._body(prefix, j, close, owner if kind == "class" else "")
                    stmt = j = close + 1
                    continue
                # An initialiser or an enumeration: the statement goes on after it.
                j = close + 1
                continue
            if t in ("(", "["):
                j = self.match[j] + 1
                continue
            if t == ";":
                if kind in ("class", "namespace"):
                    self._statement(stmt, j, kind, owner)
                stmt = j + 1
            elif kind == "class" and t in ACCESS and j + 1 < end and toks[j + 1].text == ":":
                stmt = j + 2
                j += 2
                continue
            j += 1

    def _collapsed(self, begin, end):
        """Tokens of [begin, end) with each bracket group cut to its two brackets; each kept
        token as (text, index)."""
        out = []
        j = begin
        while j < end:
            t = self.tokens[j].text
            if t in ("(", "[", "{"):
                close = min(self.match[j], end - 1)
                out.append((t, j))
                # The group's inner tokens stay reachable through the index.
                out.append((self.tokens[close].text, close))
                j = close + 1
                continue
            out.append((t, j))
            j += 1
        return out

    def _classify(self, prefix, kind):
        texts = [t for t, _ in prefix]
        if not texts:
            return "init"
        head = _strip_template_header(texts)
        if head and head[0] == "namespace" or (head and head[0] == "extern" and len(head) <= 2):
            return "namespace"
        if head and head[0] == "enum":
            return "enum"
        if head and head[0] in CLASS_KEYS and "(" not in _depth0(head) and "=" not in head:
            return "class"
        if head and head[0] == "typedef" and len(head) > 1 and head[1] in CLASS_KEYS:
            return "class"
        if kind in ("body",):
            return "init"
        # A function: a top-level parameter list, no '=' before it.
        d0 = _depth0(texts)
        if "(" not in d0:
            return "init"
        first_paren = d0.index("(")
        if "=" in d0[:first_paren]:
            return "init"
        last = texts[-1]
        after = d0[first_paren:]
        # Inside a constructor's initialiser list a braced member initialiser is no body.
        if ":" in after[2:] and (is_identifier(last) or last == ">") and last not in FUNCTION_TAIL:
            return "init"
        return "body"

    def _class_head(self, prefix):
        texts = _strip_template_header([t for t, _ in prefix])
        if texts and texts[0] == "typedef":
            texts = texts[1:]
        if not texts or texts[0] not in CLASS_KEYS:
            return None
        i = 1
        # Attributes and alignas.
        while i < len(texts) and texts[i] in ("[", "]", "alignas", "(", ")"):
            i += 1
        name = None
        while i < len(texts) and texts[i] not in (":", "{"):
            if is_identifier(texts[i]) and texts[i] not in ("final",):
                name = texts[i]
            if texts[i] == "<":  # a specialisation: Name<...>
                i = _skip_angles(texts, i)
                continue
            i += 1
        if not name:
            return None
        bases = []
        if i < len(texts) and texts[i] == ":":
            for part in _split_commas(texts[i + 1:]):
                base = _base_name(part)
                if base:
                    bases.append(base)
        line = self.tokens[prefix[0][1]].line
        return ClassInfo(name, self.path, line, bases)

    def _params(self, paren_index):
        close = self.match[paren_index]
        inner = [self.tokens[k].text for k in range(paren_index + 1, close)]
        return [p for p in _split_commas_tokens(self.tokens, paren_index + 1, close)] if inner else []

    def _body(self, prefix, begin, end, owner):
        texts = [t for t, _ in prefix]
        d0 = _depth0_with_index(prefix)
        parens = [idx for t, idx in d0 if t == "("]
        if not parens:
            return
        # The parameter list is the first top-level group after the name (a call in a trailing
        # requires clause comes later).
        paren = parens[0]
        # The name: the identifier (or operator) right before it.
        pos = next(k for k, (t, idx) in enumerate(prefix) if idx == paren)
        name = prefix[pos - 1][0] if pos > 0 else ""
        qualifier = ""
        if pos >= 3 and prefix[pos - 2][0] == "::":
            qualifier = prefix[pos - 3][0]
            if qualifier == ">":  # Name<T>::Fn
                k = pos - 3
                depth = 0
                while k >= 0:
                    if prefix[k][0] == ">":
                        depth += 1
                    elif prefix[k][0] == "<":
                        depth -= 1
                        if depth == 0:
                            break
                    k -= 1
                qualifier = prefix[k - 1][0] if k > 0 else ""
        cls = owner or qualifier
        returns = [t for t, _ in prefix[:max(pos - (3 if qualifier else 1), 0)]]
        params = self._params(paren)
        self.bodies.append(Body(begin, end, name, cls, params, returns, self.tokens[begin].line))
        known = next((c for c in reversed(self.classes) if c.name == cls), None)
        if known and owner and "static" not in returns and "friend" not in returns:
            known.methods.add(name)
            if "Coroutine" in returns:
                known.coroutines.add(name)

    def _statement(self, begin, end, kind, owner):
        prefix = self._collapsed(begin, end)
        texts = _strip_template_header([t for t, _ in prefix])
        if not texts:
            return
        first = texts[0]
        if first == "friend" and "NoDestructor" in texts and kind == "class" and owner:
            known = next((c for c in reversed(self.classes) if c.name == owner), None)
            if known:
                known.never_destroyed = True
        if first in ("using", "typedef", "friend", "static_assert", "namespace", "enum", "template",
                     "return", "extern"):
            return
        if first in CLASS_KEYS and len(texts) <= 3:
            return  # a forward declaration
        d0 = _depth0_with_index(prefix)
        d0t = [t for t, _ in d0]
        cut = d0t.index("=") if "=" in d0t else len(d0t)
        head = d0t[:cut]
        if "(" in head:
            # A member function's declaration, a macro, or a function pointer: none kept here.
            if kind == "class" and owner:
                known = next((c for c in reversed(self.classes) if c.name == owner), None)
                k = head.index("(")
                if known and k > 0 and is_identifier(head[k - 1]) and "static" not in head[:k] \
                        and "friend" not in head[:k]:
                    known.methods.add(head[k - 1])
                    if "Coroutine" in head[:k]:
                        known.coroutines.add(head[k - 1])
            return
        if head and head[0] == "operator":
            return
        # The declaration up to its initialiser, at bracket depth 0, then its declarators.
        decl = [(t, idx) for t, idx in prefix if idx < (d0[cut][1] if cut < len(d0) else 10 ** 12)]
        names = []
        for part in _split_commas_pairs(decl):
            texts_part = [t for t, _ in part]
            # Bit fields and brace initialisers end the declarator.
            for stop in (":", "{"):
                if stop in texts_part:
                    k = texts_part.index(stop)
                    part = part[:k]
                    texts_part = texts_part[:k]
            while texts_part and texts_part[-1] in ("]", "["):
                texts_part = texts_part[:-2] if len(texts_part) >= 2 else []
                part = part[:len(texts_part)]
            if not texts_part or not is_identifier(texts_part[-1]):
                continue
            names.append((texts_part[-1], texts_part[:-1], self.tokens[part[-1][1]].line))
        if not names:
            return
        if len(names) > 1 and names[0][1]:
            # Later declarators share the first one's type: Foo *a, *b;
            base_type = [t for t in names[0][1] if t not in ("*", "&")]
            names = [names[0]] + [(n, base_type + t, ln) for n, t, ln in names[1:]]
        line = self.tokens[prefix[0][1]].line
        self.declarations.append(Declaration(owner if kind == "class" else "", names, [t for t, _ in prefix],
                                             self.path, line, "static" in texts))


def _match_brackets(tokens):
    match = [0] * len(tokens)
    stack = []
    pairs = {")": "(", "]": "[", "}": "{"}
    for i, t in enumerate(tokens):
        x = t.text
        if x in ("(", "[", "{"):
            stack.append(i)
        elif x in pairs:
            # Unbalanced text (a macro's half) closes what it can.
            while stack and tokens[stack[-1]].text != pairs[x]:
                match[stack.pop()] = i
            if stack:
                match[stack.pop()] = i
            match[i] = i
    for i in stack:
        match[i] = len(tokens) - 1
    return match


def _strip_template_header(texts):
    out = list(texts)
    while out and out[0] in ("[", "]"):
        out = out[1:]
    while out and out[0] == "template" and len(out) > 1 and out[1] == "<":
        out = out[_skip_angles(out, 1):]
        # requires-clauses after the header
        if out and out[0] == "requires":
            k = 1
            while k < len(out) and out[k] not in CLASS_KEYS:
                k += 1
            if k < len(out):
                out = out[k:]
    while out and out[0] in ("[", "]"):
        out = out[1:]
    return out


def _skip_angles(texts, i):
    """Index after the '>' closing the '<' at texts[i]."""
    depth = 0
    while i < len(texts):
        if texts[i] == "<":
            depth += 1
        elif texts[i] == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def _depth0(texts):
    """The tokens outside template argument lists (groups are already cut to their brackets)."""
    out = []
    depth = 0
    for t in texts:
        if t == "<":
            depth += 1
            continue
        if t == ">" and depth:
            depth -= 1
            continue
        if depth == 0:
            out.append(t)
    return out


def _depth0_with_index(pairs):
    out = []
    depth = 0
    for t, idx in pairs:
        if t == "<":
            depth += 1
            continue
        if t == ">" and depth:
            depth -= 1
            continue
        if depth == 0:
            out.append((t, idx))
    return out


def split_top_level(items, opens, closes, text=lambda item: item):
    """The items between top-level commas: a comma inside one of `opens` ... `closes` does not
    split. `text` reads an item's token text."""
    parts, cur, depth = [], [], 0
    for item in items:
        t = text(item)
        if t in opens:
            depth += 1
        elif t in closes:
            depth -= 1
        if t == "," and depth == 0:
            parts.append(cur)
            cur = []
            continue
        cur.append(item)
    if cur:
        parts.append(cur)
    return parts


def _split_commas(texts):
    return split_top_level(texts, ("<", "(", "["), (">", ")", "]"))


def _split_commas_pairs(pairs):
    return split_top_level(pairs, ("<",), (">",), text=lambda p: p[0])


def _split_commas_tokens(tokens, begin, end):
    """Parameter token lists of tokens[begin:end] (full text, groups included)."""
    texts = [tokens[k].text for k in range(begin, end)]
    return split_top_level(texts, ("<", "(", "[", "{"), (">", ")", "]", "}"))


def _base_name(part):
    words = [t for t in part if t not in ("public", "protected", "private", "virtual")]
    # The template's name: the last identifier before its argument list.
    name = None
    depth = 0
    for t in words:
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
        elif depth == 0 and is_identifier(t):
            name = t
    return name
