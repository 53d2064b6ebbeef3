#pragma once
// The default interpret script: which renderer draws which class of a model that brings no
// script of its own, the sister format's objects, the forest units and the parcels among
// them. One pass; containers are entered, not drawn.
#include "model/tools/tool.h"
#include "render/scripts/interpret_script.h"

namespace ulmar {

class TUniversalFenraScriptCreator : public TTool {
  ULMAR_CLASS(TUniversalFenraScriptCreator, TTool)

  bool NoRect = false;  // handed to every renderer of the script
  void SetNoRect(bool flag) { NoRect = flag; }

  // The new script as the Output, held until taken (FreeToolKeepingOutput): whoever takes
  // it owns it. Rasters have their renderer only while UseRasters is on; a raster renderer
  // that cannot be made switches them off.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TUniversalFenraScriptCreator>& b);
};

// The default script, the caller's.
TInterpretScript* CreateFenraInterpretScript(bool noRect = false);
// Whether the tree holds an element that only the default script draws as its users expect:
// a sister-format object, a forest unit, a cadastre element, a grid or an SMO sheet.
bool NeedsFenraInterpretScript(TElement* model);

}  // namespace ulmar
