#!/bin/sh
# Made once: the stand groups of the sample forest, a shapefile by GDAL from the GeoJSON
# beside it. "plan.xml" holds the same forest as a forest-plan exchange file; "cesty.BLK"
# is the block of ../vrstvy.
set -e
cd "$(dirname "$0")"
rm -f porosty.shp porosty.shx porosty.dbf porosty.prj
ogr2ogr -f 'ESRI Shapefile' porosty.shp porosty.geojson
