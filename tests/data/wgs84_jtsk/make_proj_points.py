#!/usr/bin/env python3
"""Writes proj_points.txt: 1,000 random points over the Czech Republic converted by PROJ.

Run from this folder: python3 make_proj_points.py (needs proj-bin: cct and proj).
The pipeline is the exact counterpart of the system's chain: position-vector Helmert from
WGS84 to Bessel 1841, then Krovak. Columns, one point a line:
  lat lon            WGS84 degrees (the input)
  east north         PROJ's EPSG:5514-style result (-Y, -X) in metres
  inv_lat inv_lon    PROJ's inverse pipeline applied to (east, north)
  convergence        PROJ's meridian convergence in degrees at the Bessel position
  bes_lat bes_lon bes_h   the Bessel 1841 position and height (the Helmert steps alone)
"""
import random
import subprocess

HELMERT = ("+step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +x=570.69 +y=85.69 "
           "+z=462.84 +rx=4.99821 +ry=1.58676 +rz=5.2611 +s=3.543 "
           "+convention=position_vector +step +inv +proj=cart +ellps=bessel")
KROVAK = ("+proj=krovak +lat_0=49.5 +lon_0=24.8333333333333 +alpha=30.2881397527778 "
          "+k=0.9999 +x_0=0 +y_0=0 +ellps=bessel")
TO_RAD = "+step +proj=unitconvert +xy_in=deg +xy_out=rad"
TO_DEG = "+step +proj=unitconvert +xy_in=rad +xy_out=deg"
FORWARD = f"+proj=pipeline {TO_RAD} {HELMERT} +step {KROVAK}"
BESSEL = f"+proj=pipeline {TO_RAD} {HELMERT} {TO_DEG}"


def run(command, lines):
    out = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=True).stdout
    return [line.split() for line in out.splitlines() if line.strip()]


def main():
    rng = random.Random(20261231)
    points = [(rng.uniform(48.5, 51.1), rng.uniform(12.0, 19.0)) for _ in range(1000)]
    geo = [f"{lon:.10f} {lat:.10f} 0 0" for lat, lon in points]
    grid = run(["cct", "-d", "6"] + FORWARD.split(), geo)
    inverse = run(["cct", "-I", "-d", "10"] + FORWARD.split(),
                  [f"{g[0]} {g[1]} 0 0" for g in grid])
    bessel = run(["cct", "-d", "10"] + BESSEL.split(), geo)
    verbose = subprocess.run(["proj", "-V"] + KROVAK.split(),
                             input="".join(f"{b[0]} {b[1]}\n" for b in bessel),
                             capture_output=True, text=True, check=True).stdout
    convergence = [line.split("[")[1].split("]")[0].strip()
                   for line in verbose.splitlines() if line.startswith("Convergence")]
    assert len(grid) == len(inverse) == len(convergence) == len(points)
    with open("proj_points.txt", "w", encoding="ascii") as out:
        for (lat, lon), g, i, c, b in zip(points, grid, inverse, convergence, bessel):
            out.write(f"{lat:.10f} {lon:.10f} {g[0]} {g[1]} {i[1]} {i[0]} {c} "
                      f"{b[1]} {b[0]} {b[2]}\n")


if __name__ == "__main__":
    main()
