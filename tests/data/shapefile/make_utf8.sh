#!/bin/sh
# Writes dilce.shp with GDAL's ogr2ogr: attributes in UTF-8 (dilce.cpg), field names in lower
# and mixed case as ogr2ogr keeps them, and fields named like properties of every element
# (ID, Name) or of a shape (x). Records 2 and 3 hold characters that Windows-1250 lacks.
set -e
cd "$(dirname "$0")"
cat > /tmp/ulmar_dilce.geojson <<'JSON'
{"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"nazev": "Dílec 1a", "ID": 77, "Name": "Jméno", "x": 1.5, "Popis": "Žluťoučký kůň"},
  "geometry": {"type": "Polygon", "coordinates": [[[0, 0], [0, 10], [10, 10], [10, 0], [0, 0]]]}},
 {"type": "Feature", "properties": {"nazev": "Øresund", "ID": 78, "Name": "Druhý", "x": -2.25, "Popis": "€ a ß"},
  "geometry": {"type": "Polygon", "coordinates": [[[20, 0], [20, 10], [30, 10], [30, 0], [20, 0]]]}},
 {"type": "Feature", "properties": {"nazev": "湖 a ı", "ID": 79, "Name": "Třetí", "x": 0, "Popis": "ďábel"},
  "geometry": {"type": "Polygon", "coordinates": [[[40, 0], [40, 10], [50, 10], [50, 0], [40, 0]]]}}]}
JSON
rm -f dilce.*
ogr2ogr -f "ESRI Shapefile" dilce.shp /tmp/ulmar_dilce.geojson -lco ENCODING=UTF-8
ogrinfo -al dilce.shp | grep -v "^INFO: Open" > dilce.ogrinfo.txt
