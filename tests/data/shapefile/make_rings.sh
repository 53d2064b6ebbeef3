#!/bin/sh
# Writes obracene.shp with shapelib's shpcreate and shpadd (Debian shapelib), which store the
# rings as given, in the orientations other writers use: an outer ring counter-clockwise
# with a clockwise hole, both rings clockwise, a hole before its outer ring, and two outer
# rings counter-clockwise. ogrinfo reads it with the rings organized by containment.
set -e
cd "$(dirname "$0")"
rm -f obracene.*
shpcreate obracene polygon
# outer counter-clockwise, hole clockwise
shpadd obracene 0 0 100 0 100 100 0 100 0 0 + 40 40 40 60 60 60 60 40 40 40
# both clockwise
shpadd obracene 200 0 200 100 300 100 300 0 200 0 + 240 40 240 60 260 60 260 40 240 40
# the hole (counter-clockwise) before its outer ring (clockwise)
shpadd obracene 440 40 460 40 460 60 440 60 440 40 + 400 0 400 100 500 100 500 0 400 0
# two outer rings, both counter-clockwise
shpadd obracene 600 0 610 0 610 10 600 10 600 0 + 620 0 630 0 630 10 620 10 620 0
dbfcreate obracene -s NAZEV 20
for name in opacne dvakrat_cw dira_prvni dve_plochy; do dbfadd obracene "$name"; done
OGR_ORGANIZE_POLYGONS=DEFAULT ogrinfo -al obracene.shp | grep -v "^INFO: Open" > obracene.ogrinfo.txt
