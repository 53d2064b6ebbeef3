#pragma once
// The selectors' fixture: a level of parcels (an area with a hole, an area overlapping it, a
// line and a lone area) and an empty selection level in the harness's map, a main tool that
// records, and a selector of the class wanted that marks through the selection highlight.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editing/selectors/graphic_selectors.h"
#include "editor_harness.h"
#include "geometry/shapes/geometry.h"
#include "render/geometry_interprets/geometry_interprets.h"
#include "selection_support.h"

namespace ulmar::test {

class SelectorTest : public EditorTest {
public:
  void SetUp() override {
    EditorTest::SetUp();
    main = New<TRecordingMainTool>();
    parcels = MakeLayer("parcely");
    a = AddElement(parcels, "A",
                   MakeArea({{20, 20}, {20, 80}, {80, 80}, {80, 20}},
                            {{{40, 40}, {40, 60}, {60, 60}, {60, 40}}}));
    b = AddElement(parcels, "B", MakeArea({{70, 20}, {70, 80}, {120, 80}, {120, 20}}));
    l = AddElement(parcels, "L", MakeLine({{20, 120}, {180, 120}}));
    c = AddElement(parcels, "C", MakeArea({{140, 20}, {140, 60}, {180, 60}, {180, 20}}));
    auto* spot = New<TPointElement>();
    spot->SetMinX(160);
    spot->SetMinY(160);
    p = AddElement(parcels, "P", spot);
    selection = MakeLayer("vyber");
  }
  void TearDown() override {
    Drop();
    EditorTest::TearDown();
  }

  // A selector of class T on the parcels into the selection level, multi-selecting with a
  // tolerance of 3 pixels, changed by `setup` before it is activated.
  template <class T>
  T* Make(const std::function<void(T&)>& setup = {}) {
    Drop();
    T* s = New<T>();
    s->LevelName = "WORLD.ObjectModel.R.parcely";
    s->SelectLevelName = "WORLD.ObjectModel.R.vyber";
    s->MultiSelect = true;
    s->PixelTolerance = 3;
    s->SetInterpret(New<TSelectedGeometryInterpret>());
    if (setup) setup(*s);
    owner->AddElement(s);
    s->SetDevice(device);
    frame->SetTool(s);
    s->On_Activate();
    Pump();
    selector = s;
    return s;
  }
  // The selector ends: deactivated and freed.
  void Drop() {
    if (!selector) return;
    frame->SetTool(nullptr);
    selector->On_DeActivate();
    Pump();
    owner->FreeElement(selector);
    selector = nullptr;
  }
  // The names of the selected elements, sorted.
  std::vector<std::string> Selected() const {
    std::vector<std::string> names;
    for (int i = 0; i < selection->ElementsCount(); ++i)
      names.push_back(selection->Get(i)->GetName());
    std::sort(names.begin(), names.end());
    return names;
  }

  TRecordingMainTool* main = nullptr;
  TRectEntity* parcels = nullptr;
  TRectEntity* selection = nullptr;
  TGeometryElement *a = nullptr, *b = nullptr, *l = nullptr, *c = nullptr, *p = nullptr;
  TGraphicSelector* selector = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace ulmar::test
