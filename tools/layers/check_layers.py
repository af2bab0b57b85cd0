#!/usr/bin/env python3
"""Checks that the sources keep the layers of src/CMakeLists.txt and the folder orders.

Each `ms_layer(NAME FOLDERS ... LINKS ...)` call there makes one layer: the sources in its
folders (of src/), allowed to include only its own headers and those of the layers it links,
directly or through them. Each `ms_folder_order(ROOT A B C ...)` call (in src/CMakeLists.txt
or tools/CMakeLists.txt) orders the folders inside one library from the ground up: a source
in ROOT/B may include headers of ROOT/A and ROOT/B, never of ROOT/C; sources directly in
ROOT stand above every folder. This script reads those calls, then every quoted #include
under src/ and tools/, and fails on
  - an include of a header from a layer the including file's layer does not link,
  - an include of a header from tools/ or tests/ in src/, or from tests/ in tools/,
  - an include of a header from a folder after the including file's own in its order,
  - a source file that belongs to no layer, or to no folder of its root's order,
  - a cycle between the layers' links, or between the folders of the game (src/game/*,
    src/ui, src/app) through their includes.

    tools/layers/check_layers.py [--root DIR] [--quiet]
"""
import argparse
import os
import posixpath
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


def read_orders(cmake_files):
    """{root: [folders, from the ground up]} of the ms_folder_order calls in the files."""
    orders = {}
    for cmake_file in cmake_files:
        if not os.path.exists(cmake_file):
            continue
        text = re.sub(r"#[^\n]*", "", open(cmake_file, encoding="utf-8").read())
        for match in re.finditer(r"\bms_folder_order\s*\(([^)]*)\)", text):
            words = match.group(1).split()
            if len(words) < 2 or words[0] == "root":  # the function's own definition
                continue
            orders[words[0].rstrip("/")] = [w.rstrip("/") for w in words[1:]]
    return orders


def place_in_order(orders, path):
    """(root, rank) of a path relative to the repository in its root's order: the rank of
    its folder, len(order) for a file directly in the root, None for an unlisted folder;
    (None, None) outside every ordered root."""
    for root, order in orders.items():
        if path.startswith(root + "/"):
            rest = path[len(root) + 1:].split("/")
            if len(rest) == 1:
                return root, len(order)
            return root, order.index(rest[0]) if rest[0] in order else None
    return None, None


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

    tools = os.path.join(root, "tools")
    layers = read_layers(os.path.join(src, "CMakeLists.txt"))
    orders = read_orders([os.path.join(src, "CMakeLists.txt"), os.path.join(tools, "CMakeLists.txt")])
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

    def sources_under(top):
        out = []
        for dirpath, _, filenames in os.walk(top):
            for f in filenames:
                if f.endswith(SOURCE_SUFFIXES):
                    out.append(os.path.relpath(os.path.join(dirpath, f), top).replace(os.sep, "/"))
        return sorted(out)

    def check_order(where, path, target, written):
        """A fault when `target` (both relative to the repository; included as `written`)
        lies after `path`'s folder in the order of their root."""
        root_of, rank = place_in_order(orders, path)
        target_root, target_rank = place_in_order(orders, target)
        if root_of is None or rank is None or target_root != root_of or target_rank is None:
            return
        if target_rank > rank:
            order = orders[root_of]
            above = "the files directly in " + root_of if target_rank == len(order) else f"{root_of}/{order[target_rank]}"
            mine = "the files directly in " + root_of if rank == len(order) else f"{root_of}/{order[rank]}"
            faults.append(f'{where}: includes "{written}": the order of {root_of} puts {above} above {mine}')

    def check_placed(path):
        root_of, rank = place_in_order(orders, path)
        if root_of is not None and rank is None:
            faults.append(f"{path}: belongs to no folder of the order of {root_of} (add its folder to "
                          f"ms_folder_order({root_of} ...))")

    files = sources_under(src)
    tool_files = sources_under(tools) if os.path.isdir(tools) else []

    folder_edges, includes = {}, 0
    for path in files:
        layer = layer_of(path)
        if layer is None:
            faults.append(f"src/{path}: belongs to no layer (add its folder to an ms_layer call)")
            continue
        check_placed("src/" + path)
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
            check_order(where, "src/" + path, "src/" + target, target)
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

    # The tools see every layer of src/, and their own folders in their order.
    for path in tool_files:
        check_placed("tools/" + path)
        text = open(os.path.join(tools, path), encoding="utf-8", errors="replace").read()
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            line = text.count("\n", 0, match.start()) + 1
            where = f"tools/{path}:{line}"
            if os.path.exists(os.path.join(os.path.dirname(os.path.join(tools, path)), target)):
                includes += 1  # beside the file
                check_order(where, "tools/" + path, posixpath.normpath(posixpath.join(posixpath.dirname("tools/" + path), target)), target)
            elif os.path.exists(os.path.join(tools, target)):
                includes += 1
                check_order(where, "tools/" + path, "tools/" + target, target)
            elif os.path.exists(os.path.join(src, target)):
                includes += 1
            elif os.path.exists(os.path.join(root, "tests", target)):
                faults.append(f'{where}: includes "{target}" from tests/, which the tools do not build with')

    if faults:
        for fault in faults:
            print("check-layers: " + fault, file=sys.stderr)
        print(f"check-layers: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    if not args.quiet:
        ordered = ", ".join(f"{r} ({len(o)} folders)" for r, o in sorted(orders.items()))
        print(f"check-layers: {len(files) + len(tool_files)} files, {includes} includes, {len(layers)} layers hold"
              + (f"; the folders keep their order in {ordered}" if orders else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
