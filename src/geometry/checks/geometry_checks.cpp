/*
 * Resolves a layer from text, deletes broken lines from a layer, and collects lines that have the
 * same reference element on both sides. The lookup treats a number as a handle and other text
 * first as a command line, then as a chain of names. The deletion changes its input in place,
 * while the pseudo-border search leaves its input alone and fills a new Output on each run. Both
 * walks let pending messages through, so they check their index against the current count before
 * using it.
 */
#include "geometry/checks/geometry_checks.h"

#include <cmath>

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/property_text.h"
#include "model/core/world_hooks.h"
#include "model/text/text_helpers.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGeometryCheckTool, "checks")
ULMAR_DEFINE_CLASS(TClearNoValidLines, "checks")
ULMAR_DEFINE_CLASS(TFindAreaPseudoBorders, "checks")

// ---- finding a layer ----

void TGeometryCheckTool::DescribeProperties(PropertyBuilder<TGeometryCheckTool>& b) {
  using T = TGeometryCheckTool;
  b.Element<TEntity>("Layer", &T::GetLayer, &T::SetLayer);
  b.String("LayerName", &T::GetLayerName, &T::SetLayerName).StoredNever();
}

// A failed lookup also clears the layer found before, so Layer and Error always agree after this
// call.
void TGeometryCheckTool::SetLayerName(const std::string& text) {
  LayerName = text;
  TEntity* layer = FindLayer(text);
  Layer = layer;
  Error = layer ? 0 : 1;
}

TEntity* TGeometryCheckTool::FindLayer(const std::string& text) {
  const std::string name = BezVnejsichMezer(text);
  if (name.empty()) return nullptr;
  int64_t number = 0;
  // Text that reads as a number is settled here and never tried as a name: "0" and "-5" give none,
  // as does a number above the 32-bit range, which the cast to a handle could otherwise turn into
  // another element's handle.
  if (TryStrToInt(name, number)) {
    if (number <= 0 || number > INT32_MAX) return nullptr;
    return dynamic_cast<TEntity*>(ElementByHandle(static_cast<THandle>(number)));
  }
  if (!World) return nullptr;
  try {
    // A result that is not an entity falls through to the search by names, just as an exception
    // does.
    if (auto* found = dynamic_cast<TEntity*>(World->ExecuteCommandLineToElement(name)))
      return found;
  } catch (const std::exception&) {
    // not a path of properties and searches: perhaps one of child names
  }
  return dynamic_cast<TEntity*>(FindByNames(name));
}

TElement* TGeometryCheckTool::FindByNames(const std::string& path) {
  // As a line script names an element: steps of published element properties or child
  // names, from the world ("WORLD." may lead).
  TElement* current = World;
  size_t start = 0;
  bool first = true;
  // The bound includes the end of the path so that a trailing dot is seen as an empty step:
  // "Data." has start equal to the size after "Data" and gives none.
  while (current && start <= path.size()) {
    const size_t dot = path.find('.', start);
    const std::string step = BezVnejsichMezer(
        path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (step.empty()) return nullptr;
    // The leading word is skipped without moving, so "WORLD.Data.Lines" and "Data.Lines" take the
    // same steps. Further on, "WORLD" is looked up like any other name.
    if (!(first && UpperCase(step) == "WORLD")) {
      TElement* next = GetObjectPropByName(current, step);
      // A property wins over a child of the same name. When neither exists, current becomes null
      // and the walk ends.
      if (!next)
        if (auto* entity = dynamic_cast<TEntity*>(current)) next = entity->FindElementName(step);
      current = next;
    }
    first = false;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // A path that never leaves the world, such as "WORLD" alone, names nothing.
  return current == World ? nullptr : current;
}

// ---- invalid lines ----

void TClearNoValidLines::DescribeProperties(PropertyBuilder<TClearNoValidLines>& b) {
  using T = TClearNoValidLines;
  b.Boolean("WithoutPrompt", &T::WithoutPrompt, &T::WithoutPrompt);
  b.Integer("ErrorCount", &T::ErrorCount, nullptr).StoredNever();
}

std::string TClearNoValidLines::PositionalName(int n) { return n == 0 ? "WithoutPrompt" : ""; }

bool TClearNoValidLines::IsInvalidLine(TPolyLineElement* line) {
  const int n = line->GetCoordsCount();
  if (n < 2) return true;
  // With more than two vertices only the total length counts, so a closed ring passes although its
  // ends coincide.
  if (n > 2) return line->GetLength() == 0;
  // The 0.01 bound is implied by the 1e-8 one; the sign of the difference plays no part.
  const double dx = std::fabs(line->GetX(0) - line->GetX(1));
  const double dy = std::fabs(line->GetY(0) - line->GetY(1));
  // Both axes must agree: a line from (0, 0) to (0, 5e-9) is invalid, one from (0, 0) to (0, 2e-8)
  // is kept.
  return dx < 0.01 && dx <= 1e-8 && dy <= 1e-8;
}

void TClearNoValidLines::DoIt() {
  TTool::DoIt();
  ErrorCount = 0;
  auto* layer = dynamic_cast<TEntity*>(GetInput());
  if (!layer) return;
  const int last = layer->GetLastIndex();
  const bool progress = layer->ElementsCount() > 100;
  if (progress) StartProgress(GetName(), 0, last);
  // Going backward keeps the indexes still to be visited valid when a child is freed.
  for (int i = last; i >= 0; --i) {
    if (i % 50 == 0) {
      SetProgress(last - i);
      SetProgressText(IntToStr(last - i) + "/" + IntToStr(ErrorCount));
      ProcessPendingMessages();
    }
    if (i >= layer->ElementsCount()) continue;  // freeing took more than one child
    TElement* child = layer->Get(i);
    auto* element = dynamic_cast<TGeometryElement*>(child);
    TPolyLineElement* line = nullptr;
    if (element) {
      // An element without a shape is freed at once; children that are neither elements nor
      // polylines pass through untouched.
      TGeometry* g = element->GetGeometry();
      if (!g) {
        element->Free();
        ++ErrorCount;
        continue;
      }
      line = dynamic_cast<TPolyLineElement*>(g);
    } else {
      line = dynamic_cast<TPolyLineElement*>(child);
    }
    if (!line || !IsInvalidLine(line)) continue;
    // The line goes from every owner (a degenerate boundary line with it), then its element.
    TWeakRef<TGeometryElement> holder = element;
    line->Free();
    // The weak reference is empty for a bare polyline, and also when freeing the line has already
    // taken the element, which must not be freed twice. Line and element count as one removal.
    if (TGeometryElement* e = holder.Get()) e->Free();
    ++ErrorCount;
  }
  if (progress) EndProgress();
  if (!WithoutPrompt) ShowMessage("Bylo odstraněno " + IntToStr(ErrorCount) + " chybných liní!");
}

// ---- pseudo-borders ----

void TFindAreaPseudoBorders::DescribeProperties(PropertyBuilder<TFindAreaPseudoBorders>& b) {
  using T = TFindAreaPseudoBorders;
  b.Element<TEntity>("RefAreasLayer", &T::GetRefAreasLayer, &T::SetRefAreasLayer);
  b.String("RefAreaClassName", &T::GetRefAreaClassName, &T::SetRefAreaClassName);
}

void TFindAreaPseudoBorders::SetRefAreaClassName(const std::string& name) {
  RefAreaClassName = name;
  // The class is looked up once here; a run uses the pointer and does not read the name again.
  RefAreaClass = GetUlmarClass(name);
}

void TFindAreaPseudoBorders::DoIt() {
  TTool::DoIt();
  // Made before the input is checked, so a run without a layer gives an empty entity and not the
  // previous result.
  auto* result = New<TOwnerEntity>();
  SetOutput(result);
  auto* layer = dynamic_cast<TEntity*>(GetInput());
  if (!layer) return;
  TEntity* refs = GetRefAreasLayer();
  StartProgress("Hledání pseudohranic ploch", 0, layer->GetLastIndex());
  // The reference element of an area: up through its owners, the first of the class that
  // the reference layer owns.
  auto reference_of = [&](TAreaElement* area) -> TElement* {
    // Without a class or a reference layer no area has a reference, and the result stays empty.
    if (!area || !RefAreaClass || !refs) return nullptr;
    return area->FindClassWithOwnerInOwners(RefAreaClass, refs);
  };
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    SetProgress(i);
    ProcessPendingMessages();
    if (i >= layer->ElementsCount()) break;
    auto* element = dynamic_cast<TGeometryElement*>(layer->Get(i));
    TGeometry* g = element ? element->GetGeometry() : nullptr;
    if (!g) continue;
    TElement* first = nullptr;
    TAreaElement* first_area = nullptr;
    for (int k = 0; k < g->GetOwnersCount(); ++k) {
      auto* area = dynamic_cast<TAreaElement*>(g->GetOwnerEntity(k));
      if (!area) continue;
      if (area->IsHole) area = dynamic_cast<TAreaElement*>(area->GetHoleOwnerArea());
      // An area that holds the line twice (a spur) is still one area.
      if (!area || area == first_area) continue;
      TElement* ref = reference_of(area);
      // Areas without a reference are passed over until one has it; later areas are compared with
      // that one. If A and B both lead to R, the line is taken; if A leads to R and B to S, it is
      // a real border and stays out. The break keeps a line from being added twice.
      if (!first) {
        first = ref;
        first_area = ref ? area : nullptr;
      } else if (ref == first) {
        result->AddElement(element);
        break;
      }
    }
  }
  EndProgress();
}

}  // namespace ulmar
