/*
 * Judges a line by walking the entities that own it and answering in Result. Each DoIt starts from
 * true, which also stands when the input is no polyline, and turns it false when its condition is
 * met. Two tests climb from the bordered areas to the units or areas above and compare the two
 * sides; the other two look at the sister-format lines among the owners and stop at the first
 * match.
 */
#include "forest_tools/line_tests/forest_line_tests.h"

#include "domain/forest/extra_elements.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/shapes/line_chain.h"
#include "model/classes/class_definition.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TForestBorderTestTool, "T_lhctesttools")
ULMAR_DEFINE_CLASS(TPolyLineISFromZAKTool, "T_lhctesttools")
ULMAR_DEFINE_CLASS(TSRFBorderTestTool, "T_lhctesttools")
ULMAR_DEFINE_CLASS(TPresnostTestTool, "T_lhctesttools")

namespace {

// The area a bordering owner stands for: a hole is judged through the area holding it.
TElement* BorderedArea(TEntity* owner) {
  auto* area = dynamic_cast<TPolyLineAreaElement*>(owner);
  if (!area) return nullptr;
  if (area->IsHole) return area->GetHoleOwnerArea();
  return area;
}

// The first two elements of `cls` found through the areas the line borders.
void TwoBordering(TPolyLineElement* line, const ClassInfo* cls,
                  TElement* (*step)(TElement*, const ClassInfo*), TElement*& first,
                  TElement*& second) {
  first = second = nullptr;
  for (int i = 0; i < line->GetOwnersCount(); ++i) {
    TElement* area = BorderedArea(line->GetOwnerEntity(i));
    if (!area) continue;
    TElement* found = step(area, cls);
    if (!found) continue;
    // Duplicates are kept: one element reached from both sides fills both slots, and the caller
    // then compares it with itself.
    if (!first) {
      first = found;
    } else {
      second = found;
      return;
    }
  }
}

TElement* OwnerOfClass(TElement* area, const ClassInfo* cls) {
  return area->FindClassInOwners(cls);
}

// A class already set wins over the name, and the name over the fallback. The caller stores what
// comes back, so later runs return the stored class at once, without looking the name up or
// reporting an unknown one again.
const ClassInfo* ResolveOnce(const ClassInfo* cls, const std::string& name,
                             const ClassInfo* fallback) {
  if (cls) return cls;
  if (!name.empty()) {
    cls = GetUlmarClass(name);
    if (!cls) ShowMessage("ForestBorderTestTool: UnknownClass - " + name);
  }
  return cls ? cls : fallback;
}

}  // namespace

void TForestBorderTestTool::DoIt() {
  Result = true;
  auto* line = dynamic_cast<TPolyLineElement*>(GetInput());
  if (!line) return;
  frame_class_ = ResolveOnce(frame_class_, FrameClassName, Tgis_Porost::StaticClass());
  ref_frame_class_ =
      ResolveOnce(ref_frame_class_, RefFrameClassName, Tgis_PorostniSkupina::StaticClass());
  TElement* first = nullptr;
  TElement* second = nullptr;
  for (int i = 0; i < line->GetOwnersCount() && !second; ++i) {
    TElement* area = BorderedArea(line->GetOwnerEntity(i));
    if (!area) continue;
    TElement* unit = area->FindClassInOwners(ref_frame_class_);
    // With equal classes the unit found is already the one to compare, so there is no second climb
    // through its owners.
    if (unit && ref_frame_class_ != frame_class_) unit = unit->FindClassInOwners(frame_class_);
    if (!unit) continue;
    (first ? second : first) = unit;
  }
  // Two units must be found: a line with a unit on one side only, such as an outer edge, stays
  // true.
  if (first && second != first) Result = false;
}

void TForestBorderTestTool::DescribeProperties(PropertyBuilder<TForestBorderTestTool>& b) {
  using C = TForestBorderTestTool;
  b.String("FrameClassName", &C::FrameClassName, &C::FrameClassName);
  b.String("RefFrameClassName", &C::RefFrameClassName, &C::RefFrameClassName);
}

void TPolyLineISFromZAKTool::DoIt() {
  Result = true;
  auto* line = dynamic_cast<TPolyLineElement*>(GetInput());
  if (!line) return;
  for (int i = 0; i < line->GetOwnersCount(); ++i)
    if (auto* fenra = dynamic_cast<TFenraLineElement*>(line->GetOwnerEntity(i)))
      if (fenra->FindOwnerName("LIN_ZAK")) {
        Result = false;
        return;
      }
}

void TSRFBorderTestTool::DoIt() {
  Result = true;
  auto* line = dynamic_cast<TPolyLineElement*>(GetInput());
  if (!line) return;
  const ClassInfo* cls = TEZ ? TTEZPlocha::StaticClass() : TSRFPlocha::StaticClass();
  TElement* first = nullptr;
  TElement* second = nullptr;
  TwoBordering(line, cls, OwnerOfClass, first, second);
  // No such area on either side leaves true; one on a single side goes past the comparison to
  // false, as do two that differ.
  if (!first) return;
  if (second) {
    if (!TEZ) {
      auto* a = static_cast<TSRFPlocha*>(first);
      auto* b = static_cast<TSRFPlocha*>(second);
      if (a->Znacka == b->Znacka) return;
    } else {
      auto* a = static_cast<TTEZPlocha*>(first);
      auto* b = static_cast<TTEZPlocha*>(second);
      if (a->Zpusob == b->Zpusob && a->Nalehavost == b->Nalehavost && a->Znacka == b->Znacka &&
          a->Get_Skupina() == b->Get_Skupina())
        return;
    }
  }
  Result = false;
}

void TSRFBorderTestTool::DescribeProperties(PropertyBuilder<TSRFBorderTestTool>& b) {
  b.Boolean("TEZ", &TSRFBorderTestTool::TEZ, &TSRFBorderTestTool::TEZ);
}

TIntegerListElement* TPresnostTestTool::GetValuesList() {
  // The reference is weak: a list freed elsewhere reads as none and is made anew here.
  if (!values_.Get()) {
    auto* list = New<TIntegerListElement>();
    list->SetName("Values");
    AddElement(list);
    values_ = list;
  }
  return values_.Get();
}

void TPresnostTestTool::SetValues(const std::string& text) {
  // GetValues returns this text as given, while DoIt reads the list, so both are set together.
  values_text_ = text;
  TIntegerListElement* list = GetValuesList();
  list->FreeAll();
  list->SetValuesString(text);
}

void TPresnostTestTool::DoIt() {
  Result = true;
  auto* line = dynamic_cast<TPolyLineElement*>(GetInput());
  if (!line) return;
  TIntegerListElement* values = GetValuesList();
  for (int i = 0; i < line->GetOwnersCount(); ++i) {
    auto* fenra = dynamic_cast<TFenraLineElement*>(line->GetOwnerEntity(i));
    // Layer and code must meet on the same sister-format line: with 3 in Values, an owner of code
    // 3 in another layer does not count.
    if (fenra && fenra->FindOwnerName(LayerName) && values->ValueExists(fenra->Presnost)) {
      Result = false;
      return;
    }
  }
}

void TPresnostTestTool::DescribeProperties(PropertyBuilder<TPresnostTestTool>& b) {
  using C = TPresnostTestTool;
  b.String("Values", &C::GetValues, &C::SetValues);
  b.String("LayerName", &C::LayerName, &C::LayerName);
}

}  // namespace ulmar
