#pragma once
// Outlines and names the sheets of the SMO series, each level in its colour and named only
// while the map is shown large enough. It walks into the sheets of a sheet itself, so one
// entry for the largest sheet draws the whole series.
#include "render/interprets/interpret.h"

namespace ulmar {

class TSMO_Interpret : public TRectInterpret {
  ULMAR_CLASS(TSMO_Interpret, TRectInterpret)

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override { return IsItsClass(e); }
  bool QGoInside(TElement*) override { return true; }
  void Process(TElement* e) override;
};

}  // namespace ulmar
