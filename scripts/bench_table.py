#!/usr/bin/env python3
"""The one table of ./dev bench: a row per benchmark run, read from the JSON files that each
benchmark program wrote (--benchmark_out), with our figure, the peer's, the ratio and the
target.

The ratio is always our time over the peer's for the same work (below 1: ours is faster),
whatever way the benchmark itself reports it; the target is the largest ratio allowed.
A benchmark without a peer shows its own time only.

    scripts/bench_table.py DIR    # DIR: the JSON files, one per benchmark program
"""
import json
import math
import re
import sys
from pathlib import Path

# (program, name prefix, our counter, the peer's counter, how the ratio is read, target).
# The ratio: "name" is a counter of our time over the peer's, "1/name" one of the peer's
# over ours. Figures are shown as the benchmark gives them (seconds, rates or counts).
COMPARED = [
    ("bench_annotations", "", "ours_s", "mapnik_s", "ours/mapnik", 1),
    ("bench_area_rebuild", "BM_RebuildAreaLayer", "ours_s", "geos_s", "ratio", 1),
    ("bench_block_reader", "BM_ReadLines/", "vertices/s", "shp_vertices/s", "ours/shp", 1),
    ("bench_block_language", "", "ours_ms", "python_ms", "ours/python", None),
    ("bench_canvas", "BM_FillRect", "ours_ms", "memset_ms", "ours/memset", None),
    ("bench_canvas", "", "ours_ms", "cairo_ms", "ours/cairo", None),
    ("bench_dbf_tables", "", "records/s", None, "1/gdal/ulmar", None),
    ("bench_foreign_imports", "", "vertices/s", None, "1/gdal/ulmar", None),
    ("bench_element_views", "", "ours_ms", "qtreewidget_ms", "ours/qtreewidget", 2),
    ("bench_forest_plan", "BM_ForestPlanLoadAndExport", "load groups/s", "xmllint groups/s",
     "1/xmllint/load", 2),
    ("bench_host_startup", "", "host_s", "render_s", "host/render", None),
    ("bench_line_joining", "", "ours_s", "geos_s", "ratio", None),
    ("bench_main_tool", "BM_ProjectSaveAndLoad", "save MB/s", "cp MB/s", "save/cp", 3),
    ("bench_line_script", "BM_WhileLoopVersusPython", "ours_s", "python_s", "ours/python", 1),
    ("bench_line_script", "BM_CreateElementStatements", "ours_s", "python_s", "ours/python", None),
    ("bench_map_pan", "", "ours_ms", "mapnik_ms", "ours/mapnik", 1),
    ("bench_model_sort", "BM_SortByInteger/key_range/100/", "ours_ms", "stable_sort_ms",
     "ours/stable_sort", 2),
    ("bench_model_sort", "", "ours_ms", "stable_sort_ms", "ours/stable_sort", None),
    ("bench_qtree", "", "query_ours_us", "query_rtree_us", "query_ours/rtree", None),
    ("bench_raster_windows", "", "ours_ms_per_window", "gdal_ms_per_window", "ours/gdal", 1),
    ("bench_render", "", None, None, "1/mapnik/ulmar", None),
    ("bench_selection_rect", "BM_RectangleSelection", "ours_ms", "geos_ms", "ratio", 2),
    ("bench_symbology", "BM_HatchParcels", "ulmar_ms", "cairo_ms", "ulmar/cairo", 1),
    ("bench_topology_areas", "", "ours_s", "geos_s", "ratio", None),
    ("bench_wgs84_jtsk", "BM_Inverse", "ours_ms", "proj_ms", "ours/proj", 2),
    ("bench_wgs84_jtsk", "", "ours_ms", "proj_ms", "ours/proj", None),
    ("bench_vfk_import", "", "ours_s", "gdal_s", "ours/gdal", 1),
    ("bench_xml_reader", "", "MB/s", "xmllint MB/s", "1/xmllint/ulmar", None),
]

# Rows that compare two of our own steps: the export of the forest plan at least as fast as
# its load (the export's time over the load's for the same stand groups).
SECOND_ROWS = [
    ("bench_element_views", "", "ours_ms", "qtreewidget_ms", "ours/qtreewidget", 2),
    ("bench_forest_plan", "BM_ForestPlanLoadAndExport", "export: export groups/s",
     "export groups/s", "load groups/s", 1),
]


def unit(counter):
    for suffix, text in (("_ms", " ms"), ("_us", " us"), ("_s", " s"), ("/s", "/s")):
        if counter and counter.endswith(suffix):
            return text
    return ""


def figure(value, counter=None):
    if value is None:
        return "-"
    return number(value) + unit(counter)


def number(value):
    if value == 0:
        return "0"
    magnitude = abs(value)
    if magnitude >= 1e6:
        return f"{value / 1e6:.3g}M"
    if magnitude >= 1e4:
        return f"{value / 1e3:.3g}k"
    return f"{value:.3g}"


def ratio_of(entry, how):
    if how is None:
        return None
    inverse = how.startswith("1/")
    value = entry.get(how[2:] if inverse else how)
    if not isinstance(value, (int, float)) or value <= 0 or not math.isfinite(value):
        return None
    return 1 / value if inverse else value


def comparison(program, name):
    for row in COMPARED:
        if row[0] == program and name.startswith(row[1]):
            return row
    return None


def rows(directory):
    result = []
    for path in sorted(Path(directory).glob("*.json")):
        program = path.stem
        try:
            runs = json.loads(path.read_text()).get("benchmarks", [])
        except (OSError, ValueError):
            result.append((program, "(no results)", "-", "-", "-", "-", ""))
            continue
        for entry in runs:
            if entry.get("run_type") == "aggregate" or "error_occurred" in entry:
                if "error_occurred" in entry:
                    result.append((program, entry.get("name", "?"), "error", "-", "-", "-", ""))
                continue
            name = entry.get("name", "?")
            row = comparison(program, name)
            seconds = entry.get("real_time")
            ours = entry.get(row[2]) if row and row[2] else None
            if ours is None and isinstance(seconds, (int, float)):
                ours_text = f"{seconds:.4g} {entry.get('time_unit', 'ns')}"
            else:
                ours_text = figure(ours, row[2])
            peer = figure(entry.get(row[3]), row[3]) if row and row[3] else "-"
            ratio = ratio_of(entry, row[4]) if row else None
            target = row[5] if row else None
            result.append(line(program, name, ours_text, peer, ratio, target))
            for second in SECOND_ROWS:
                if second[0] == program and name.startswith(second[1]):
                    a, b = entry.get(second[3]), entry.get(second[4])
                    r = b / a if a and b else None
                    result.append(line(program, second[2], figure(a, second[3]),
                                       figure(b, second[4]), r, second[5]))
    return result


def line(program, name, ours, peer, ratio, target):
    name = re.sub(r"/(iterations:\d+|manual_time|real_time)", "", name)
    met = ""
    if ratio is not None and target is not None:
        met = "met" if ratio <= target else "GAP"
    return (program, name, ours, peer, "-" if ratio is None else f"{ratio:.2f}",
            "-" if target is None else f"<= {target:g}", met)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    table = [("program", "benchmark", "ours", "peer", "ours/peer", "target", "")]
    table += rows(sys.argv[1])
    widths = [max(len(r[i]) for r in table) for i in range(len(table[0]))]
    print("== all benchmarks (ours/peer: our time over the peer's; below 1 ours is faster)")
    for r in table:
        print("  ".join(cell.ljust(w) for cell, w in zip(r, widths)).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
