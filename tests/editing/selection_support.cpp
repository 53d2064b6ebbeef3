/*
 * Builds the main tool and the shapes the selection tests work on. The tool notes a message's kind
 * before its base class handles it and collects scripts through a callback set after construction.
 * Shapes are built vertex by vertex and then wrapped in named elements for a layer.
 */
#include "selection_support.h"

#include "geometry/elements/rect_entity.h"

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TRecordingMainTool, "test")

int TRecordingMainTool::Count(int kind) const {
  int n = 0;
  for (int k : kinds) n += k == kind;
  return n;
}

void TRecordingMainTool::AfterConstruction() {
  inherited::AfterConstruction();
  OnRunScript = [this](const std::string& script, TElement*) { scripts.push_back(script); };
}

void TRecordingMainTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  if (message) kinds.push_back(message->Message);
  inherited::HandleMessage(message, handled);
}

TAreaElement* MakeArea(const Ring& ring, const std::vector<Ring>& holes) {
  auto* area = New<TAreaElement>();
  for (auto [x, y] : ring) area->AddXY(x, y);
  // The first vertex is added again to close the ring, so an empty ring is not allowed: front()
  // would be undefined.
  area->AddXY(ring.front().first, ring.front().second);
  area->RecalculateRect();
  // A hole is itself a closed area, made by the same function without holes.
  for (const Ring& h : holes) area->AddHole(MakeArea(h));
  return area;
}

TPolyLineElement* MakeLine(const Ring& vertices) {
  auto* line = New<TPolyLineElement>();
  for (auto [x, y] : vertices) line->AddXY(x, y);
  line->RecalculateRect();
  return line;
}

TGeometryElement* AddElement(TEntity* layer, const std::string& name, TGeometry* shape) {
  auto* element = New<TGeometryElement>();
  element->SetName(name);
  element->SetGeometry(shape);
  if (auto* rect = ElementAs<TRectEntity>(layer))
    rect->AddAndUpdateRect(element);
  else
    layer->AddElement(element);
  return element;
}

}  // namespace ulmar::test
