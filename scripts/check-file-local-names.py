#!/usr/bin/env python3
"""Fails when two .cpp files of one CMake target define the same file-local name.

The CI presets compile each target's files in unity batches, where the anonymous namespaces and static definitions of
the files in one batch share a translation unit: a name defined in two files compiles only while the two land in
different batches, and breaks (or quietly picks another overload) when a file is added. The targets and their files
are read from the CMakeLists.txt files; the definitions from the sources, by a light scan (comments, strings and
preprocessor lines removed, braces followed), which knows namespaces, types, functions, constants and aliases.

Usage: scripts/check-file-local-names.py   (from anywhere; prints each repeated name and exits 1 if there is one)
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CMAKE_DIRS = ["src", "tests", "scripts", "bench", "fuzz"]

# ---- targets ------------------------------------------------------------------------------------------------------


def cmake_commands(text):
    text = re.sub(r"#[^\n]*", "", text)
    for match in re.finditer(r"\b(add_library|add_executable|target_sources)\s*\(([^)]*)\)", text):
        yield match.group(1), match.group(2).split()


def targets():
    """Maps each target to the .cpp files of this tree it compiles."""
    sources = defaultdict(set)
    for top in CMAKE_DIRS:
        for listfile in (ROOT / top).rglob("CMakeLists.txt"):
            if "build" in listfile.relative_to(ROOT).parts[:1]:
                continue
            for command, args in cmake_commands(listfile.read_text()):
                if not args:
                    continue
                for arg in args[1:]:
                    arg = arg.replace("${PROJECT_SOURCE_DIR}", str(ROOT))
                    if not arg.endswith(".cpp") or "${" in arg:
                        continue
                    path = (listfile.parent / arg).resolve()
                    if path.exists():
                        sources[args[0]].add(path)
    return sources


# ---- file-local names ---------------------------------------------------------------------------------------------

TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|->|\S")


def tokens(text):
    text = re.sub(r"\\\n", " ", text)
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    text = re.sub(r'R"([^(]*)\(.*?\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])+'", "0", text)
    text = re.sub(r"^\s*#[^\n]*", " ", text, flags=re.M)
    return TOKEN.findall(text)


CLOSING = {"(": ")", "[": "]", "{": "}"}
KEYWORDS = {"const", "constexpr", "consteval", "constinit", "inline", "static", "extern", "thread_local", "mutable",
            "volatile", "auto", "unsigned", "signed", "operator", "noexcept", "override", "final"}


def skip_group(toks, i):
    """Returns the index after the bracket group that opens at toks[i]."""
    depth = 0
    while i < len(toks):
        if toks[i] in CLOSING:
            depth += 1
        elif toks[i] in (")", "]", "}"):
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def skip_template_head(toks, i):
    """Skips 'template <...>' at toks[i]."""
    if toks[i] != "template" or i + 1 >= len(toks) or toks[i + 1] != "<":
        return i
    depth, i = 0, i + 1
    while i < len(toks):
        if toks[i] == "<":
            depth += 1
        elif toks[i] == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        elif toks[i] in ("(", "["):
            i = skip_group(toks, i) - 1
        i += 1
    return i


def declared_name(head):
    """The name a namespace-scope declaration (its tokens before any body or initialiser) declares."""
    if not head:
        return None
    if head[0] in ("struct", "class", "union", "enum"):
        rest = [t for t in head[1:] if t not in ("class", "struct")]
        return rest[0] if rest and re.match(r"[A-Za-z_]", rest[0]) else None
    if head[0] == "using":
        return head[1] if len(head) > 2 and head[2] == "=" else None
    if head[0] in ("static_assert", "friend", "typedef"):
        return head[-1] if head[0] == "typedef" else None
    # A function or a variable: the name stands before the first '(' , '=', '{' or '[' outside template arguments.
    angle = 0
    for k, tok in enumerate(head):
        if tok == "<" and k > 0 and re.match(r"[A-Za-z_]", head[k - 1]) and head[k - 1] != "operator":
            angle += 1
        elif tok == ">" and angle:
            angle -= 1
        elif angle == 0 and tok in ("(", "=", "{", "["):
            if k >= 2 and head[k - 2] == "operator":
                return None
            name = head[k - 1] if k else None
            if name and re.match(r"[A-Za-z_]\w*$", name) and name not in KEYWORDS:
                if k >= 2 and head[k - 2] == "::":
                    return None  # a definition of something declared elsewhere
                return name
            return None
    name = head[-1]
    return name if re.match(r"[A-Za-z_]\w*$", name) and name not in KEYWORDS else None


def file_local_names(path):
    """Maps the qualified name of every file-local definition in a source file to the type it aliases (or None)."""
    toks = tokens(path.read_text(errors="replace"))
    found = {}

    def scope(i, prefix, local):
        head = []
        while i < len(toks):
            tok = toks[i]
            if tok == "}":
                return i + 1
            if not head and tok == "template":
                i = skip_template_head(toks, i)
                continue
            if not head and tok == "namespace":
                j = i + 1
                name = []
                while j < len(toks) and toks[j] not in ("{", ";", "="):
                    name.append(toks[j])
                    j += 1
                if j < len(toks) and toks[j] == "=":
                    while j < len(toks) and toks[j] != ";":  # an alias of a namespace may be repeated
                        j += 1
                    i = j + 1
                elif j < len(toks) and toks[j] == "{":
                    inner = prefix + [t for t in name if t != "::" and t != "inline"]
                    i = scope(j + 1, inner, local or not name)
                else:
                    i = j + 1
                continue
            if not head and tok == "extern" and i + 2 < len(toks) and toks[i + 1] == '""' and toks[i + 2] == "{":
                i = scope(i + 3, prefix, local)
                continue
            if tok == ";":
                record(head, prefix, local)
                head = []
                i += 1
                continue
            if tok in ("(", "["):
                # Only the bracket stands for its group: the declaration's own tokens are what name it.
                head.extend([tok, CLOSING[tok]])
                i = skip_group(toks, i)
                continue
            if tok == "{":
                i = skip_group(toks, i)
                kind = head[0] if head else ""
                if kind in ("struct", "class", "enum", "union"):
                    record(head, prefix, local)
                    head = []
                    if i < len(toks) and toks[i] == ";":
                        i += 1
                elif ")" in head and "=" not in head:
                    record(head, prefix, local)  # a function's body
                    head = []
                else:
                    head.append("{")  # an initialiser: the declaration ends at its ';'
                continue
            head.append(tok)
            i += 1
        return i

    def record(head, prefix, local):
        words = [t for t in head if t not in ("[", "]")] if head and head[0] == "[" else head
        if not words:
            return
        is_static = words[0] == "static" or (words[0] in ("inline", "constexpr") and "static" in words[:3])
        if not (local or is_static):
            return
        if words[0] == "using" and len(words) > 1 and words[1] == "namespace":
            return
        name = declared_name([t for t in words if t != "static"] if is_static else words)
        if not name or re.match(r"[A-Z][A-Z0-9_]+$", name):
            return  # none, or a macro's use (TEST_F(...) {...})
        # A type alias may be repeated as long as it names the same type.
        alias = " ".join(words[3:]) if words[0] == "using" else None
        found[("::".join(prefix + [name]))] = alias

    scope(0, [], False)
    return found


def main():
    failures = []
    for target, files in sorted(targets().items()):
        owners = defaultdict(dict)
        for path in files:
            for name, alias in file_local_names(path).items():
                owners[name][path.relative_to(ROOT).as_posix()] = alias
        for name, paths in sorted(owners.items()):
            aliases = set(paths.values())
            if len(paths) > 1 and (None in aliases or len(aliases) > 1):
                failures.append(f"{target}: '{name}' is file-local in {', '.join(sorted(paths))}")
    if failures:
        print("These names are defined file-locally in more than one file of a target; the unity build puts such files in"
              " one translation unit, where they clash. Give each its own name:", file=sys.stderr)
        for failure in failures:
            print("  " + failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
