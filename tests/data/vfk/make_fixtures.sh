#!/bin/sh
# Writes the VFK fixtures and what GDAL's VFK driver (gdal-bin) reads from them, one file a
# layer: the parcels with the area of the polygon GDAL builds, owners, deeds, ownership
# rows and the territory.
set -e
cd "$(dirname "$0")"
python3 make_vfk.py grid.vfk 3 3
python3 make_vfk.py grid_win1250.vfk 3 3 --codepage win --variants
db=$(mktemp -u /tmp/vfk-XXXXXX.db)
for f in grid grid_win1250; do
  ogrinfo -ro -q --config OGR_VFK_DB_NAME "$db" --config OGR_VFK_DB_OVERWRITE YES \
    -dialect SQLite -sql "SELECT ID, KATUZE_KOD, KMENOVE_CISLO_PAR, PODDELENI_CISLA_PAR,
      DRUH_CISLOVANI_PAR, VYMERA_PARCELY, ZDPAZE_KOD, TEL_ID, ST_Area(GEOMETRY) AS PLOCHA
      FROM PAR" $f.vfk > $f.PAR.txt
  for layer in OPSUB TEL VLA KATUZE; do
    ogrinfo -ro -al -q --config OGR_VFK_DB_NAME "$db" --config OGR_VFK_DB_OVERWRITE YES \
      $f.vfk $layer > $f.$layer.txt
  done
  rm -f "$db"
done
