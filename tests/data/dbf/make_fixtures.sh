#!/usr/bin/env bash
# Writes the DBF fixtures with GDAL (gdal-bin) from czech.csv and records what ogrinfo reads
# from them. Run from this directory; the outputs are committed, the tests never run GDAL here.
set -euo pipefail
cd "$(dirname "$0")"
for cp in 852:100 1250:200; do
  name=cp${cp%%:*}
  rm -f "$name.dbf"
  # The code page goes into the header's language byte (100 = CP852, 200 = CP1250).
  ogr2ogr -f "ESRI Shapefile" "$name.dbf" czech.csv -lco ENCODING=LDID/${cp##*:}
  # Record 2 (FID 1) carries the deletion mark; no repacking removes it.
  ogrinfo "$name.dbf" -oo AUTO_REPACK=NO -dialect SQLite -sql "DELETE FROM $name WHERE POCET = -7" >/dev/null
  # GDAL writes reals as N and logicals as C: the type bytes of PODIL (field 4) and PLATNY
  # (field 5) become F and L, at 32 * field + 11.
  printf 'F' | dd of="$name.dbf" bs=1 seek=$((32 * 4 + 11)) conv=notrunc status=none
  printf 'L' | dd of="$name.dbf" bs=1 seek=$((32 * 5 + 11)) conv=notrunc status=none
  ogrinfo -al "$name.dbf" > "$name.ogrinfo.txt"
done
