#include "forest_tools/editors/hatched_area_rebuild.h"

#include <unordered_set>
#include <vector>

#include "editing/editors/level_membership.h"
#include "exchange/sister/fenra_elements.h"
#include "forest_tools/editors/hatched_area_editor.h"
#include "forest_tools/editors/level_elements.h"
#include "geometry/index/qtree_walker.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/rebuild/area_rebuild.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"

namespace ulmar {

namespace {

// The part of the element's area that the rebuild replaces: of a multi-area the part under
// the click, else the area itself.
TAreaElement* PickedPart(TEditorSRFPloch& editor, TAreaElement* area) {
  auto* multi = ElementAs<TMultiAreaElement>(area);
  if (!multi) return area;
  for (int i = 0; i < multi->ElementsCount(); ++i)
    if (TAreaElement* part = multi->GetAreaElement(i); part && part->XYIsInside(editor.X, editor.Y))
      return part;
  return nullptr;
}

// The reference point when the area holds it, else the click (which the target query found
// inside it).
void InnerPoint(TEditorSRFPloch& editor, TAreaElement* part, double& x, double& y) {
  x = part->GetRefX();
  y = part->GetRefY();
  if (part->XYIsInside(x, y)) return;
  x = editor.X;
  y = editor.Y;
}

// The lines a hatched outline may lie on: the frame's boundary and the construction and SLU
// lines around the area.
std::vector<TPolyLineElement*> CarryingLines(TEditorSRFPloch& editor, TAreaElement* area) {
  std::vector<TPolyLineElement*> lines;
  if (TAreaElement* frame = editor.GetFrame()) lines = LinesOf(frame);
  std::unordered_set<TElement*> seen;
  for (TRectEntityQTree* tree : {editor.GetConstructQT(), editor.GetSluQT()}) {
    if (!tree) continue;
    TQTreeWalker walker;
    for (TElement* e = walker.GetFirstElementForRectangle(tree, area->GetMinX(), area->GetMinY(),
                                                          area->GetMaxX(), area->GetMaxY(), 0);
         e; e = walker.GetNextElement())
      if (seen.insert(e).second)
        for (TPolyLineElement* line : LinesOf(e)) lines.push_back(line);
  }
  return lines;
}

// The runs of the ring's edges that no line carries, each as its vertices; the whole ring,
// closed, when no edge is carried.
std::vector<std::vector<std::pair<double, double>>> BareRuns(
    TAreaElement* ring, const std::vector<TPolyLineElement*>& lines) {
  std::vector<std::vector<std::pair<double, double>>> runs;
  const int n = ring->GetCoordsCount();
  if (n < 2) return runs;
  auto x = [&](int i) { return ring->GetX(i % n); };
  auto y = [&](int i) { return ring->GetY(i % n); };
  std::vector<bool> carried(n);
  int start = -1;
  for (int i = 0; i < n; ++i) {
    carried[i] = OnLines(x(i), y(i), lines) && OnLines(x(i + 1), y(i + 1), lines) &&
                 OnLines((x(i) + x(i + 1)) / 2, (y(i) + y(i + 1)) / 2, lines);
    if (carried[i] && start < 0) start = i;
  }
  // From a carried edge on, so that a run across the ring's first vertex stays one run.
  const bool closed = start < 0;
  if (closed) start = 0;
  std::vector<std::pair<double, double>> run;
  for (int k = 1; k <= n; ++k) {
    const int i = (start + k) % n;
    if (closed || !carried[i]) {
      if (run.empty()) run.emplace_back(x(i), y(i));
      run.emplace_back(x(i + 1), y(i + 1));
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

// The area's outline and its holes' outlines.
std::vector<TAreaElement*> Rings(TAreaElement* area) {
  std::vector<TAreaElement*> rings{area};
  if (TRectEntity* holes = area->GetHoles())
    for (int i = 0; i < holes->ElementsCount(); ++i)
      if (auto* hole = ElementAs<TAreaElement>(holes->Get(i))) rings.push_back(hole);
  return rings;
}

// The edges of the area's rings that none of the lines carries, each run a new polyline.
std::vector<TPolyLineElement*> BareOutline(TAreaElement* area,
                                           const std::vector<TPolyLineElement*>& lines) {
  std::vector<TPolyLineElement*> bare;
  for (TAreaElement* ring : Rings(area))
    for (const auto& run : BareRuns(ring, lines)) {
      auto* poly = New<TPolyLineElement>();
      for (auto [x, y] : run) poly->AddXY(x, y);
      poly->RecalculateRect();
      bare.push_back(poly);
    }
  return bare;
}

// The polylines of the collection.
std::vector<TPolyLineElement*> Polylines(TEntity* lines) {
  std::vector<TPolyLineElement*> found;
  if (lines)
    for (int i = 0; i < lines->ElementsCount(); ++i)
      if (auto* line = ElementAs<TPolyLineElement>(lines->Get(i))) found.push_back(line);
  return found;
}

// The old outline where no line runs any more (a construction line that the area used up
// when it was stored lives on only there) stays a border: the rebuild follows the lines
// that changed, it does not let the area run out over its own border.
void KeepBareBorders(TEditorSRFPloch& editor, TAreaElement* old_part) {
  TEntity* lines = editor.GetLines();
  if (!lines) return;
  for (TPolyLineElement* poly : BareOutline(old_part, Polylines(lines))) lines->AddElement(poly);
  if (auto* rect = ElementAs<TRectEntity>(lines)) rect->ResetAndUpdate();
}

// SLU lines with the editor's defaults along the outline's edges that no line carries.
void CarryOutline(TEditorSRFPloch& editor, TAreaElement* area) {
  std::vector<TPolyLineElement*> bare = BareOutline(area, CarryingLines(editor, area));
  if (bare.empty()) return;
  TEntity* slu = editor.GetSluLevel();
  if (!slu) {
    for (TPolyLineElement* poly : bare) poly->Free();
    PostProtocolText(editor.GetName() + ": bez vrstvy SLU zůstává část hranice plochy bez linií");
    return;
  }
  for (TPolyLineElement* poly : bare) {
    // A loop shown on the line sits at its middle.
    poly->CalculateLabelProps();
    TFenraLineElement* line = NewFenraLine(poly, static_cast<int16_t>(editor.DefSluGroup),
                                           static_cast<int16_t>(editor.DefSluColor),
                                           static_cast<int16_t>(editor.DefSluSymbol));
    line->Symbol = static_cast<int16_t>(editor.DefSluSymbolExtra);
    AddToLevel(line, slu, editor.GetSluQT());
    editor.PostMsgToOwners(tm_ReviewByElement, line, false);
  }
}

}  // namespace

bool RebuildHatchedArea(TEditorSRFPloch& editor) {
  TGeometryElement* element = editor.GetGArea();
  TAreaElement* area = editor.GetArea();
  TAreaElement* part = area ? PickedPart(editor, area) : nullptr;
  TAreaElement* found = nullptr;
  TAreaElement* frame = editor.GetFrame();
  double x = 0, y = 0;
  if (part) InnerPoint(editor, part, x, y);
  // The frame was taken at the element's reference point: a part elsewhere has no face here.
  if (element && part && frame && frame->XYIsInside(x, y)) {
    editor.X = x;
    editor.Y = y;
    editor.FindLines(element);
    KeepBareBorders(editor, part);
    editor.MakeArea();
    if (editor.GetArea() != area) found = editor.GetArea();
    if (found) {
      found->SetAbsRefX(x);
      found->SetAbsRefY(y);
    }
  }
  if (!found) {
    PostProtocolText(editor.GetName() + ": plocha nebyla přestavěna, zůstává beze změny");
    return false;
  }
  // The old extent drawn again too: the area may have shrunk.
  editor.PostMsgToOwners(tm_ReviewByElement, element, false);
  PutAreaInPlace(element, part, found);
  TEntity* target = editor.GetTargetLevel();
  RemoveFromTree(element, editor.GetTargetQT());
  if (target) {
    if (auto* rect = ElementAs<TRectEntity>(target)) rect->UpdateRect(element);
    AddToLevel(element, target, editor.GetTargetQT());
  }
  CarryOutline(editor, found);
  return true;
}

}  // namespace ulmar
