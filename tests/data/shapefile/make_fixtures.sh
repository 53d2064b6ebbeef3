#!/bin/sh
# Writes the shapefile fixtures with GDAL's ogr2ogr from GeoJSON (see README.md).
set -e
cd "$(dirname "$0")"
python3 - <<'PY'
import json, math
def ring(n, r, cx, cy, cw):
    pts = [[cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)] for i in range(n)]
    if cw: pts.reverse()
    return pts + [pts[0]]
sq = lambda x0, y0, x1, y1: [[x0, y0], [x1, y0], [x1, y1], [x0, y1], [x0, y0]]
polys = {"type": "FeatureCollection", "features": [
  {"type": "Feature", "properties": {"NAZEV": "Dvůr s rybníkem", "POCET": 3, "PLOCHA": 84.5},
   "geometry": {"type": "Polygon", "coordinates": [sq(0, 0, 10, 10), sq(1, 1, 3, 3), [[5, 5], [7, 5], [6, 7], [5, 5]]]}},
  {"type": "Feature", "properties": {"NAZEV": "Žluťoučký kůň", "POCET": -12, "PLOCHA": 0.25},
   "geometry": {"type": "MultiPolygon", "coordinates": [
      [sq(100, 0, 120, 20), sq(105, 5, 115, 15)], [sq(108, 8, 112, 12)], [sq(200, 0, 201, 1)]]}},
  {"type": "Feature", "properties": {"NAZEV": "Kruh", "POCET": 40000, "PLOCHA": 1.0},
   "geometry": {"type": "Polygon", "coordinates": [ring(40000, 50, 500, 500, False)]}},
  {"type": "Feature", "properties": {"NAZEV": "Za kruhem", "POCET": 0, "PLOCHA": 4.0},
   "geometry": {"type": "Polygon", "coordinates": [sq(600, 0, 602, 2)]}}]}
lines = {"type": "FeatureCollection", "features": [
  {"type": "Feature", "properties": {"NAZEV": "Cesta", "DELKA": 9},
   "geometry": {"type": "MultiLineString", "coordinates": [[[i, i * i] for i in range(10)], [[50, 0], [51, 1]]]}},
  {"type": "Feature", "properties": {"NAZEV": "Průsek", "DELKA": 2},
   "geometry": {"type": "LineString", "coordinates": [[0, 0], [3, 4]]}}]}
json.dump(polys, open("/tmp/ulmar_polys.geojson", "w"), ensure_ascii=False)
json.dump(lines, open("/tmp/ulmar_lines.geojson", "w"), ensure_ascii=False)
PY
rm -f plochy.* linie.*
ogr2ogr -f "ESRI Shapefile" plochy.shp /tmp/ulmar_polys.geojson -lco ENCODING=CP1250
ogr2ogr -f "ESRI Shapefile" linie.shp /tmp/ulmar_lines.geojson -lco ENCODING=CP1250
ogrinfo -al plochy.shp | grep -v "^INFO: Open" | cut -c1-400 > plochy.ogrinfo.txt
ogrinfo -al linie.shp | grep -v "^INFO: Open" > linie.ogrinfo.txt
