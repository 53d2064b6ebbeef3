#!/usr/bin/env python3
"""Fails when a source file includes from a folder that comes after its own.

The order of the subsystems is the order in which the README's Layout section names the
folders `src/<name>`; the folders named in one top-level list item (its sub-items included)
stand beside each other, and none of them may include another. A subsystem whose folder has
a README.md naming its sub-folders
(`name/` in a list item) keeps them in that order too. Whether or not an order is given,
the sub-folders of one subsystem (its top-level files count as one more) must not include
each other in a circle. A listed sub-folder may lie inside another (`sister/interprets/`): it
then is a unit of its own, apart from the files of the folder above it.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layout_ranks():
    """Each subsystem's rank: the number of the README Layout's top-level list item that
    first names it, so that the folders of one item share a rank."""
    rank = {}
    item = -1
    in_layout = False
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as readme:
        for line in readme:
            if line.startswith("#"):
                in_layout = line.strip().lstrip("#").strip() == "Layout"
                continue
            if not in_layout:
                continue
            if re.match(r"[-*]\s", line):
                item += 1
            for name in re.findall(r"`src/([a-z_]+)`", line):
                rank.setdefault(name, max(item, 0))
    return rank


def subfolder_order(subsystem):
    """The sub-folders a subsystem's README.md lists, in its order; empty without one."""
    path = os.path.join(ROOT, "src", subsystem, "README.md")
    if not os.path.exists(path):
        return []
    order = []
    with open(path, encoding="utf-8") as readme:
        for line in readme:
            match = re.match(r"\s*[-*]\s+`([a-z_]+(?:/[a-z_]+)*)/`", line)
            if match and match.group(1) not in order:
                order.append(match.group(1))
    return order


def unit_of(relpath, nested=()):
    """(subsystem, sub-folder or '.') of a path below src/: the deepest of the `nested`
    sub-folders (paths like "sister/interprets") that holds it, else its first folder."""
    parts = relpath.split("/")
    if len(parts) < 2:
        return None, None
    if len(parts) == 2:
        return parts[0], "."
    folders = parts[1:-1]
    for depth in range(len(folders), 1, -1):
        inner = "/".join(folders[:depth])
        if inner in nested:
            return parts[0], inner
    return parts[0], folders[0]


def find_cycle(graph):
    """One circle of the graph as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    rank = layout_ranks()
    sub_rank = {}
    errors = []
    graphs = {}  # subsystem -> {unit: {units it includes}}
    witness = {}  # (subsystem, from, to) -> first file:line
    src = os.path.join(ROOT, "src")
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            subsystem = rel.split("/")[0]
            if subsystem not in rank:
                errors.append(f"src/{rel}: its folder is not named in the README's Layout")
                continue
            if subsystem not in sub_rank:
                sub_rank[subsystem] = {n: i for i, n in enumerate(subfolder_order(subsystem))}
            _, unit = unit_of(rel, sub_rank[subsystem])
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    to_sub, _ = unit_of(target)
                    if to_sub not in rank:
                        continue  # a sibling header or a third-party one
                    if to_sub not in sub_rank:
                        sub_rank[to_sub] = {n: i for i, n in enumerate(subfolder_order(to_sub))}
                    _, to_unit = unit_of(target, sub_rank[to_sub])
                    where = f"src/{rel}:{number}"
                    if rank[to_sub] > rank[subsystem]:
                        errors.append(f"{where}: {subsystem} includes {target}, "
                                      f"but {to_sub} comes after {subsystem}")
                        continue
                    if to_sub != subsystem and rank[to_sub] == rank[subsystem]:
                        errors.append(f"{where}: {subsystem} includes {target}, "
                                      f"but {to_sub} stands beside {subsystem}")
                        continue
                    if to_sub != subsystem or to_unit == unit:
                        continue
                    ranks = sub_rank[subsystem]
                    if unit in ranks and to_unit in ranks and ranks[to_unit] > ranks[unit]:
                        errors.append(f"{where}: {subsystem}/{unit} includes {target}, "
                                      f"but {to_unit}/ comes after {unit}/")
                    graphs.setdefault(subsystem, {}).setdefault(unit, set()).add(to_unit)
                    witness.setdefault((subsystem, unit, to_unit), where)
    for subsystem, graph in sorted(graphs.items()):
        cycle = find_cycle(graph)
        if cycle:
            steps = [witness[(subsystem, a, b)] for a, b in zip(cycle, cycle[1:])]
            errors.append(f"src/{subsystem}: its folders include each other in a circle: "
                          + " -> ".join(cycle) + " (" + ", ".join(steps) + ")")
    return report(errors, "layering: {} include(s) against the order")


def report(errors, summary):
    """Prints the errors and the summary with their number; the exit status."""
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        print(summary.format(len(errors)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
