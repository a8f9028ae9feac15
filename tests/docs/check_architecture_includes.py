#!/usr/bin/env python3
"""Holds the folder table of docs/ARCHITECTURE.md against the #include lines of the sources.

    check_architecture_includes.py [repository root]
    check_architecture_includes.py --self-test

The table's "includes from" column is the only list of allowed dependencies: a backticked folder (ending in
"/") allows every file in it and in its subfolders that have no row of their own, a backticked file allows
that file alone, and a folder always includes its own files. Every include that reaches another row's
files must be named, and every name must be used by at least one include, so the page says no more and no
less than the code does. Includes that reach outside the repository (JUCE, the standard library, system
headers) are not the table's business.
"""

import os
import re
import sys
import tempfile

PAGE = "docs/ARCHITECTURE.md"
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cpp", ".mm")
# Headers the build generates: juce_add_binary_data compiles resources/ into QvTarvexData.h.
GENERATED = {"QvTarvexData.h": "resources/"}
# Where quoted and angle includes are looked for after the including file's own folder: the repository root
# (every target) and tests/ (the test targets' include folder).
INCLUDE_DIRS = ("", "tests")

INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
BACKTICKED = re.compile(r"`([^`\s]+)`")


def read_table(root):
    """The folder table: {folder: set of allowed folders and files}, in the order of the rows."""
    rows = {}
    column = None
    in_section = False
    with open(os.path.join(root, PAGE), encoding="utf-8") as page:
        for line in page:
            if line.startswith("## "):
                in_section = line.strip() == "## Folders"
                continue
            if not in_section or not line.startswith("|"):
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if column is None:
                headers = [cell.lower() for cell in cells]
                column = next((i for i, h in enumerate(headers) if h.startswith("includes from")), None)
                if column is None:
                    raise SystemExit(f"{PAGE}: the Folders table has no 'includes from' column")
                continue
            if set(cells[0]) <= set("-: "):
                continue
            folder = BACKTICKED.search(cells[0])
            if folder is None or not folder.group(1).endswith("/"):
                raise SystemExit(f"{PAGE}: a Folders row names no folder: {line.strip()}")
            rows[folder.group(1)] = {t for t in BACKTICKED.findall(cells[column]) if "/" in t}
    if not rows:
        raise SystemExit(f"{PAGE}: no Folders table found")
    return rows


def row_of(path, folders):
    """The row a repository path belongs to: the longest folder that holds it."""
    holders = [f for f in folders if path.startswith(f)]
    return max(holders, key=len) if holders else None


def resolve(root, including_dir, quote, name):
    """The repository path an include reaches, "" for one outside the repository, None for a quoted include
    that reaches nothing."""
    if name in GENERATED:
        return GENERATED[name]
    bases = ([including_dir] if quote == '"' else []) + list(INCLUDE_DIRS)
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, name))
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None if quote == '"' and name != "JuceHeader.h" else ""


def allows(allowed, target, folders):
    """The allowance that covers target, or None."""
    for entry in allowed:
        if entry.endswith("/"):
            if target.startswith(entry) and row_of(target, folders) == entry:
                return entry
        elif target == entry:
            return entry
    return None


def check(root):
    """The complaints, one line each; none when the page and the includes agree."""
    table = read_table(root)
    folders = list(table)
    complaints = []
    used = {folder: set() for folder in folders}
    for folder in folders:
        for entry in sorted(table[folder]):
            if not os.path.exists(os.path.join(root, entry)) and entry not in GENERATED.values():
                complaints.append(f"{PAGE}: the {folder} row names {entry}, which does not exist")

    for top in sorted({f.split("/")[0] for f in folders}):
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs.sort()
            rel_dir = os.path.relpath(directory, root).replace(os.sep, "/")
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = f"{rel_dir}/{name}"
                folder = row_of(path, folders)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE_LINE.match(line)
                        if match is None:
                            continue
                        quote, included = match.groups()
                        target = resolve(root, rel_dir, quote, included)
                        if target == "":
                            continue
                        closing = '"' if quote == '"' else ">"
                        where = f"{path}:{number}: #include {quote}{included}{closing}"
                        if target is None:
                            complaints.append(f"{where} reaches no file of the repository")
                            continue
                        target_row = row_of(target, folders)
                        if target_row == folder:
                            continue
                        entry = allows(table[folder], target, folders)
                        if entry is None:
                            complaints.append(f"{where}: the {folder} row of {PAGE} does not name "
                                              f"{target_row or target} or {target}")
                        else:
                            used[folder].add(entry)

    for folder in folders:
        for entry in sorted(table[folder] - used[folder]):
            complaints.append(f"{PAGE}: the {folder} row names {entry}, which no file of {folder} includes")
    return complaints


def self_test():
    """One small repository with every kind of fault the check must name, and the allowances it must pass."""
    page = """# Page

## Folders

| folder | holds | includes from |
|---|---|---|
| `core/` | c | `engine/`; `laf/Menu.h` (one look) |
| `engine/` | e | JUCE only |
| `laf/` | l | `resources/` (the generated `QvTarvexData.h`); `laf/Unused.h` |
| `gui/` | g | `core/`, `gui/mod/` |
| `gui/mod/` | m | `gui/`; `tests/gone.h` |
| `gui/seq/` | s | |
| `resources/` | r | |
| `bench/` | b | `tests/hosts/host.h` |
| `tests/` | t | `core/` |

## Where to add

| `host/` | not a row of the Folders table | `core/` |
"""
    files = {
        PAGE: page,
        "core/Processor.cpp": '#include "core/Processor.h"\n#include "engine/Engine.h"\n'
                              '#include "laf/Menu.h"\n#include "laf/Knob.h"\n#include <vector>\n',
        "core/Processor.h": "#include <JuceHeader.h>\n",
        "engine/Engine.h": '#include "gui/Editor.h"\n#include "engine/Missing.h"\n',
        "laf/Menu.h": "", "laf/Knob.h": "", "laf/Unused.h": "",
        "laf/Base.cpp": '#include "QvTarvexData.h"\n',
        "gui/Editor.h": '#include "core/Processor.h"\n#include "gui/mod/Panel.h"\n#include "gui/seq/Row.h"\n',
        "gui/seq/Row.h": "", "gui/mod/Panel.h": '#include "gui/Editor.h"\n',
        "resources/font.ttf": "",
        "bench/lv2.c": '#include "../tests/hosts/host.h"\n',
        "tests/hosts/host.h": "", "tests/core/Test.cpp": '#include "support/Kit.h"\n#include "core/Processor.h"\n',
        "tests/support/Kit.h": "",
    }
    expected = [
        f"{PAGE}: the gui/mod/ row names tests/gone.h, which does not exist",
        "core/Processor.cpp:4: #include \"laf/Knob.h\": the core/ row of docs/ARCHITECTURE.md does not name "
        "laf/ or laf/Knob.h",
        "engine/Engine.h:1: #include \"gui/Editor.h\": the engine/ row of docs/ARCHITECTURE.md does not name "
        "gui/ or gui/Editor.h",
        "engine/Engine.h:2: #include \"engine/Missing.h\" reaches no file of the repository",
        "gui/Editor.h:3: #include \"gui/seq/Row.h\": the gui/ row of docs/ARCHITECTURE.md does not name "
        "gui/seq/ or gui/seq/Row.h",
        f"{PAGE}: the laf/ row names laf/Unused.h, which no file of laf/ includes",
        f"{PAGE}: the gui/mod/ row names tests/gone.h, which no file of gui/mod/ includes",
    ]
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        found = check(root)
    if sorted(found) != sorted(expected):
        print("self-test: the check's complaints differ from the expected ones")
        for line in sorted(set(found) - set(expected)):
            print("  unexpected:", line)
        for line in sorted(set(expected) - set(found)):
            print("  missing:   ", line)
        return 1
    print(f"self-test: all {len(expected)} planted faults named, nothing else")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    complaints = check(os.path.abspath(root))
    for line in complaints:
        print(line)
    if complaints:
        print(f"{len(complaints)} disagreement(s) between the includes and {PAGE}: fix the include or the "
              "page's Folders table")
        return 1
    print(f"every include keeps to the Folders table of {PAGE}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
