#!/bin/sh
# Made once: the data of the sample layer script samples/vrstvy.txt. The shapefile by GDAL
# from the GeoJSON beside it; the block "cesty.BLK" by the system's block writer through the
# line script make_block.kel. ULMAR names the program (default: build/bin/ulmar).
set -e
cd "$(dirname "$0")"
ULMAR=${ULMAR:-../../build/bin/ulmar}
rm -rf parcely.shp parcely.shx parcely.dbf parcely.prj cesty.BLK
ogr2ogr -f 'ESRI Shapefile' parcely.shp parcely.geojson
"$ULMAR" run make_block.kel --root .
