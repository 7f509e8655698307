#!/usr/bin/env python3
"""Prints the sources clang-tidy must check after the given files changed, one per line.

A changed source is checked itself. A changed header is checked through every source that includes it, directly or
through other headers of the tree, since clang-tidy reports a header's findings only in the sources that include it.
A changed .clang-tidy checks every source. Paths are relative to the top of the tree, which is the current folder.
"""

import os
import re
import sys

ROOTS = ("src", "tests", "bench", "fuzz", "scripts")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def tree_files():
    for root in ROOTS:
        for folder, _, names in os.walk(root):
            for name in names:
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def resolve(include, includer, headers):
    """The headers an include line may name: the includer's own folder first, else every header whose path ends with
    it (the layers' include roots all lie inside the tree; more than one match checks them all)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(includer), include))
    if beside in headers:
        return [beside]
    suffix = "/" + include
    return [header for header in headers if header.endswith(suffix)]


def main(changed):
    files = sorted(tree_files())
    sources = [f for f in files if f.endswith(".cpp")]
    if ".clang-tidy" in changed:
        return sources
    headers = {f for f in files if f.endswith(".h")}
    included_by = {}
    for includer in files:
        with open(includer, encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for include in INCLUDE.findall(text):
            for header in resolve(include, includer, headers):
                included_by.setdefault(header, set()).add(includer)

    chosen = set()
    seen = set()
    pending = []
    for path in changed:
        if path.endswith(".cpp") and os.path.isfile(path):
            chosen.add(path)
        elif path.endswith(".h"):
            pending.append(path)
            same_name = path[:-2] + ".cpp"
            if os.path.isfile(same_name):
                chosen.add(same_name)
    while pending:
        header = pending.pop()
        if header in seen:
            continue
        seen.add(header)
        for includer in included_by.get(header, ()):
            if includer.endswith(".cpp"):
                chosen.add(includer)
            else:
                pending.append(includer)
    return sorted(chosen)


if __name__ == "__main__":
    for source in main(sys.argv[1:]):
        print(source)
