#pragma once
// A model drawn into a picture file, as `ulmar render` draws it: through the universal
// renderer with the first interpret script the model holds, else the default script when
// the model needs it, else its rasters and over them the geometry renderers.
#include <string>

#include "geometry/plane/double_coord.h"

namespace ulmar {

class TElement;

struct TModelPicture {
  std::string File;  // host path; a PDF when it ends in ".pdf", else a PNG
  int Width = 1000, Height = 1000;
  int Dpi = 96;
  TDoubleRect Extent;       // the model rectangle to show
  double Scale = 0;         // the scale number to draw at when above 0, centred on the extent
  bool LayerModel = false;  // the default script draws collections with their layers' settings
  bool Tile = true;         // a PNG is drawn in strips as memory allows
};

struct TModelDrawing {
  int FailedPasses = 0;
  bool MissingLibraries = false;  // drawn without a symbol library or font it names
  bool Whole() const { return FailedPasses == 0 && !MissingLibraries; }
};

// Throws when the file cannot be written.
TModelDrawing DrawModel(TElement* model, const TModelPicture& picture);

}  // namespace ulmar
