#!/bin/sh
# Writes body.shp, a point shapefile, with GDAL's ogr2ogr.
set -e
cd "$(dirname "$0")"
cat > /tmp/ulmar_body.geojson <<'JSON'
{"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"NAZEV": "Studánka"}, "geometry": {"type": "Point", "coordinates": [10, 20]}},
 {"type": "Feature", "properties": {"NAZEV": "Kámen"}, "geometry": {"type": "Point", "coordinates": [30, 40]}}]}
JSON
rm -f body.*
ogr2ogr -f "ESRI Shapefile" body.shp /tmp/ulmar_body.geojson -lco ENCODING=CP1250
ogrinfo -al body.shp | grep -v "^INFO: Open" > body.ogrinfo.txt
