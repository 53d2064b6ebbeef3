/*
 * Two tools pick children of Input and add them to Output, sharing the helpers that check the
 * input and supply the result entity. The area filter works in two steps: a quad tree over the
 * areas gives the candidates near a shape's rectangle, then Matches applies the exact rule. The
 * rectangle filter has no index and compares rectangles child by child. In both, a failed check
 * ends the run before anything is selected.
 */
#include "geometry/filters/spatial_filters.h"

#include <unordered_set>
#include <vector>

#include "geometry/index/qtree.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/index/qtree_walker.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/relations/spatial_analysis.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSelectGeometryElementsByAreas, "filters")
ULMAR_DEFINE_CLASS(TSelectGeometryElementsByRect, "filters")

namespace {

// Output when set, else a new owner entity that becomes Output.
TEntity* ResultElements(TTool& tool) {
  // An Output that is set but is not an entity is left in place and gives none, which ends the
  // caller's run.
  if (auto* out = dynamic_cast<TEntity*>(tool.GetOutput())) return out;
  if (tool.GetOutput()) return nullptr;
  auto* out = New<TOwnerEntity>();
  tool.SetOutput(out);
  return out;
}

// The input entity, or none after the box that says what is wrong; none also for an empty
// input, which selects nothing.
TEntity* CheckedInput(TTool& tool, const std::string& comment) {
  // The area filter fills in its default Comment only after this check, because that text needs
  // the input's name; a message from here carries just the Comment the caller has set.
  TElement* input = tool.GetInput();
  if (!input) {
    ShowMessage(comment + " Chybí Input!");
    return nullptr;
  }
  auto* entity = dynamic_cast<TEntity*>(input);
  if (!entity) {
    ShowMessage(comment + " Input není entita!");
    return nullptr;
  }
  return entity->ElementsCount() > 0 ? entity : nullptr;
}

bool RefPointIn(TRectEntity* g, TAreaElement* area) {
  return area->IsHitByXY(g->GetRefX(), g->GetRefY(), 0);
}

// Whether the shape g matches the area by the filter's rule.
bool Matches(TGeometry* g, TAreaElement* area, bool strictly, TSpatialAnalysisTool& relation) {
  // Areas and lines have two rules each, chosen by strictly; points and texts are judged by their
  // reference point in both modes, and every other shape fails.
  if (auto* a = dynamic_cast<TAreaElement*>(g)) {
    if (!strictly) return relation.Relate_Area_Area(area, a);
    if (RefPointIn(a, area)) return true;
    // The reference point of a multi-area belongs to the whole and can miss the filter area while
    // a part's own point lies in it, so the parts are tried next; one part inside is enough.
    if (auto* multi = dynamic_cast<TMultiAreaElement*>(a))
      for (int i = 0; i < multi->ElementsCount(); ++i)
        if (TAreaElement* part = multi->GetAreaElement(i); part && RefPointIn(part, area))
          return true;
    return false;
  }
  if (auto* line = dynamic_cast<TPolyLineElement*>(g))
    return strictly ? RefPointIn(line, area) : relation.Relate_Line_Area(line, area);
  if (g->Is<TPointElement>() || g->Is<TTextElement>()) return RefPointIn(g, area);
  return false;
}

}  // namespace

void TSelectGeometryElementsByAreas::DescribeProperties(
    PropertyBuilder<TSelectGeometryElementsByAreas>& b) {
  using T = TSelectGeometryElementsByAreas;
  b.Element<TEntity>("Areas", &T::GetAreas, &T::SetAreas);
  b.String("Comment", &T::Comment, &T::Comment);
  b.Boolean("StrictlyInside", &T::StrictlyInside, &T::StrictlyInside);
}

// Maps an argument's place to a property name. The names must stay spelled as the properties are
// described; a number past the last one gives an empty name.
std::string TSelectGeometryElementsByAreas::PositionalName(int n) {
  switch (n) {
    case 0: return "Areas";
    case 1: return "Output";
    case 2: return "StrictlyInside";
    default: return "";
  }
}

void TSelectGeometryElementsByAreas::DoIt() {
  TTool::DoIt();
  TEntity* input = CheckedInput(*this, Comment);
  if (!input) return;
  TEntity* areas = GetAreas();
  if (!areas) {
    ShowMessage(Comment + "Chybí Plochy pro filtrování!");
    return;
  }
  if (areas->ElementsCount() == 0) return;
  // The default text is stored in the property, so a later run with another input keeps the first
  // run's wording unless Comment is emptied.
  if (Comment.empty()) Comment = "Filtrování " + input->GetName() + " podle " + areas->GetName();
  StartProgress(Comment, 0, input->GetLastIndex());
  SetProgressText("Příprava...");
  // One index a tool: the tree of an earlier run would keep its areas alive.
  LetGoOfField(filter_tree_);
  // The tree becomes a child of the tool, while filter_tree_ is only a weak reference to it.
  TRectEntityQTree* tree = IndexChildren(areas, "Filter QT", GetNoProgress());
  AddElement(tree);
  filter_tree_ = tree;
  TEntity* result = ResultElements(*this);
  if (!result) return;
  SetProgressText("Filtrování...");
  ElementPtr<TSpatialAnalysisTool> relation(New<TSpatialAnalysisTool>());
  // Progress is shown and pending messages are handled at children 0, 50, 100 and so on, not for
  // each one.
  for (int i = 0; i < input->ElementsCount(); ++i) {
    if (i % 50 == 0) {
      SetProgress(i);
      ProcessPendingMessages();
    }
    auto* element = dynamic_cast<TGeometryElement*>(input->Get(i));
    TGeometry* g = element ? element->GetGeometry() : nullptr;
    if (!g) continue;
    // The set drops an element that the walker answers more than once, and the vector keeps the
    // order of the first meetings. The walk is finished before the relations are tested.
    std::vector<TElement*> candidates;
    std::unordered_set<TElement*> seen;
    TQTreeWalker walker;
    for (TElement* e = walker.GetFirstElementForRectangle(tree, g->GetMinX(), g->GetMinY(),
                                                          g->GetMaxX(), g->GetMaxY(), 0);
         e; e = walker.GetNextElement())
      if (seen.insert(e).second) candidates.push_back(e);
    for (TElement* candidate : candidates) {
      auto* holder = dynamic_cast<TGeometryElement*>(candidate);
      auto* area = holder ? dynamic_cast<TAreaElement*>(holder->GetGeometry()) : nullptr;
      // A candidate has only come up by its rectangle; Matches decides by the shape itself.
      if (area && Matches(g, area, StrictlyInside, *relation)) {
        result->AddElement(element);
        // The first matching area settles it: an element lying in three of the areas is still
        // added once.
        break;
      }
    }
  }
  // The owner entity made by ResultElements has no rectangle, so this concerns only a given Output
  // that is a rectangle entity.
  if (auto* rect = dynamic_cast<TRectEntity*>(result)) rect->ResetAndUpdate();
  EndProgress();
}

void TSelectGeometryElementsByRect::DescribeProperties(
    PropertyBuilder<TSelectGeometryElementsByRect>& b) {
  using T = TSelectGeometryElementsByRect;
  b.String("Comment", &T::Comment, &T::Comment);
  b.Element<TElement>("RectElement", &T::GetRectElement, &T::SetRectElement);
  b.Float("MinX", &T::MinX, &T::MinX);
  b.Float("MinY", &T::MinY, &T::MinY);
  b.Float("MaxX", &T::MaxX, &T::MaxX);
  b.Float("MaxY", &T::MaxY, &T::MaxY);
}

std::string TSelectGeometryElementsByRect::PositionalName(int n) {
  switch (n) {
    case 0: return "RectElement";
    case 1: return "MinX";
    case 2: return "MinY";
    case 3: return "MaxX";
    case 4: return "MaxY";
    case 5: return "Output";
    default: return "";
  }
}

// With a RectElement the corners need not be passed, so Output moves up to place 1: the arguments
// are then the element and the output. Without one, places 1 to 4 are the corners and Output stays
// at 5.
std::string TSelectGeometryElementsByRect::NumberToPropertyName(int n) {
  if (n == 1 && GetRectElement()) return "Output";
  return PositionalName(n);
}

void TSelectGeometryElementsByRect::DoIt() {
  TTool::DoIt();
  TEntity* input = CheckedInput(*this, Comment);
  if (!input) return;
  // The element's corners overwrite the four properties and stay there after the run, so a later
  // run without RectElement uses them again. An element that is not a rectangle entity ends the
  // run.
  if (TElement* r = GetRectElement()) {
    auto* rect = dynamic_cast<TRectEntity*>(r);
    if (!rect) return;
    MinX = rect->GetMinX();
    MinY = rect->GetMinY();
    MaxX = rect->GetMaxX();
    MaxY = rect->GetMaxY();
  }
  // Four zeros count as no rectangle given and select nothing, also when they come from
  // RectElement. A rectangle from (0, 0) to (10, 10) passes, as one nonzero value is enough.
  if (MinX == 0 && MinY == 0 && MaxX == 0 && MaxY == 0) return;
  TEntity* result = ResultElements(*this);
  if (!result) return;
  for (int i = 0; i < input->ElementsCount(); ++i) {
    auto* e = dynamic_cast<TRectEntity*>(input->Get(i));
    // Only rectangles are compared. An element with the rectangle (0, 0) to (10, 10) is taken for
    // the region (8, 1) to (9, 2) even if its shape is a diagonal line that misses it.
    if (e && e->IsOverRegion(MinX, MinY, MaxX, MaxY)) result->AddElement(e);
  }
  // Unlike the area filter, this does not empty the rectangle first, so a given Output keeps its
  // earlier extent and only grows.
  if (auto* rect = dynamic_cast<TRectEntity*>(result)) rect->Update();
}

}  // namespace ulmar
