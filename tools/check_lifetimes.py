#!/usr/bin/env python3
"""Fails on the two ways an object is used after it is gone.

    check_lifetimes.py [--root DIR] [--allow FILE] [--list]

1. A kept raw pointer: a data member, a namespace-scope or static variable, or a container element
   whose type is a raw pointer or reference to an engine object (engine::Object and every class
   derived from it) or to a pooled plain object (Pool::PooledClassObject and its classes). Keep an
   engine object by engine::Ref<T> and a pooled one by Pool::PoolRef<T>; they read as null once the
   object is freed or handed out again.
2. A raw owner in a deferred callback: a lambda kept for later (given to engine::Unowned,
   Delegate::FromCallable or one of the callback-keeping operations listed below) that captures
   `this`, a raw engine or pooled pointer, or anything by reference. Hand such a lambda with its
   owner instead: engine::Owned(owner, lambda) skips the call once the owner is gone. A lambda given
   to Owned may capture `this` when the owner is `this` (or one of its members), and a raw pointer
   only when that pointer is the owner.

Exceptions are listed in the allow file (tools/lifetimes.allow), one a line with its reason:
    <file> <site>: <reason>
where <site> is `Class::member` (or `::name` at namespace scope) for the first kind and
`Function -> Operation` for the second. Lines under a heading `## Not yet converted: <folder>` may
leave out the reason (the heading is). An entry that matches nothing is an error too, so the file
never lists a site that is gone. Exit 0 when every finding is allowed, 1 otherwise.
"""

import argparse
import sys
from collections import defaultdict
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from cpp_scopes import SourceScopes, split_top_level  # noqa: E402
from cpp_source import blank, is_identifier, source_files, tokenize  # noqa: E402

ENGINE_ROOT = "Object"
POOLED_ROOT = "PooledClassObject"
# Classes whose one instance lives as long as the process: their `this` never dangles.
IMMORTAL_ROOTS = {"SingletonCS"}

# Templates that own, watch or only describe what they hold: an engine pointer in their argument
# list is no kept raw pointer.
SAFE_TEMPLATES = {
    "Ref", "PoolRef", "unique_ptr", "shared_ptr", "weak_ptr", "function", "move_only_function",
    "Delegate", "MulticastDelegate", "Event", "Deferred", "FunctionRef", "is_base_of_v",
    "is_same_v", "is_convertible_v", "enable_if_t", "conditional_t", "type_identity",
}

# Operations that keep a lambda for a later frame without taking an engine::Deferred (those that
# take one refuse a lambda without its owner at compile time): the name, the receivers that make a
# call of that name this operation (None: any), what hosts the call (None: nothing; "receiver":
# the object it is called on, "arg0": its first argument), whose `this` a lambda may then keep,
# and the argument the callback is (None: any).
DEFERRED_OPERATIONS = {
    # The explicit forms: a lambda said to keep nothing, and a timer's or listener's callable.
    "Unowned": (None, None),
    "FromCallable": (None, None),
    # MonoBehaviour::Invoke and InvokeRepeating run on their host, until the host's end.
    "Invoke": (None, "receiver", 2),
    "InvokeRepeating": (None, "arg0"),
    # Thread-pool work runs on a worker, after the call that queued it has returned.
    "Run": ({"Shared", "pool", "m_pool", "workers", "m_workers", "ThreadPool"}, None),
    # A tween's getter and setter run on every step of the tween.
    "To": ({"DOTween"}, None),
    "TweenTo": (None, None),
    "TweenText": (None, None),
    # Loads of the asset library that hand their callback on.
    "Load": ({"GameTempLoaderMgr", "MapObjAssetMgr"}, None),
    "LoadAsset": (None, None),
    "LoadPrefab": (None, None),
    "LoadSprite": (None, None),
    "LoadSpriteAtlas": (None, None),
    "RequestAtlas": (None, None),
    "GetAtlas": (None, None),
    "LoadSyncGameObject": (None, None),
    "AddLoadCallback": (None, None),
    "OnCompleted": (None, None),
    # Scene loads and the battle's mode scenes.
    "LoadSceneDirect": (None, None),
    "UnloadSceneDirect": (None, None),
    "LoadModeScene": (None, None),
    # Forwarders that keep what they are given (listeners, tweens, delayed calls).
    "AddClickListener": (None, None),
    "SetOnReady": (None, None),
    "OpenWindowAsync": (None, None),
    "OpenSubWindowAsync": (None, None),
}
# std::move(x) and std::forward<T>(x) hand x on: the call they are an argument of is what keeps it.
PASS_THROUGH = {"move", "forward"}

# An init-capture made through one of these keeps a handle that knows when its object is gone.
WATCHING = {"Ref", "MakeRef", "PoolRef", "Watched", "weak_ptr", "weak_from_this", "shared_from_this"}

LAMBDA_PREVIOUS = {"(", ",", "=", "{", "return", ":", "?", ";", "&&", "||", "!"}
LAMBDA_NEXT = {"(", "{", "mutable", "<", "->", "constexpr", "noexcept", "consteval"}
# Calls whose result is a raw engine pointer (an init-capture of one keeps that pointer).
ENGINE_POINTER_CALLS = {"GetTransform", "GetGameObject", "gameObject", "transform", "GetComponent",
                        "AddComponent", "GetComponentInChildren", "GetComponentInParent", "Instantiate",
                        "GetRectTransform", "GetChild", "Find", "parent", "GetParent"}


@dataclass
class Finding:
    path: str
    line: int
    site: str
    text: str

    def __str__(self):
        return f"{self.path}:{self.line}: {self.site}: {self.text}"


class Tree:
    """Every source of one root, parsed, with the class families the checks need."""

    def __init__(self, root, files=None):
        self.root = Path(root)
        self.files = files if files is not None else source_files(self.root)
        self.sources = []
        for rel in self.files:
            text = (self.root / rel).read_text(encoding="utf-8", errors="replace")
            self.sources.append(SourceScopes(rel.as_posix(), tokenize(blank(text))))
        bases = defaultdict(set)
        self.class_info = defaultdict(list)
        for source in self.sources:
            for info in source.classes:
                bases[info.name].update(info.bases)
                self.class_info[info.name].append(info)
        self.bases = bases
        self.engine = _closure(bases, {ENGINE_ROOT})
        self.pooled = _closure(bases, {POOLED_ROOT}) - self.engine
        # A class whose instance is a NoDestructor (or befriends it) lives for the process.
        lasting = set(IMMORTAL_ROOTS) | {name for name, infos in self.class_info.items()
                                         if any(info.never_destroyed for info in infos)}
        for source in self.sources:
            toks = source.tokens
            for i in range(len(toks) - 2):
                if toks[i].text == "NoDestructor" and toks[i + 1].text == "<" and is_identifier(toks[i + 2].text):
                    if i + 3 < len(toks) and toks[i + 3].text == ">":
                        lasting.add(toks[i + 2].text)
                # `static T instance;`: a function's own instance, kept for the process.
                if toks[i].text == "static" and toks[i + 1].text in self.class_info and is_identifier(toks[i + 2].text) \
                        and i + 3 < len(toks) and toks[i + 3].text in (";", "{"):
                    lasting.add(toks[i + 1].text)
        self.immortal = _closure(bases, lasting) - self.engine - self.pooled
        self.kept = self.engine | self.pooled

    def kind_of(self, name):
        if name in self.engine:
            return "engine object"
        if name in self.pooled:
            return "pooled object"
        return None

    def methods_of(self, cls):
        """Member function names of cls and its bases."""
        out = set()
        seen = set()
        stack = [cls]
        while stack:
            c = stack.pop()
            if c in seen:
                continue
            seen.add(c)
            for info in self.class_info.get(c, ()):
                out |= info.methods
            stack.extend(self.bases.get(c, ()))
        return out


def _closure(bases, roots):
    out = set(roots)
    changed = True
    while changed:
        changed = False
        for name, of in bases.items():
            if name not in out and of & out:
                out.add(name)
                changed = True
    return out


# --- the first kind: kept raw pointers -------------------------------------------------------------

def raw_kept_type(tree, type_tokens):
    """(class, kind) when the type holds a raw pointer or reference to a kept class outside any
    safe template and outside any parameter list; None otherwise."""
    templates = []  # names of the templates whose argument list we are in
    paren = 0
    last_name = None
    for k, t in enumerate(type_tokens):
        if t == "(":
            paren += 1
        elif t == ")":
            paren -= 1
        elif t == "<":
            templates.append(last_name or "")
        elif t == ">":
            if templates:
                templates.pop()
        if paren:
            continue
        if is_identifier(t):
            last_name = t
        if t in tree.kept and not any(name in SAFE_TEMPLATES for name in templates):
            rest = type_tokens[k + 1:k + 3]
            if rest and rest[0] == "const":
                rest = rest[1:]
            if rest and rest[0] in ("*", "&"):
                return t, tree.kind_of(t)
    return None


def kept_pointer_findings(tree):
    findings = []
    for source in tree.sources:
        for decl in source.declarations:
            if "operator" in decl.tokens:
                continue
            for name, type_tokens, line in decl.names:
                hit = raw_kept_type(tree, type_tokens)
                if not hit:
                    continue
                cls, kind = hit
                site = f"{decl.owner}::{name}" if decl.owner else f"::{name}"
                findings.append(Finding(source.path, line, site,
                                        f"keeps a raw pointer or reference to the {kind} {cls}: "
                                        f"keep it by {'engine::Ref' if kind == 'engine object' else 'Pool::PoolRef'}"))
    return findings


# --- the second kind: raw owners in deferred callbacks ---------------------------------------------

@dataclass
class Lambda:
    index: int           # its '['
    close: int           # its ']'
    captures: list       # capture items, each a token list
    callee: str          # the operation it is handed to ('' when none)
    call_open: int       # that call's '(' (or -1)
    argument: int        # which argument of that call it is


def find_lambdas(source, begin, end):
    toks = source.tokens
    out = []
    for i in range(begin, end):
        if toks[i].text != "[":
            continue
        if i > 0 and toks[i - 1].text not in LAMBDA_PREVIOUS:
            continue
        if i + 1 < len(toks) and toks[i + 1].text == "[":
            continue
        close = source.match[i]
        if close + 1 >= len(toks) or toks[close + 1].text not in LAMBDA_NEXT:
            continue
        captures = _split_top(toks, i + 1, close)
        callee, call_open, argument = _enclosing_call(source, i)
        out.append(Lambda(i, close, captures, callee, call_open, argument))
    return out


def _split_top(toks, begin, end):
    texts = [toks[k].text for k in range(begin, end)]
    return split_top_level(texts, ("(", "[", "{", "<"), (")", "]", "}", ">"))


def _enclosing_call(source, i):
    """The name of the call whose argument list holds tokens[i], its '(' and the argument's
    position; ('', -1, 0) when there is none before the statement's start."""
    toks = source.tokens
    k = i - 1
    commas = 0
    while k >= 0:
        t = toks[k].text
        if t in (")", "]", "}"):
            k = _opener(source, k) - 1
            continue
        if t == ",":
            commas += 1
        if t in ("(", "{"):
            break
        if t == ";":
            return "", -1, 0
        k -= 1
    if k < 0:
        return "", -1, 0
    q = k - 1
    if q >= 0 and toks[q].text == ">":
        depth = 0
        while q >= 0:
            if toks[q].text == ">":
                depth += 1
            elif toks[q].text == "<":
                depth -= 1
                if depth == 0:
                    break
            q -= 1
        q -= 1
    name = toks[q].text if q >= 0 and is_identifier(toks[q].text) else ""
    return name, k, commas


def _opener(source, close):
    # match[] maps an opener to its closer; walk back to find the opener of this closer.
    toks = source.tokens
    pairs = {")": "(", "]": "[", "}": "{"}
    want = pairs[toks[close].text]
    depth = 0
    k = close
    while k >= 0:
        t = toks[k].text
        if t == toks[close].text:
            depth += 1
        elif t == want:
            depth -= 1
            if depth == 0:
                return k
        k -= 1
    return 0


def _call_arguments(source, open_index):
    toks = source.tokens
    return _split_top(toks, open_index + 1, source.match[open_index])


def _receiver(source, open_index):
    """The tokens naming what a call is made on: `a.b->Run(` gives [a . b ->]."""
    toks = source.tokens
    k = open_index - 2
    out = []
    while k >= 0 and toks[k].text in (".", "->", "::"):
        out.insert(0, toks[k].text)
        k -= 1
        if k >= 0 and toks[k].text == ")":
            o = _opener(source, k)
            out.insert(0, "()")
            k = o - 1
        if k >= 0 and is_identifier(toks[k].text):
            out.insert(0, toks[k].text)
            k -= 1
    return out


class BodyView:
    """One function body and what it declares, for the types of captured names."""

    def __init__(self, tree, source, body):
        self.tree = tree
        self.source = source
        self.body = body
        # name -> [(token index, kept class or None)]: each declaration of the name in the body,
        # None when it is no raw kept pointer.
        self.decls = defaultdict(list)
        for param in body.params:
            self._note(param, body.begin)
        toks = source.tokens
        stmt = body.begin + 1
        for k in range(body.begin + 1, body.end):
            if toks[k].text in (";", "{", "}", "(", ")", ","):
                self._note([x.text for x in toks[stmt:k]], stmt)
                stmt = k + 1

    def raw_at(self, name, at):
        """The kept class of the raw pointer `name` declared last before token `at`, or None."""
        found = None
        for index, kind in self.decls.get(name, ()):
            if index < at:
                found = kind
        return found

    def _note(self, tokens, at):
        """Notes `Type* name`, `Type* name = ...`, `for (Type* name : ...)` and `auto* name = call()`
        where the call answers an engine pointer; other declarations as no raw pointer."""
        init = []
        for stop in ("=", ":"):
            if stop in tokens:
                k = tokens.index(stop)
                tokens, init = tokens[:k], tokens[k + 1:]
        if len(tokens) < 2 or not is_identifier(tokens[-1]):
            return
        name, before = tokens[-1], tokens[:-1]
        if before[-1] == "const" and len(before) > 1:
            before = before[:-1]
        kind = None
        if before[-1] == "*":
            hit = raw_kept_type(self.tree, before)
            if hit:
                kind = hit[0]
            elif "auto" in before[-3:] and self._engine_init(init):
                kind = "engine"
        elif before[-1] == "auto" and self._engine_init(init):
            kind = "engine"
        elif not (is_identifier(before[-1]) or before[-1] in (">", "&")):
            return  # no declaration
        self.decls[name].append((at, kind))

    @staticmethod
    def _engine_init(init):
        return bool(init) and "Ref" not in init and any(t in ENGINE_POINTER_CALLS for t in init[:8])


def _covers_this(owner_tokens):
    """An owner expression that stands for `this` or something it owns."""
    if not owner_tokens:
        return False
    if owner_tokens in (["this"], ["*", "this"]):
        return True
    if "this" in owner_tokens:
        return True
    first = owner_tokens[0]
    # A member (m_alive, m_life, alive) or an accessor of this object (Alive(), weak_from_this()).
    return first.startswith("m_") or first.startswith("m") and len(first) > 1 and first[1].isupper() \
        or first in ("alive", "life", "token", "Alive", "Life", "weak_from_this", "shared_from_this")


def deferred_findings(tree):
    findings = []
    for source in tree.sources:
        for body in source.bodies:
            view = None
            # A static member function has no `this` to capture.
            in_member = bool(body.owner) and body.name in tree.methods_of(body.owner)
            immortal = body.owner in tree.immortal
            named = {}  # local lambda name -> Lambda
            for lam in find_lambdas(source, body.begin + 1, body.end):
                toks = source.tokens
                # `auto name = [..]`: checked where the name is handed on.
                if lam.callee == "" and lam.index >= 2 and toks[lam.index - 1].text == "=" \
                        and is_identifier(toks[lam.index - 2].text):
                    named[toks[lam.index - 2].text] = lam
                    continue
                found = _handed_to(source, lam)
                if not found:
                    continue
                op, owner = found
                if view is None:
                    view = BodyView(tree, source, body)
                problem = _capture_problem(view, lam, in_member, immortal, owner)
                if problem:
                    findings.append(_deferred_finding(source, body, lam, op, problem))
            # Named lambdas handed to a deferred operation later in the body.
            for k in range(body.begin + 1, body.end):
                t = source.tokens[k].text
                if t not in named or k <= named[t].close or source.tokens[k - 1].text in (".", "->", "::"):
                    continue
                callee, open_index, argument = _enclosing_call(source, k)
                handed = Lambda(named[t].index, named[t].close, named[t].captures, callee, open_index, argument)
                found = _handed_to(source, handed)
                if not found:
                    continue
                op, owner = found
                if view is None:
                    view = BodyView(tree, source, body)
                problem = _capture_problem(view, handed, in_member, immortal, owner)
                if problem:
                    findings.append(_deferred_finding(source, body, handed, op, problem, line=source.tokens[k].line))
    return findings


def _handed_to(source, lam):
    """(operation, owner tokens or None) when the lambda is handed to something that keeps it;
    None otherwise. The owner is Owned's first argument, or the host of a host-bound call."""
    # Through std::move / std::forward to the call that takes it.
    while lam.callee in PASS_THROUGH and lam.call_open >= 0:
        callee, open_index, argument = _enclosing_call(source, lam.call_open)
        lam = Lambda(lam.index, lam.close, lam.captures, callee, open_index, argument)
    name = lam.callee
    if name == "Owned":
        args = _call_arguments(source, lam.call_open)
        return "Owned", (args[0] if lam.argument > 0 and args else [])
    spec = DEFERRED_OPERATIONS.get(name)
    if spec is None:
        return None
    receivers, host = spec[:2]
    if len(spec) > 2 and lam.argument != spec[2]:
        return None
    receiver = _receiver(source, lam.call_open)
    if receivers is not None and not any(r in receivers for r in receiver):
        return None
    owner = None
    if host == "receiver":
        # Called on nothing or on this: the lambda's `this` is the host.
        owner = ["this"] if not receiver or receiver[:2] == ["this", "->"] else [t for t in receiver if t not in (".", "->")]
    elif host == "arg0":
        args = _call_arguments(source, lam.call_open)
        owner = args[0] if args and lam.argument > 0 else None
        if owner == ["*", "this"]:
            owner = ["this"]
    return name, owner


def _capture_problem(view, lam, in_member, immortal, owner):
    """What the lambda keeps that may be gone when it runs; None when nothing."""
    for cap in lam.captures:
        if not cap:
            continue
        if cap == ["&"]:
            return "captures everything by reference"
        if cap[0] == "&" and len(cap) >= 2:
            if owner is not None and owner == [cap[1]]:
                continue  # the host itself, which the call runs on
            return f"captures {cap[1]} by reference"
        if cap == ["="]:
            if in_member and not immortal and not (owner is not None and _covers_this(owner)):
                return "captures this by copy-default (=)"
            continue
        if cap in (["this"],) or (len(cap) >= 3 and cap[1] == "=" and cap[2:] == ["this"]):
            if immortal:
                continue
            if owner is not None and _covers_this(owner):
                continue
            return "captures a raw this"
        if cap == ["*", "this"]:
            continue
        name = cap[0]
        if len(cap) >= 3 and cap[1] == "=":
            init = cap[2:]
            if any(t in WATCHING for t in init):
                continue
            kind = view.raw_at(init[0], lam.index) if len(init) == 1 else None
            if kind:
                if owner is not None and owner == init:
                    continue
                return f"keeps {name}, a raw {kind} pointer"
            if any(t in ENGINE_POINTER_CALLS for t in init) and "std" not in init[:1]:
                if owner is not None and owner == init:
                    continue
                return f"keeps {name}, a raw engine pointer"
            continue
        kind = view.raw_at(name, lam.index) if len(cap) == 1 else None
        if kind:
            if owner is not None and owner == [name]:
                continue
            return f"keeps {name}, a raw {kind} pointer"
    return None


def _deferred_finding(source, body, lam, op, problem, line=None):
    func = f"{body.owner}::{body.name}" if body.owner else body.name
    advice = ("the owner it is handed with is not what it keeps" if op == "Owned"
              else "hand it with its owner (engine::Owned)")
    return Finding(source.path, line or source.tokens[lam.index].line, f"{func} -> {op}",
                   f"a callback kept for later {problem}: {advice}")


# --- the allow file ---------------------------------------------------------------------------------

@dataclass
class AllowEntry:
    path: str
    site: str
    reason: str
    line: int
    used: bool = False


def read_allow(path):
    entries = []
    errors = []
    heading = ""
    for number, raw in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        text = raw.strip()
        if not text or text.startswith("# "):
            continue
        if text.startswith("## "):
            heading = text[3:].strip()
            continue
        if text.startswith("#"):
            continue
        first, _, rest = text.partition(" ")
        site, colon, reason = rest.partition(": ")
        site = site.strip() if colon else rest.strip()
        reason = reason.strip() if colon else ""
        if not reason and heading.lower().startswith("not yet converted"):
            reason = heading
        if not first or not site:
            errors.append(f"{path}:{number}: an entry is '<file> <site>: <reason>'")
            continue
        if not reason:
            errors.append(f"{path}:{number}: {first} {site}: no reason given")
            continue
        entries.append(AllowEntry(first, site, reason, number))
    return entries, errors


def check(root, allow_path, listing=False):
    tree = Tree(root)
    findings = kept_pointer_findings(tree) + deferred_findings(tree)
    findings.sort(key=lambda f: (f.path, f.line, f.site))
    entries, errors = read_allow(allow_path) if allow_path and Path(allow_path).exists() else ([], [])
    by_site = {}
    for entry in entries:
        if (entry.path, entry.site) in by_site:
            errors.append(f"{allow_path}:{entry.line}: {entry.path} {entry.site}: listed twice")
            entry.used = True
            continue
        by_site[(entry.path, entry.site)] = entry
    refused = []
    for finding in findings:
        entry = by_site.get((finding.path, finding.site))
        if entry:
            entry.used = True
        else:
            refused.append(finding)
    if listing:
        for finding in findings:
            print(finding)
        return 0
    for entry in entries:
        if not entry.used:
            errors.append(f"{allow_path}:{entry.line}: {entry.path} {entry.site}: allowed, but nothing there "
                          "is flagged any more: take the entry out")
    for finding in refused:
        print(finding)
    for error in errors:
        print(error)
    if refused or errors:
        print(f"check_lifetimes: {len(refused)} finding(s) not allowed, {len(errors)} allow-file error(s) "
              f"({len(findings)} flagged, {len(findings) - len(refused)} allowed)", file=sys.stderr)
        return 1
    return 0


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=str(here.parent), help="the tree to check (default: this checkout)")
    parser.add_argument("--allow", default=None, help="the allow file (default: tools/lifetimes.allow of the root)")
    parser.add_argument("--list", action="store_true", help="print every finding, allowed or not, and exit 0")
    args = parser.parse_args()
    allow = args.allow if args.allow is not None else str(Path(args.root) / "tools" / "lifetimes.allow")
    return check(args.root, allow, args.list)


if __name__ == "__main__":
    sys.exit(main())
