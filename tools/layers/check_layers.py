#!/usr/bin/env python3
"""Checks that the sources keep the layers of src/CMakeLists.txt.

Each `ms_layer(NAME FOLDERS ... LINKS ...)` call there makes one layer: the sources in its
folders (of src/), allowed to include only its own headers and those of the layers it links,
directly or through them. This script reads those calls, then every quoted #include under
src/, and fails on
  - an include of a header from a layer the including file's layer does not link,
  - an include of a header from tools/ or tests/,
  - a source file that belongs to no layer,
  - a cycle between the layers' links, or between the folders of the game (src/game/*,
    src/ui, src/app) through their includes.

    tools/layers/check_layers.py [--root DIR] [--quiet]
"""
import argparse
import os
import re
import sys

KEYWORDS = ("FOLDERS", "LINKS", "SOURCES")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".hpp", ".cpp", ".h")


def read_layers(cmake_file):
    """[(name, [folders], [links])] in the order of the calls."""
    text = re.sub(r"#[^\n]*", "", open(cmake_file, encoding="utf-8").read())
    layers = []
    for match in re.finditer(r"\bms_layer\s*\(([^)]*)\)", text):
        words = match.group(1).split()
        if not words or words[0] == "name":  # the function's own definition
            continue
        name, lists, current = words[0], {k: [] for k in KEYWORDS}, None
        for word in words[1:]:
            if word in KEYWORDS:
                current = word
            elif current and not word.startswith("${"):
                lists[current].append(word.rstrip("/"))
        if lists["FOLDERS"]:
            layers.append((name, lists["FOLDERS"], lists["LINKS"]))
    return layers


def find_cycle(graph):
    """One cycle of the directed graph {node: set(nodes)} as a list of nodes, or None."""
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def game_folder(path):
    """The game folder a path (relative to src/) lies in, or None."""
    parts = path.split("/")
    if parts[0] == "game" and len(parts) > 2:
        return "game/" + parts[1]
    if parts[0] in ("ui", "app") and len(parts) > 1:
        return parts[0]
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--quiet", action="store_true", help="print nothing when the layers hold")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    src = os.path.join(root, "src")

    layers = read_layers(os.path.join(src, "CMakeLists.txt"))
    faults = []
    if not layers:
        faults.append("src/CMakeLists.txt: no ms_layer(NAME FOLDERS ... LINKS ...) calls found")
    names = {name for name, _, _ in layers}
    links = {name: {l for l in ls if l in names} for name, _, ls in layers}
    cycle = find_cycle(links)
    if cycle:
        faults.append("src/CMakeLists.txt: the layers link in a circle: " + " -> ".join(cycle))
    below = {}
    for name in names:
        seen, todo = set(), list(links[name])
        while todo:
            n = todo.pop()
            if n not in seen:
                seen.add(n)
                todo.extend(links.get(n, ()))
        below[name] = seen
    folders = sorted(((f, name) for name, fs, _ in layers for f in fs), key=lambda x: -len(x[0]))

    def layer_of(path):
        for folder, name in folders:
            if path == folder or path.startswith(folder + "/"):
                return name
        return None

    files = []
    for dirpath, _, filenames in os.walk(src):
        for f in filenames:
            if f.endswith(SOURCE_SUFFIXES):
                files.append(os.path.relpath(os.path.join(dirpath, f), src).replace(os.sep, "/"))
    files.sort()

    folder_edges, includes = {}, 0
    for path in files:
        layer = layer_of(path)
        if layer is None:
            faults.append(f"src/{path}: belongs to no layer (add its folder to an ms_layer call)")
            continue
        text = open(os.path.join(src, path), encoding="utf-8", errors="replace").read()
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            line = text.count("\n", 0, match.start()) + 1
            where = f"src/{path}:{line}"
            if not os.path.exists(os.path.join(src, target)):
                if any(os.path.exists(os.path.join(root, top, target)) for top in ("tools", "tests")):
                    faults.append(f'{where}: includes "{target}" from tools/ or tests/, which the build does not ship')
                continue  # a header of the build tree or of a library
            includes += 1
            target_layer = layer_of(target)
            if target_layer and target_layer != layer and target_layer not in below[layer]:
                faults.append(f'{where}: includes "{target}": {layer} does not link {target_layer}')
            a, b = game_folder(path), game_folder(target)
            if a and b and a != b:
                folder_edges.setdefault(a, set()).add(b)
                folder_edges.setdefault(b, set())
    cycle = find_cycle(folder_edges)
    if cycle:
        faults.append("the game's folders include each other in a circle: " + " -> ".join(cycle))

    if faults:
        for fault in faults:
            print("check-layers: " + fault, file=sys.stderr)
        print(f"check-layers: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    if not args.quiet:
        print(f"check-layers: {len(files)} files, {includes} includes, {len(layers)} layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
