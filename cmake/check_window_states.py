#!/usr/bin/env python3
"""Fails when a window keeps state of its own outside WindowState<> (core/WindowStates.h).

The common test reset returns every WindowState<> to its first value; a mutable static
(in a function, a class or at file scope, also `inline`, `constinit` or `thread_local`, and
also one written on the line of its function) or a file-scope variable in engine/, sources/
or ui/ would keep a value from one test to the next, and from one window to the one made
after it.

    python3 cmake/check_window_states.py <repository>

A few statics are not a window's state; they are listed in ALLOWED with the reason.
"""
import pathlib
import re
import sys

FOLDERS = ("engine", "sources", "ui")

# (file, name): why the static is not a window's state.
ALLOWED = {
    ("ui/ChartBridge.cpp", "charts"): "the charts behind the slots, made and freed with each slot",
    ("ui/Wiring.cpp", "seams"): "the program's seam implementations, installed by the start-up",
    ("sources/SourceCharts.cpp", "none"): "the seam's fallback that does nothing and holds nothing",
    ("engine/Groups.cpp", "none"): "the seam's fallback that does nothing and holds nothing",
    ("engine/OptimisationDisplay.cpp", "none"): "the seam's fallback that does nothing and holds nothing",
    ("engine/RunSeams.cpp", "none"): "the seams' fallbacks that do nothing and hold nothing",
    ("engine/RunState.cpp", "state"): "the RUN's own globals, no window's; the test reset clears them",
    ("engine/RunProgress.cpp", "settings"): "the RUN's pacing, no window's; the test reset restores it",
    ("engine/RunEvaluator.cpp", "hoisting"): "a switch of the RUN's evaluation; the test reset restores it",
    ("engine/RunEvaluator.cpp", "columns"): "a switch of the RUN's evaluation; the test reset restores it",
    ("engine/RunPool.cpp", "workers"): "a setting of the RUN's pool, no window's; the test reset restores it",
    ("engine/RunPool.cpp", "copies"): "a setting of the RUN's pool, no window's; the test reset restores it",
    ("engine/RunPool.cpp", "chunked"): "a setting of the RUN's pool, no window's; the test reset restores it",
    ("engine/RunPool.cpp", "evaluations"): "a setting of the RUN's pool, no window's; the test reset restores it",
    ("engine/RunPool.cpp", "threads"): "the RUN's worker threads, idle between RUNs and holding no values",
    ("engine/RunCombinationChunks.cpp", "tEngineMemory"):
        "a worker thread's memory for its engine; every chunk starts its tables afresh",
}

_KEYWORDS = ("return", "using", "typedef", "namespace", "class", "struct", "union", "enum",
             "template", "extern", "friend", "static_assert", "constexpr", "consteval",
             "case", "default", "public", "private", "protected",
             "goto", "break", "continue", "delete", "throw", "co_return", "else", "do")


def _strip(text):
    """The text without comments and string or character literals (lines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _without_templates(decl):
    previous = None
    while previous != decl:
        previous = decl
        decl = re.sub(r"<[^<>]*>", "", decl)
    return decl


# Specifiers that leave a declaration what it is: a variable stays changeable after them.
_SPECIFIERS = re.compile(r"^(?:(?:static|inline|constinit|thread_local|extern\s+thread_local)\b\s*)+")

# Where a declaration of static storage starts: `static`, `thread_local`, or a file-scope
# `inline` or `constinit`, in any order.
_STATIC_START = re.compile(r"(?:static|thread_local)\b")

_NAME = re.compile(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?(?:=|;|\{)")


def _mutable_variable(decl):
    """The variable's name when the declaration (after `static`, or at file scope) is of a
    variable that can change; None for functions, types and constants."""
    if re.search(r"\bWindowState\s*<", decl):
        return None  # a name for a part of a gathered state
    decl = _SPECIFIERS.sub("", _without_templates(decl.strip()))
    if not decl or decl.split()[0].rstrip("*&") in _KEYWORDS:
        return None
    # The declarator ends at the first '=', ';' or '{'; a '(' before it makes a function.
    end = re.search(r"[=;{(]", decl)
    if not end or end.group() == "(":
        return None
    head = decl[:end.start()].rstrip()
    name = _NAME.search(decl[:end.end()])
    if not name:
        return None
    # const at the left binds to the object unless a pointer follows without its own const.
    words = head.replace("*", " * ").replace("&", " & ").split()
    if "const" in words[:2] or words[-2:-1] == ["const"]:
        pointers = [i for i, w in enumerate(words) if w == "*"]
        if not pointers or "const" in words[pointers[-1] + 1:]:
            return None
    if len(words) < 2:
        return None
    return name.group(1)


def check_file(root, path):
    rel = path.relative_to(root).as_posix()
    text = _strip(path.read_text(encoding="utf-8", errors="replace"))
    found = []
    depth = 0          # braces of functions and classes (namespaces not counted)
    stack = []
    pending = ""       # text since the last statement or brace, to tell what a brace opens
    for number, line in enumerate(text.split("\n"), 1):
        stripped = line.strip()
        if stripped.startswith("#"):
            continue
        statement = stripped
        # A line that goes on with a statement begun above starts no declaration.
        continued = pending.strip() != ""
        m = _STATIC_START.match(statement)
        if m and not statement.startswith("static_assert"):
            name = _mutable_variable(statement)
            if name:
                found.append((rel, number, name, "a static"))
        elif depth == 0 and not continued and statement and not statement.startswith(("}", "{", ")")):
            name = _mutable_variable(statement)
            bare = _without_templates(statement)
            if name and re.search(r"[;}]\s*$", bare) and "(" not in bare.split("=")[0]:
                found.append((rel, number, name, "a file-scope variable"))
        # Statements after the first on the line: a static inside a one-line function.
        for later in re.finditer(r"[{;}]\s*((?:static|thread_local)\b.*)$", statement):
            if statement.startswith("static_assert", later.start(1)) or later.start(1) == 0:
                continue
            name = _mutable_variable(later.group(1))
            if name and (rel, number, name) not in {(f[0], f[1], f[2]) for f in found}:
                found.append((rel, number, name, "a static"))
        for ch in line:
            if ch == "{":
                opens_namespace = re.search(r"\bnamespace\b[^;{}]*$", pending) is not None or \
                    re.search(r"\bextern\s*$", pending) is not None
                stack.append(not opens_namespace)
                if not opens_namespace:
                    depth += 1
                pending = ""
            elif ch == "}":
                if stack and stack.pop():
                    depth -= 1
                pending = ""
            elif ch == ";":
                pending = ""
            else:
                pending += ch
        pending += " "
    return [f for f in found if (f[0], f[2]) not in ALLOWED]


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1]).resolve()
    files = sorted(p for folder in FOLDERS for pattern in ("*.cpp", "*.h")
                   for p in (root / folder).rglob(pattern))
    if not files:
        print(f"no source files found below {root}", file=sys.stderr)
        return 1
    found = [f for p in files for f in check_file(root, p)]
    for rel, number, name, what in found:
        print(f"{rel}:{number}: {what} `{name}` keeps window state outside WindowState<>")
    if found:
        print(f"{len(found)} window state(s) outside the one reset", file=sys.stderr)
        return 1
    print(f"Every window state of {', '.join(FOLDERS)} is a WindowState<> ({len(files)} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
