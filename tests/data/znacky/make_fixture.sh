#!/usr/bin/env bash
# Writes znacky.dbf with GDAL (gdal-bin) from znacky.csv in code page 1250 (LDID 200). Run
# from this directory; the output is committed, the tests never run GDAL.
set -euo pipefail
cd "$(dirname "$0")"
rm -f znacky.dbf
ogr2ogr -f "ESRI Shapefile" znacky.dbf znacky.csv -lco ENCODING=LDID/200
