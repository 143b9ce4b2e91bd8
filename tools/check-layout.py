#!/usr/bin/env python3
"""Fails, naming each fault, when the source breaks the layout's rules: a file
includes from a folder on a floor above its own, folders include one another
in a circle, or a source file is longer than 500 lines."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
# From the ground up; folders on one floor may use one another, never in a circle.
FLOORS = {
    "base": 1,
    "core": 2,
    "platform": 3,
    "toolkit": 3,
    "link": 4,
    "dialogs": 4,
    "catalogue": 4,
    "format": 4,
    "sheets": 4,
    "simulators": 5,
    "production": 5,
    "app": 6,
}
LONGEST_FILE = 500
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)


def main():
    faults = []
    uses = {}
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = path.relative_to(ROOT).as_posix()
        folder = path.relative_to(SRC).parts[0]
        if folder not in FLOORS:
            faults.append(f"{name}: the folder {folder} has no floor in tools/check-layout.py")
            continue
        text = path.read_text(encoding="utf-8")
        lines = text.count("\n")
        if lines > LONGEST_FILE:
            faults.append(f"{name}: {lines} lines, more than {LONGEST_FILE}")
        for target in INCLUDE.findall(text):
            if target == folder or target not in FLOORS:
                continue
            if FLOORS[target] > FLOORS[folder]:
                faults.append(f"{name}: includes from {target}, a floor above {folder}")
            uses.setdefault(folder, set()).add(target)
    faults += circles(uses)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


def circles(uses):
    found = []
    for start in sorted(uses):
        path = [start]

        def walk(folder):
            for target in sorted(uses.get(folder, ())):
                if target == start:
                    found.append("folders in a circle: " + " -> ".join(path + [start]))
                elif target not in path and target > start:
                    path.append(target)
                    walk(target)
                    path.pop()

        walk(start)
    return found


if __name__ == "__main__":
    sys.exit(main())
