#!/bin/sh
# Writes slozene.dgn with GDAL's DGN driver: a line string of 250 vertices and a polygon of
# 150 vertices, which the driver stores as a complex chain and a complex shape (types 12 and
# 14) of components of at most 101 vertices, and a plain line string after them.
set -e
cd "$(dirname "$0")"
python3 - <<'PY'
import math
line = ",".join("%g %g" % (1000 + i, 2000 + (i % 7) * 0.5) for i in range(250))
ring = ["%.3f %.3f" % (1500 + 40 * math.cos(2 * math.pi * i / 149), 2500 + 40 * math.sin(2 * math.pi * i / 149)) for i in range(149)]
ring.append(ring[0])
with open("/tmp/ulmar_slozene.csv", "w") as f:
    f.write("WKT,Level,ColorIndex\n")
    f.write('"LINESTRING (%s)",7,3\n' % line)
    f.write('"POLYGON ((%s))",9,5\n' % ",".join(ring))
    f.write('"LINESTRING (0 0,10 10)",2,1\n')
PY
rm -f slozene.dgn
ogr2ogr -f DGN slozene.dgn /tmp/ulmar_slozene.csv -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO \
  -dsco SEED=/usr/share/gdal/seed_2d.dgn -dsco ORIGIN=500,-700,0 \
  -dsco MASTER_UNIT_NAME=m -dsco SUB_UNIT_NAME=cm \
  -dsco SUB_UNITS_PER_MASTER_UNIT=100 -dsco UOR_PER_SUB_UNIT=10
ogrinfo -al slozene.dgn | grep -v "^INFO: Open" > slozene.ogrinfo.txt
