#!/usr/bin/env python3
"""Fails when an engine folder includes a folder above it.

The order of the folders under engine/libcef/ is the one engine/README.md
lists them in, lowest first; a file may include its own folder and the
folders listed before it, never one listed after it.
    tools/check_engine_layers.py [PROJECT_ROOT]
"""
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..")
libcef = os.path.join(root, "engine", "libcef")

# The README's listing: "    libcef/ ..." and then one "      folder/" line
# per folder, until the listing goes back to the outer level.
order = []
with open(os.path.join(root, "engine", "README.md"), encoding="utf-8") as f:
    in_listing = False
    for line in f:
        if re.match(r"^    libcef/", line):
            in_listing = True
        elif in_listing:
            folder = re.match(r"^      ([a-z0-9_]+)/", line)
            if folder:
                order.append(folder.group(1))
            elif re.match(r"^    \S", line) or not line.strip():
                break

problems = []
folders = sorted(d for d in os.listdir(libcef)
                 if os.path.isdir(os.path.join(libcef, d)))
for folder in folders:
    if folder not in order:
        problems.append("engine/libcef/%s/ is not in engine/README.md's "
                        "folder order" % folder)
        continue
    for name in sorted(os.listdir(os.path.join(libcef, folder))):
        path = os.path.join(libcef, folder, name)
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                included = re.match(r'\s*#\s*include\s+"libcef/([a-z0-9_]+)/',
                                    line)
                if not included:
                    continue
                other = included.group(1)
                if other not in order or order.index(other) > order.index(
                        folder):
                    problems.append("engine/libcef/%s/%s:%d includes %s/, a "
                                    "folder higher than %s/" %
                                    (folder, name, number, other, folder))

for problem in problems:
    print(problem)
if not order:
    print("engine/README.md lists no folder order")
    sys.exit(1)
sys.exit(1 if problems else 0)
