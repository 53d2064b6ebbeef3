#!/usr/bin/env python3
"""Runs clang-tidy (the checks of .clang-tidy) on the C++ files given.

A source file is checked as the compile database compiles it; a header through its own
source file beside it, else through the first source of the database that includes it.
Findings are reported in the files given only, so that a change answers for what it
touched. Exit status 1 when there is a finding.

Usage: tidy.py DATABASE_DIR JOBS FILE...
"""
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def includes(source):
    try:
        with open(source, encoding="utf-8", errors="replace") as text:
            return INCLUDE.findall(text.read())
    except OSError:
        return []


def unit_of_header(header, sources):
    """The header's own source, else a source that includes it by its path below src/ or
    tests/, else one in the header's folder tree that includes it by its name."""
    own = os.path.splitext(header)[0] + ".cpp"
    if own in sources:
        return own
    rel = os.path.relpath(header, ROOT).replace(os.sep, "/")
    paths = {rel[len(top):] for top in ("src/", "tests/") if rel.startswith(top)}
    for source in sources:
        if paths.intersection(includes(source)):
            return source
    folder = os.path.dirname(header)
    for source in sources:
        if source.startswith(folder + os.sep) and os.path.basename(header) in includes(source):
            return source
    return None


def main(database_dir, jobs, files):
    with open(os.path.join(database_dir, "compile_commands.json"), encoding="utf-8") as db:
        sources = [os.path.normpath(os.path.join(e["directory"], e["file"])) for e in json.load(db)]
    known = set(sources)
    units = []
    given = [os.path.normpath(os.path.join(ROOT, f)) for f in files]
    for path in given:
        unit = path if path in known else unit_of_header(path, sources) if path.endswith(".h") else None
        if unit is None:
            print(f"tidy: {os.path.relpath(path, ROOT)}: no compile command reaches it", file=sys.stderr)
        elif unit not in units:
            units.append(unit)
    headers = [re.escape(p) for p in given if p.endswith(".h")]
    header_filter = "^(" + "|".join(headers) + ")$" if headers else "^$"

    def run(unit):
        command = ["clang-tidy", "-p", database_dir, "--quiet", "--warnings-as-errors=*",
                   "--header-filter=" + header_filter, unit]
        done = subprocess.run(command, capture_output=True, text=True)
        lines = [line for line in (done.stdout + done.stderr).splitlines()
                 if not re.match(r"^\d+ (warnings?|errors?) (generated|treated as errors)", line)
                 and not line.startswith("Suppressed ")
                 and "Use -header-filter=" not in line]
        return done.returncode, "\n".join(lines)

    failed = 0
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for unit, (status, output) in zip(units, pool.map(run, units)):
            if output.strip():
                print(output)
            if status != 0:
                failed += 1
                print(f"tidy: findings in {os.path.relpath(unit, ROOT)}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], int(sys.argv[2]), sys.argv[3:]))
