#!/bin/sh
# Writes the DGN drawing of the three parcels of parcely.dkm with GDAL's DGN driver from
# GDAL's own 2-D seed file, and what ogrinfo reads from it (see README.md).
set -e
cd "$(dirname "$0")"
rm -f parcely.dgn
ogr2ogr -f DGN parcely.dgn parcely.csv -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO \
  -dsco SEED=/usr/share/gdal/seed_2d.dgn -dsco ORIGIN=0,0,0 \
  -dsco MASTER_UNIT_NAME=m -dsco SUB_UNIT_NAME=cm \
  -dsco SUB_UNITS_PER_MASTER_UNIT=100 -dsco UOR_PER_SUB_UNIT=10
ogrinfo -al parcely.dgn | grep -v "^INFO: Open" > parcely.ogrinfo.txt
