#!/usr/bin/env python3
"""Fails when the folder lists disagree with each other or with the folders on disk.

The build names each subsystem's sub-folders once, in src/<name>/CMakeLists.txt
(`set(ULMAR_<NAME>_FOLDERS ...)`); the tests take that list (`FOLDERS_OF`). A source folder
missing from the list would not be built, and a test folder missing from its test program
would not run, without a word. So this checks:
- every subsystem folder under src/ is in the top-level CMakeLists.txt's ULMAR_SUBSYSTEMS, in
  an order that the README's Layout allows;
- every sub-folder of src/<name> that holds sources is in its list, and every listed folder
  exists;
- the sub-folders that src/<name>/README.md lists are the same, in the same order;
- every sub-folder of tests/<name> that holds tests is built: by the list of its library
  (`FOLDERS_OF`), by the test's own FOLDERS, or by a CMakeLists.txt of its own.
"""
import os
import re
import sys

from check_layering import ROOT, layout_ranks, report, subfolder_order


def cmake_list(text, variable):
    """The words of `set(VARIABLE ...)`, or None without one."""
    match = re.search(r"set\(\s*" + variable + r"\s+([^)]*)\)", text)
    return match.group(1).split() if match else None


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def has_sources(path, endings):
    return any(name.endswith(endings) for name in os.listdir(path))


def subdirectories(path):
    return sorted(d for d in os.listdir(path) if os.path.isdir(os.path.join(path, d)))


def folders_below(path):
    """The sub-folders of path at any depth ("sister/interprets"), less those with a
    CMakeLists.txt of their own and what lies below them."""
    found = []
    for folder in subdirectories(path):
        if os.path.exists(os.path.join(path, folder, "CMakeLists.txt")):
            continue
        found.append(folder)
        found.extend(folder + "/" + inner for inner in folders_below(os.path.join(path, folder)))
    return found


def test_folders(text):
    """What the ulmar_test calls of a tests CMakeLists.txt build: (FOLDERS_OF libraries,
    FOLDERS words)."""
    libraries, folders = [], []
    for call in re.findall(r"ulmar_test\(([^)]*)\)", text):
        words = call.split()
        key = None
        for word in words[1:]:
            if re.fullmatch(r"[A-Z_]+", word):
                key = word
            elif key == "FOLDERS_OF":
                libraries.append(word)
            elif key == "FOLDERS":
                folders.append(word)
    return libraries, folders


def main():
    errors = []
    src = os.path.join(ROOT, "src")
    tests = os.path.join(ROOT, "tests")
    top = read(os.path.join(ROOT, "CMakeLists.txt"))
    subsystems = cmake_list(top, "ULMAR_SUBSYSTEMS") or []
    rank = layout_ranks()
    for name in subdirectories(src):
        if name not in subsystems:
            errors.append(f"src/{name}: not in ULMAR_SUBSYSTEMS of CMakeLists.txt")
    known = [name for name in subsystems if name in rank]
    for before, after in zip(known, known[1:]):
        if rank[before] > rank[after]:
            errors.append(f"CMakeLists.txt: ULMAR_SUBSYSTEMS builds {before} before {after}, "
                          f"which the README's Layout puts before it")

    library_folders = {}  # library -> its sub-folders
    for name in subdirectories(src):
        cmake = os.path.join(src, name, "CMakeLists.txt")
        if not os.path.exists(cmake):
            continue
        listed = cmake_list(read(cmake), "ULMAR_" + name.upper() + "_FOLDERS")
        if listed is None:
            continue  # a library of its top-level files, its sub-folders libraries of their own
        library_folders["ulmar_" + name] = listed
        where = f"src/{name}/CMakeLists.txt"
        # a sub-folder with a CMakeLists.txt of its own is a library of its own
        own = {folder for folder in subdirectories(os.path.join(src, name))
               if os.path.exists(os.path.join(src, name, folder, "CMakeLists.txt"))}
        for folder in folders_below(os.path.join(src, name)):
            if has_sources(os.path.join(src, name, folder), ".cpp") and folder not in listed:
                errors.append(f"src/{name}/{folder}: holds sources but is not in {where}")
        for folder in listed:
            if not os.path.isdir(os.path.join(src, name, folder)):
                errors.append(f"{where}: lists {folder}, which src/{name} does not have")
        documented = [folder for folder in subfolder_order(name) if folder not in own]
        if documented != listed:
            errors.append(f"src/{name}/README.md lists the sub-folders {' '.join(documented)}, "
                          f"but {where} {' '.join(listed)}")

    for name in subdirectories(tests):
        cmake = os.path.join(tests, name, "CMakeLists.txt")
        if not os.path.exists(cmake):
            continue
        libraries, folders = test_folders(read(cmake))
        built = set(folders)
        for library in libraries:
            built.update(library_folders.get(library, []))
        for folder in folders_below(os.path.join(tests, name)):
            path = os.path.join(tests, name, folder)
            if not has_sources(path, ".cpp"):
                continue
            if folder not in built:
                errors.append(f"tests/{name}/{folder}: holds tests that no test program builds "
                              f"(tests/{name}/CMakeLists.txt)")

    return report(errors, "folders: {} disagreement(s)")


if __name__ == "__main__":
    sys.exit(main())
