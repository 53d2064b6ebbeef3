/*
 * Appends to a segment list those segments of already indexed lines that lie near the segments
 * held in a second tree. It works from coarse to fine: a rectangle query on the tree of lines
 * collects candidates, which are filtered by source, and then each of their segments is tested
 * against the tree of segments. The list is edited in place and also becomes the Output.
 */
#include "geometry/joining/neighbour_segments.h"

#include <vector>

#include "geometry/index/qtree_walker.h"
#include "geometry/layers/imported_classes.h"
#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/core/world_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TAddLinesIntoLinesAbscEntity, "line_joining")

bool TAddLinesIntoLinesAbscEntity::PassesSource(TPolyLineElement* line) {
  if (!CompareOnlyDifferentSource) return true;
  // The registered elements live in the exchange folder, which installs their class.
  const ClassInfo* cls = GetImportedClasses().RegisteredElement;
  TEntity* owner = cls ? line->FindOwnerClass(cls) : nullptr;
  TElement* source = owner ? GetObjectPropByName(owner, "ObjectRegister") : nullptr;
  // A line without a registered owner has a null source, so it passes whenever a RefContainer is
  // set and is refused when none is.
  return source != GetRefContainer();
}

void TAddLinesIntoLinesAbscEntity::DoIt() {
  TTool::DoIt();
  SetOutput(nullptr);
  TLinesAbscEntity* list = GetLinesAbsc();
  TQTreeTopLinAbsc* near = GetQTreeAbsc();
  auto* lines = dynamic_cast<TQTreeTopLin*>(GetInput());
  if (!list || !near || !lines) return;
  // The walk first: adding segments must not disturb it.
  std::vector<TPolyLineElement*> found;
  TQTreeWalker walker;
  // The search area is the whole square of the segment tree, so QWidth serves as both width and
  // height.
  const double x1 = near->GetQXMin(), y1 = near->GetQYMin();
  for (TElement* e = walker.GetFirstElementForRectangle(lines, x1, y1, x1 + near->QWidth,
                                                        y1 + near->QWidth, Tolerance);
       e; e = walker.GetNextElement()) {
    auto* line = dynamic_cast<TPolyLineElement*>(e);
    // Lines already in the list are skipped, which keeps a line from being compared with a second
    // set of its own segments.
    if (!line || list->ContainLine(line)) continue;
    bool seen = false;
    for (TPolyLineElement* f : found) seen = seen || f == line;
    if (!seen && PassesSource(line)) found.push_back(line);
  }
  for (TPolyLineElement* line : found) {
    for (int i = 0; i + 1 < line->GetCoordsCount(); ++i) {
      auto* a = MakeLineAbscissa(line, i);
      // The tree tested is not the list being filled, so an appended segment never draws in
      // further ones. Segments that fail the test have no owner and are freed at once.
      if (near->HasElementOverRectangle(a->GetXmin() - Tolerance, a->GetYmin() - Tolerance,
                                        a->GetXmax() + Tolerance, a->GetYmax() + Tolerance))
        list->AddElement(a);
      else
        a->Free();
      ProcessPendingMessages();
    }
  }
  SetOutput(list);
}

void TAddLinesIntoLinesAbscEntity::DescribeProperties(
    PropertyBuilder<TAddLinesIntoLinesAbscEntity>& b) {
  using A = TAddLinesIntoLinesAbscEntity;
  b.Element<TLinesAbscEntity>("LinesAbsc", &A::GetLinesAbsc, &A::SetLinesAbsc);
  b.Element<TQTreeTopLinAbsc>("QTreeAbsc", &A::GetQTreeAbsc, &A::SetQTreeAbsc);
  b.Float("Tolerance", &A::Tolerance, &A::Tolerance);
  b.Boolean("CompareOnlyDifferentSource", &A::CompareOnlyDifferentSource,
            &A::CompareOnlyDifferentSource);
  b.Element<TElement>("RefContainer", &A::GetRefContainer, &A::SetRefContainer);
}

}  // namespace ulmar
