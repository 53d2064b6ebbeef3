/*
 * Gathers polylines through a TLineExtractor, tests points against their segments, and takes an
 * element out of the quad tree cells that lead up to one given root.
 */
#include "forest_tools/editors/level_elements.h"

#include "geometry/extraction/line_extractor.h"
#include "geometry/index/qtree.h"
#include "geometry/plane/segments.h"
#include "geometry/shapes/poly_elements.h"

namespace ulmar {

std::vector<TPolyLineElement*> LinesOf(TElement* element) {
  std::vector<TPolyLineElement*> lines;
  ElementPtr<TLineExtractor> extractor(New<TLineExtractor>());
  extractor->NoDuplicates = true;
  extractor->SetInput(element);
  extractor->DoIt();
  if (auto* found = ElementAs<TEntity>(extractor->GetLines()))
    for (int i = 0; i < found->ElementsCount(); ++i)
      if (auto* line = ElementAs<TPolyLineElement>(found->Get(i))) lines.push_back(line);
  return lines;
}

// Tests pairs of neighbouring vertices, so a line with fewer than two points holds nothing and an
// empty list gives false.
bool OnLines(double x, double y, const std::vector<TPolyLineElement*>& lines) {
  for (TPolyLineElement* line : lines)
    for (int i = 0; i + 1 < line->GetCoordsCount(); ++i)
      if (BodLeziNaUsecce(x, y, line->GetX(i), line->GetY(i), line->GetX(i + 1), line->GetY(i + 1)))
        return true;
  return false;
}

void RemoveFromTree(TElement* element, TQTree* tree) {
  if (!tree) return;
  // Backwards, so that an owner dropped by RemoveElement does not shift the ones still to be
  // visited.
  for (int i = element->GetOwnersCount() - 1; i >= 0; --i) {
    auto* cell = ElementAs<TQTree>(element->GetOwnerEntity(i));
    if (!cell) continue;
    TQTree* root = cell;
    // Climbs to the cell without a parent; comparing that root tells whose cell this is.
    for (;;) {
      TQTree* parent = nullptr;
      int index = 0;
      root->GetPaterAndSelfIndex(parent, index);
      if (!parent) break;
      root = parent;
    }
    if (root == tree) cell->RemoveElement(element);
  }
}

}  // namespace ulmar
