#pragma once
// Mapnik (python3-mapnik, run by the Debian python3) as the peer of the system's drawing:
// whether it and ogr2ogr (which writes its shapefiles) are installed, and the start of a
// script that draws the shapefile of argv[1] as the geometry renderers draw areas (filled
// aqua, outlined black) on a white map of the given size.
#include <cstdlib>
#include <string>

namespace ulmar::bench {

inline bool HaveMapnik() {
  return std::system(
             "command -v ogr2ogr >/dev/null && /usr/bin/python3 -c 'import mapnik' 2>/dev/null") ==
         0;
}

inline std::string MapnikAreasScript(int width, int height) {
  return "import mapnik, sys\n"
         "m = mapnik.Map(" +
         std::to_string(width) + ", " + std::to_string(height) +
         ")\n"
         "m.background = mapnik.Color('white')\n"
         "s = mapnik.Style(); r = mapnik.Rule()\n"
         "r.symbols.append(mapnik.PolygonSymbolizer())\n"
         "r.symbols[0].fill = mapnik.Color('aqua')\n"
         "l = mapnik.LineSymbolizer(); l.stroke = mapnik.Color('black'); l.stroke_width = 1\n"
         "r.symbols.append(l)\n"
         "s.rules.append(r); m.append_style('p', s)\n"
         "layer = mapnik.Layer('p')\n"
         "layer.datasource = mapnik.Shapefile(file=sys.argv[1])\n"
         "layer.styles.append('p'); m.layers.append(layer)\n";
}

}  // namespace ulmar::bench
