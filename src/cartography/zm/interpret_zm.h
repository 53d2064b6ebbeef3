#pragma once
// Draws the ZM sheet grid of a TMapsZM down to the element's Scale, each level only while the
// device shows the map small enough for its lines to mean something.
#include "cartography/zm/maps_zm.h"
#include "model/core/element_handles.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TInterpretZM : public TInterpret {
  ULMAR_CLASS(TInterpretZM, TInterpret)

  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  // Keeps the device's visible model rectangle while the pass runs.
  void DoIt() override;
  // The element's own numbers stay as they are: the grid is walked on a scratch sheet.
  void Process(TElement* e) override;

  // The corners' bounding rectangle touches the visible one; false outside a pass.
  bool IsOverCorns(const TZMCorners& corns);
  // Corner 1, 2, 4, 3 and back to 1.
  void DrawCorns(const TZMCorners& corns);

private:
  ElementPtr<TRectangle> view_;   // only while a pass runs
  ElementPtr<TRectangle> corns_;  // the corners' rectangle, made anew for each sheet
};

}  // namespace ulmar
