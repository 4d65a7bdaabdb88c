#!/usr/bin/env python3
"""Checks that the folders of src/ form layers: each folder includes and links only folders below it.

The order is the one src/CMakeLists.txt adds the folders in (lowest first). A folder of src/ that is not added
there, an `#include "x/..."` of a folder added later than the including file's, or a CMake link of a folder's
library (quillory_x) from a folder added before x is an error. quillory_core stands for the folders it bundles.
Usage: check-layers.py [SOURCE_ROOT]; exits 1 and names every fault when there is one.
"""

import pathlib
import re
import sys

ADD = re.compile(r"^[ \t]*add_subdirectory\(\s*([\w-]+)\s*\)", re.M)
CORE = re.compile(r"target_link_libraries\(\s*quillory_core\s+INTERFACE([^)]*)\)", re.S)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include\s+"([\w-]+)/[^"]+"', re.M)
TARGET = re.compile(r"\bquillory_([a-z0-9]+)\b")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def without_comments(cmake_text):
    return "\n".join(line.split("#", 1)[0] for line in cmake_text.splitlines())


def layer_order(src):
    """Each folder's rank in src/CMakeLists.txt's order, and the rank quillory_core stands for."""
    text = without_comments((src / "CMakeLists.txt").read_text())
    rank = {name: i for i, name in enumerate(ADD.findall(text))}
    core = CORE.search(text)
    members = [m for m in TARGET.findall(core.group(1)) if m in rank] if core else []
    return rank, max((rank[m] for m in members), default=-1)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def faults(root):
    src = root / "src"
    rank, core_rank = layer_order(src)
    found = []
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        if folder.name not in rank:
            found.append(f"src/{folder.name}/: a folder that src/CMakeLists.txt does not add, so it has no layer")
            continue
        own = rank[folder.name]
        for path in sorted(folder.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(errors="replace")
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if target in rank and rank[target] > own:
                    found.append(f"{path.relative_to(root)}:{line_of(text, match.start())}: {folder.name} includes "
                                 f"{target}/, a higher layer")
        for cmake in sorted(folder.rglob("CMakeLists.txt")):
            text = without_comments(cmake.read_text())
            for match in TARGET.finditer(text):
                target = match.group(1)
                target_rank = core_rank if target == "core" else rank.get(target)
                if target_rank is not None and target_rank > own:
                    found.append(f"{cmake.relative_to(root)}:{line_of(text, match.start())}: {folder.name} links "
                                 f"quillory_{target}, a higher layer")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = faults(root)
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
