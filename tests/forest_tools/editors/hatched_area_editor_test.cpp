// The hatched-area editor: a click in a frame builds the face under it from the frame's
// boundary and the construction lines; Shift-clicks join the faces next to it; the dialog
// stores it in the target level (the construction lines it took whole are used up), keeps
// an existing area, removes it (its unshared lines given back) or leaves it for the rebuild
// that is not there yet. Every gesture ends with the overlay off.
#include <cmath>
#include <functional>

#include "domain/forest/extra_elements.h"
#include "forest_editor_test.h"
#include "forest_tools/dialogs/harvest_area_dialog.h"
#include "forest_tools/editors/hatched_area_editor.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"
#include "model/core/world_hooks.h"

namespace ulmar::test {
namespace {

// What the model holds: the target level's areas and the construction lines.
struct HatchState {
  struct Area {
    std::string cls;
    double area, x1, y1, x2, y2;
    bool operator==(const Area&) const = default;
  };
  std::vector<Area> areas;
  double construction_length = 0;
  int construction_lines = 0;
  bool operator==(const HatchState&) const = default;
};

void PrintTo(const HatchState& s, std::ostream* os) {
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
    AddLine(construct, {{50, 0}, {50, 100}});
    AddLine(construct, {{50, 50}, {100, 50}});
    target = MakeLayer("SRF");
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
  }
  void TearDown() override {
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
    e->On_Activate();
    Pump();
    return e;
  }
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

const HatchState kUntouched{{}, 150, 2};

struct HatchCase {
  const char* name;
  std::vector<int> forms;
  std::function<void(HatchedAreaTest&)> gesture;
  HatchState state;
  int changes;
  std::vector<std::string> protocol;
};

void PrintTo(const HatchCase& c, std::ostream* os) { *os << c.name; }

class HatchGestures : public HatchedAreaTest, public ::testing::WithParamInterface<HatchCase> {};

TEST_P(HatchGestures, GiveTheExpectedModel) {
  const HatchCase& c = GetParam();
  editor = Editor();
  const uint64_t blank = Picture();
  AnswerDialog(c.forms);
  c.gesture(*this);
  EXPECT_EQ(State(), c.state);
  EXPECT_EQ(owner->Count(tm_ModelChanged), c.changes);
  EXPECT_EQ(protocol, c.protocol);
  EXPECT_EQ(editor->EditorStatus, gesSelect);
  EXPECT_FALSE(editor->GetArea());
  EXPECT_FALSE(editor->GetLines());
  EXPECT_EQ(Picture(), blank) << "the overlay is off";
}

INSTANTIATE_TEST_SUITE_P(
    HatchedAreaEditor, HatchGestures,
    ::testing::ValuesIn(std::vector<HatchCase>{
        {"a click in the frame builds the face under it, stored as the dialog's hatched area",
         {1},
         [](HatchedAreaTest& t) { t.Click(25, 50); },
         {{{"TSRFPlocha", 5000, 0, 0, 50, 100}}, 50, 1},
         1,
         {}},
        {"Shift-clicks join the faces beside it, a plain click ends the joining",
         {1},
         [](HatchedAreaTest& t) {
           t.ShiftClick(75, 25);
           t.ShiftClick(75, 75);
           t.Click(80, 80);
         },
         {{{"TSRFPlocha", 5000, 50, 0, 100, 100}}, 50, 1},
         1,
         {}},
        {"Storno stores nothing and leaves the construction lines",
         {2},
         [](HatchedAreaTest& t) { t.Click(75, 75); },
         kUntouched,
         0,
         {}},
        {"a click outside every frame builds nothing",
         {},
         [](HatchedAreaTest& t) { t.Click(150, 150); },
         kUntouched,
         0,
         {}},
        {"the rebuild keeps the area as it is and says so",
         {4},
         [](HatchedAreaTest& t) { t.Click(75, 75); },
         kUntouched,
         0,
         {"SRF: plocha nebyla přestavěna, zůstává beze změny"}},
        {"an existing area shown and kept",
         {1, 1},
         [](HatchedAreaTest& t) {
           t.Click(25, 50);
           t.Click(25, 50);
         },
         {{{"TSRFPlocha", 5000, 0, 0, 50, 100}}, 50, 1},
         2,
         {}},
        {"an existing area removed gives its lines back to the construction level",
         {1, 3},
         [](HatchedAreaTest& t) {
           static_cast<TTezPDialog*>(t.editor->GetDialog())->ReturnLines = true;
           t.Click(25, 50);
           t.Click(25, 50);
         },
         {{}, 350, 5},
         2,
         {}},
        {"an existing area removed without its lines",
         {1, 3},
         [](HatchedAreaTest& t) {
           t.Click(25, 50);
           t.Click(25, 50);
         },
         {{}, 50, 1},
         2,
         {}},
    }));

TEST_F(HatchedAreaTest, TheCursorTellsAnAreaFromAFrameFromNothing) {
  editor = Editor();
  AnswerDialog({1});
  Click(25, 50);
  for (auto [x, y, cursor] : {std::tuple{25.0, 50.0, 0}, {75.0, 75.0, 1}, {150.0, 150.0, 2}}) {
    MoveTo(x, y);
    EXPECT_EQ(editor->GetCursorIndex(), cursor) << x << ", " << y;
  }
}

}  // namespace
}  // namespace ulmar::test
