#!/usr/bin/env python3
"""Writes the compile database of a build for clang's tools: clang-tidy and clangd.

The build compiles narrow literals into Windows-1250 (`-fexec-charset=CP1250`), which g++
knows through iconv and clang does not; clang reads the sources the same without it. The
copy leaves that option out and is otherwise the build's own database.

Usage: compile_database.py BUILD_DIR OUTPUT_FILE
"""
import json
import shlex
import sys


def without_exec_charset(arguments):
    kept = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
        elif argument == "-fexec-charset":
            skip = True
        elif not argument.startswith("-fexec-charset="):
            kept.append(argument)
    return kept


def main(build_dir, output):
    with open(f"{build_dir}/compile_commands.json", encoding="utf-8") as source:
        entries = json.load(source)
    for entry in entries:
        if "arguments" in entry:
            entry["arguments"] = without_exec_charset(entry["arguments"])
        else:
            entry["command"] = shlex.join(without_exec_charset(shlex.split(entry["command"])))
    with open(output, "w", encoding="utf-8") as out:
        json.dump(entries, out, indent=1)
        out.write("\n")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
