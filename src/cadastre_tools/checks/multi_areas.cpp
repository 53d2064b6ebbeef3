/*
 * Picks out the direct children of the input whose geometry is a multi-area of several areas. The
 * holding element goes into the result, once even if the input repeats it; with no input or an
 * empty one the tool returns before it sets an Output.
 */
#include "cadastre_tools/checks/multi_areas.h"

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFindMultiAreas, "findmultiareas")

void TFindMultiAreas::DoIt() {
  TTool::DoIt();
  auto* input = dynamic_cast<TEntity*>(GetInput());
  if (!input || input->ElementsCount() == 0) return;
  TRectEntity* result = HeldChild<TRectEntity>(result_, "Multi-Areas ");
  SetOutput(result);
  for (int i = 0; i < input->ElementsCount(); ++i) {
    auto* holder = dynamic_cast<TGeometryElement*>(input->Get(i));
    auto* multi = holder ? dynamic_cast<TMultiAreaElement*>(holder->GetGeometry()) : nullptr;
    // A multi-area with a single area is passed over.
    if (multi && multi->ElementsCount() > 1 && result->IndexOf(holder) < 0)
      result->AddAndUpdateRect(holder);
  }
}

void TFindMultiAreas::DescribeProperties(PropertyBuilder<TFindMultiAreas>& b) {
  b.String("Comment", &TFindMultiAreas::Comment, &TFindMultiAreas::Comment);
}

}  // namespace ulmar
