/*
 * Works from a shared line outward: the owners of its geometry give the areas, and the owners of
 * those areas tell which layer they belong to. AreasOfLine does the first step for the two area
 * tools, while the search by names reads the owners itself. The two tools that take a whole line
 * layer test its children one by one and add the matches to an Output that they make when there is
 * none. An Output already present is kept and added to, whereas the single-line search replaces
 * its answer on each run.
 */
#include "geometry/borders/layer_borders.h"

#include "geometry/layers/geometry_elements.h"
#include "geometry/layers/imported_classes.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "model/text/text_helpers.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSelectAreasBorders, "layer_borders")
ULMAR_DEFINE_CLASS(TLineFindAreaForLayer, "layer_borders")
ULMAR_DEFINE_CLASS(TFindLinesForLayerName, "layer_borders")

std::vector<TAreaElement*> AreasOfLine(TGeometry* line) {
  // The same area can come up twice, for instance by its outline and by one of its holes, so
  // callers must cope with repeats. A null line gives an empty list.
  std::vector<TAreaElement*> areas;
  for (int i = 0; line && i < line->GetOwnersCount(); ++i) {
    auto* area = dynamic_cast<TAreaElement*>(line->GetOwnerEntity(i));
    // A hole without an owner area becomes null here and is dropped by the next test.
    if (area && area->IsHole) area = dynamic_cast<TAreaElement*>(area->GetHoleOwnerArea());
    if (area) areas.push_back(area);
  }
  return areas;
}

namespace {

// An empty list of names gives false, so with no unwanted names nothing is excluded.
bool HasOwnerNamed(TElement* e, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (e->FindOwnerName(name)) return true;
  return false;
}

}  // namespace

// ---- borders of an area layer ----

void TSelectAreasBorders::DescribeProperties(PropertyBuilder<TSelectAreasBorders>& b) {
  using T = TSelectAreasBorders;
  b.Element<TEntity>("Lines", &T::GetLines, &T::SetLines);
  b.Element<TEntity>("Areas", &T::GetAreas, &T::SetAreas);
  b.Boolean("Outer", &T::Outer, &T::Outer);
  b.String("Comment", &T::Comment, &T::Comment);
}

void TSelectAreasBorders::SetOutput(TElement* element) { HoldOutput(element); }

// Gives null when Output holds something that is not an entity, and the run then ends without
// selecting.
TEntity* TSelectAreasBorders::GetResultLines() {
  if (!GetOutput()) SetOutput(New<TOwnerEntity>());
  return dynamic_cast<TEntity*>(GetOutput());
}

void TSelectAreasBorders::DoIt() {
  TTool::DoIt();
  TEntity* lines = GetLines();
  TEntity* areas = GetAreas();
  if (!lines || lines->ElementsCount() == 0) {
    ShowMessage(Comment + ": Vrstva linií není nastavena nebo je prázdná!");
    return;
  }
  if (!areas || areas->ElementsCount() == 0) {
    ShowMessage(Comment + ": Vrstva ploch není nastavena nebo je prázdná!");
    return;
  }
  TEntity* result = GetResultLines();
  if (!result) return;
  const int last = lines->GetLastIndex();
  StartProgress(Comment, 0, last);
  // The sister line elements live in the exchange folder, which installs their class.
  const ClassInfo* fenra = GetImportedClasses().SisterLineElement;
  int selected = 0;
  for (int i = 0; i < lines->ElementsCount(); ++i) {
    // Handling messages may change the layer, so the count is read again before the index is used.
    if (i % 50 == 0) {
      SetProgress(i);
      ProcessPendingMessages();
      if (i >= lines->ElementsCount()) break;
    }
    auto* element = dynamic_cast<TGeometryElement*>(lines->Get(i));
    // While the imported class is not installed, no element passes and nothing is added.
    if (!element || !fenra || !element->InheritsFrom(fenra) || !element->GetGeometry()) continue;
    TAreaElement* first = nullptr;
    bool take = false;
    // With Outer off, the first area of the layer decides. With it on, the walk goes on to look
    // for a second one: owners A, A keep the line, A, B drop it, and A, X with X outside the layer
    // keep it.
    for (TAreaElement* area : AreasOfLine(element->GetGeometry())) {
      if (!area->FindFirstClassWithOwnerInOwners(TGeometryElement::StaticClass(), areas)) continue;
      if (!first) {
        first = area;
        take = true;
        if (!Outer) break;
      } else if (area != first) {
        take = false;  // a border between two areas of the layer
        break;
      }
    }
    if (!take) continue;
    result->AddElement(element);
    SetProgressText(IntToStr(selected) + "/" + IntToStr(lines->ElementsCount()));
    ++selected;
    ProcessPendingMessages();
  }
  EndProgress();
}

// ---- the area of a layer that a line bounds ----

void TLineFindAreaForLayer::DescribeProperties(PropertyBuilder<TLineFindAreaForLayer>& b) {
  using T = TLineFindAreaForLayer;
  b.Element<TEntity>("Layer", &T::GetLayer, &T::SetLayer);
}

void TLineFindAreaForLayer::DoIt() {
  TTool::DoIt();
  // Cleared before the checks, so that a wrong input or a line without a matching area leaves no
  // earlier answer behind.
  SetOutput(nullptr);
  auto* line = dynamic_cast<TPolyLineElement*>(GetInput());
  TEntity* layer = GetLayer();
  if (!line || !layer) return;
  for (TAreaElement* area : AreasOfLine(line))
    if (area->FindClassWithOwnerInOwners(TGeometryElement::StaticClass(), layer)) {
      SetOutput(area);
      return;
    }
}

// ---- lines by the names of the layers that use them ----

void TFindLinesForLayerName::DescribeProperties(PropertyBuilder<TFindLinesForLayerName>& b) {
  using T = TFindLinesForLayerName;
  b.String("LayerName", &T::LayerName, &T::LayerName);
  b.String("NotLayerName", &T::NotLayerName, &T::NotLayerName);
}

void TFindLinesForLayerName::DoIt() {
  TTool::DoIt();
  auto* layer = dynamic_cast<TEntity*>(GetInput());
  if (!layer || layer->ElementsCount() == 0) return;
  if (GetOutput() && !dynamic_cast<TEntity*>(GetOutput())) return;
  if (!GetOutput()) {
    // Held by the tool, so that a result nobody takes does not outlive it.
    auto* collection = New<TPolyLineCollection>();
    AddElement(collection);
    SetOutput(collection);
  }
  auto* output = dynamic_cast<TEntity*>(GetOutput());
  const std::vector<std::string> wanted = SplitCommaList(LayerName);
  const std::vector<std::string> unwanted = SplitCommaList(NotLayerName);
  // Tested after Output is made, so a run with no wanted names still leaves an entity there.
  if (wanted.empty()) return;
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    auto* element = dynamic_cast<TGeometryElement*>(layer->Get(i));
    auto* line = element ? dynamic_cast<TPolyLineElement*>(element->GetGeometry()) : nullptr;
    if (!line) continue;
    bool found = false, excluded = false;
    // One unwanted owner settles the matter in whatever order it comes, so the walk ends there. A
    // wanted one does not, since a later owner may still exclude: with A wanted and B unwanted,
    // owners under A and then B set found, then excluded, and the line stays out.
    for (int k = 0; k < line->GetOwnersCount() && !excluded; ++k) {
      auto* user = dynamic_cast<TGeometryElement*>(line->GetOwnerEntity(k));
      if (!user) continue;
      if (!found && HasOwnerNamed(user, wanted)) found = true;
      if (HasOwnerNamed(user, unwanted)) excluded = true;
    }
    if (found && !excluded) output->AddElement(element);
  }
}

}  // namespace ulmar
