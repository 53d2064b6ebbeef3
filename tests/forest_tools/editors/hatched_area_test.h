/*
 * Builds a small model of a frame, two construction lines and an empty target level, and drives
 * the hatched-area editor on it with simulated mouse input. A test makes the editor, queues the
 * dialog's answers, clicks, and then compares the model read back by State() and the collected
 * protocol messages with what it expects. The answers must be queued before the gesture that opens
 * the dialog, and the editor member must be set before State() or TearDown can make use of it.
 */
#pragma once
// The hatched-area editor's fixture: a frame of 100 x 100 with construction lines, an empty
// target level, the editor on them with the harvest-area dialog for hatched areas, and what
// the model holds read back.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "forest_editor_test.h"
#include "forest_tools/dialogs/harvest_area_dialog.h"
#include "forest_tools/editors/hatched_area_editor.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"
#include "model/core/world_hooks.h"

namespace ulmar::test {

// What the model holds: the target level's areas and the construction lines.
struct HatchState {
  struct Area {
    std::string cls;
    double area, x1, y1, x2, y2;
    // Compares the doubles exactly, so the expected numbers have to be ones the geometry hits
    // without rounding.
    bool operator==(const Area&) const = default;
  };
  std::vector<Area> areas;
  double construction_length = 0;
  int construction_lines = 0;
  bool operator==(const HatchState&) const = default;
};

inline void PrintTo(const HatchState& s, std::ostream* os) {
  for (const HatchState::Area& a : s.areas)
    *os << "{" << a.cls << " " << a.area << " (" << a.x1 << ", " << a.y1 << ")-(" << a.x2 << ", "
        << a.y2 << ")} ";
  *os << s.construction_lines << " construction lines of " << s.construction_length;
}

class HatchedAreaTest : public ForestEditorTest {
protected:
  void SetUp() override {
    ForestEditorTest::SetUp();
    frames = MakeLayer("RAM");
    auto* ring = New<TPolyLineElement>();
    for (auto [x, y] : XY{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}) ring->AddXY(x, y);
    ring->RecalculateRect();
    auto* outline = New<TPolyLineAreaElement>();
    outline->AddPolyLine(ring, false);
    outline->ResetAndUpdate();
    auto* frame = New<TGeometryElement>();
    frame->SetGeometry(outline);
    frames->AddAndUpdateRect(frame);
    construct = MakeLayer("KON");
    // The two lines split the frame into a left half of 5000 and two right quarters of 2500; their
    // lengths add up to 100 + 50 = 150.
    AddLine(construct, {{50, 0}, {50, 100}});
    AddLine(construct, {{50, 50}, {100, 50}});
    target = MakeLayer("SRF");
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
  }
  void TearDown() override {
    // The editor belongs to the owner, so it is released through it and before the base fixture is
    // taken down.
    if (editor) owner->FreeElement(editor);
    EditorTest::TearDown();
  }

public:  // for the gestures of the table
  TEditorSRFPloch* Editor() {
    auto* e = New<TEditorSRFPloch>();
    e->SetName("SRF");
    e->SetNoProgress(true);
    e->SetFrameLevelName(Path("RAM"));
    e->SetTargetLevelName(Path("SRF"));
    e->SetConstructLevelName(Path("KON"));
    auto* dialog = New<TTezPDialog>();
    dialog->SRFOnly = true;
    e->SetDialog(dialog);
    Bind(e);
    // Activated last, once the level names and the dialog are set.
    e->On_Activate();
    Pump();
    return e;
  }
  // Shift is passed with the move, the press and the release alike, so the editor meets it at each
  // stage.
  void ShiftClick(double x, double y) {
    MoveTo(x, y, ssShift);
    frame->Image->MouseDown(TMouseButton::mbLeft, ssLeft | ssShift, PixelX(x), PixelY(y));
    frame->Image->MouseUp(TMouseButton::mbLeft, ssShift, PixelX(x), PixelY(y));
    Pump();
  }
  HatchState State() {
    HatchState s;
    for (int i = 0; i < target->ElementsCount(); ++i) {
      auto* element = static_cast<TGeometryElement*>(target->Get(i));
      auto* area = static_cast<TAreaElement*>(element->GetGeometry());
      s.areas.push_back({element->ClassType()->Name(), std::fabs(area->GetArea()), area->GetMinX(),
                         area->GetMinY(), area->GetMaxX(), area->GetMaxY()});
      // Also checks that the editor's search tree agrees with the level, so the editor must exist
      // by now.
      EXPECT_EQ(FoundIn(editor->GetTargetQT(), area->GetRefX(), area->GetRefY()), element);
    }
    for (int i = 0; i < construct->ElementsCount(); ++i) {
      auto* line = static_cast<TPolyLineElement*>(construct->Get(i));
      s.construction_length += line->GetLength();
      ++s.construction_lines;
    }
    return s;
  }
  // The dialog's next answers, each given with a hatch code the dialog takes.
  void AnswerDialog(const std::vector<int>& results) {
    // One responder is queued per expected dialog and they are used in order: {1, 3} answers OK
    // first and remove second.
    for (int result : results)
      gui->QueueResponder([result](TForm& f) {
        static_cast<TTezPDialog_Form&>(f).ed_Srafa->SetText("7");
        return result;
      });
  }

  TRectEntity* frames = nullptr;
  TRectEntity* construct = nullptr;
  TRectEntity* target = nullptr;
  TEditorSRFPloch* editor = nullptr;
  std::vector<std::string> protocol;
};

}  // namespace ulmar::test
