// The line editors as actions of the map window: choosing an action makes its editor the
// active sub-tool of the graphic link tool on the map frame, and the gestures made on the
// frame reach it through the link tool; Esc on a changed line asks (no: the line as it was,
// cancel: editing goes on), Ctrl+Enter stores, and choosing another action ends the edit.
#include <gtest/gtest.h>

#include <functional>

#include "editing/dialogs/line_dialog.h"
#include "editing/editor_actions/editor_actions.h"
#include "editor_harness.h"
#include "exchange/stream/model_stream_saver.h"
#include "shell/links/graphic_link_tool.h"
#include "shell/map_tools/view_tools.h"
#include "tablet_rig.h"

namespace ulmar::test {

namespace {

using XY = std::vector<std::pair<double, double>>;

constexpr uint16_t vkReturn = 13, vkEscape = 27;

class EditorActionsTest : public EditorTest {
public:
  void SetUp() override {
    EditorTest::SetUp();
    level = MakeLayer("stare");
    line = AddLine(level, {{20, 100}, {100, 100}, {180, 100}});
    new_layer = MakeLayer("nove");
    link.reset(New<TGraphicLinkTool>());
    link->SetGFrame(frame);
    link->OnText = [this](const std::string& text) { texts.push_back(text); };
    link->SetInput(level);
    // One model unit a pixel, as the harness draws, so its gestures land where they say.
    link->GetProjection()->SetModelView(device->Projection()->GetModelView());
    link->DoIt();

    list = std::make_unique<TUlmarActionList>(nullptr);
    level_action = &list->Create<TPolyLineEditorAction>("TPolyLineEditorAction");
    level_action->SetHint("Editace linií");
    level_action->ed_LevelName = "WORLD.ObjectModel.R.stare";
    level_action->ed_SnapToLine = level_action->ed_SnapToLinePoint = true;
    level_action->ed_SnapDistance = 5;
    line_action = &list->Create<TLineEditorAction>("nova_linie");
    line_action->MakeStoreTool = [this] {
      auto* store = New<TLayerStoreTool>();
      store->layer = new_layer;
      return store;
    };
    viewer = &list->Create<TViewerAction>("lupa");
    link->GetLinkTools()->SetActionList(list.get());
    Pump();
    before = ModelStreamBytes(level, "l.ulm");
  }
  void TearDown() override {
    link->GetLinkTools()->SetActionList(nullptr);
    list.reset();
    link.reset();
    EditorTest::TearDown();
  }
  void Choose(TAction* action) {
    action->Execute();
    Pump();
  }
  TPolyLineEditorNoFrame* LevelEditor() {
    return static_cast<TPolyLineEditorNoFrame*>(level_action->Tool());
  }
  TPolyLineEditor* LineEditor() { return static_cast<TPolyLineEditor*>(line_action->Tool()); }
  // Picks the old line and drags its middle vertex down by 20.
  void TakeAndChange() {
    Click(100, 101);
    ASSERT_EQ(LevelEditor()->Poly(), line);
    ASSERT_EQ(level->IndexOf(line), -1) << "the line leaves its level while it is edited";
    Drag(100, 100, {{100, 90}, {100, 80}});
    ASSERT_EQ(Vertices(line), (XY{{20, 100}, {100, 80}, {180, 100}}));
  }

  TRectEntity* level = nullptr;
  TPolyLineElement* line = nullptr;
  TRectEntity* new_layer = nullptr;
  ElementPtr<TGraphicLinkTool> link;
  std::unique_ptr<TUlmarActionList> list;
  TPolyLineEditorAction* level_action = nullptr;
  TLineEditorAction* line_action = nullptr;
  TViewerAction* viewer = nullptr;
  std::vector<std::string> texts;
  Bytes before;
};

TEST_F(EditorActionsTest, ChoosingAnEditorActionActivatesItsEditorOnTheMap) {
  auto* editor = LevelEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_GE(link->GetLinkTools()->GetTools()->IndexOf(editor), 0);
  EXPECT_EQ(editor->GetDevice(), link->GetDevice()) << "the editor draws on the map's device";
  EXPECT_EQ(editor->ConfirmText, kLineChangedText);
  EXPECT_EQ(editor->PixelTolerance, 10);
  EXPECT_TRUE(editor->AllowFlash);
  ASSERT_NE(editor->GetSnapTool(), nullptr);
  EXPECT_EQ(editor->GetSnapTool()->SnapDistance, 5);
  EXPECT_NE(dynamic_cast<TLineDialog*>(editor->GetDialog()), nullptr);
  EXPECT_EQ(editor->GetLevel(), level);
  EXPECT_EQ(level_action->Name(), "Action_TPolyLineEditorNoFrame");

  Choose(level_action);
  EXPECT_EQ(link->GetActiveTool(), editor);
  EXPECT_TRUE(level_action->Checked());
  EXPECT_EQ(editor->EditorStatus, gesSelect) << "it picks lines of its level";
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Editace linií");
  ASSERT_NE(editor->GetLevelQT(), nullptr);
}

TEST_F(EditorActionsTest, EscAndEnterThroughTheMapEndTheEdit) {
  struct Case {
    const char* name;
    std::vector<DialogAnswer> answers;
    std::function<void(EditorActionsTest&)> ending;
    XY line_after;
    bool editing_after;
  };
  const XY changed = {{20, 100}, {100, 80}, {180, 100}};
  const XY old = {{20, 100}, {100, 100}, {180, 100}};
  const Case cases[] = {
      {"Ctrl+Enter stores the changed line",
       {},
       [](EditorActionsTest& t) { t.Key(vkReturn, ssCtrl); },
       changed,
       false},
      {"Esc, yes, stores it",
       {DialogAnswer::Yes},
       [](EditorActionsTest& t) { t.Key(vkEscape); },
       changed,
       false},
      {"Esc, no, cancels: the line as it was",
       {DialogAnswer::No},
       [](EditorActionsTest& t) { t.Key(vkEscape); },
       old,
       false},
      {"Esc, cancel, goes on editing",
       {DialogAnswer::Cancel},
       [](EditorActionsTest& t) { t.Key(vkEscape); },
       changed,
       true},
      {"another action, no, cancels",
       {DialogAnswer::No},
       [](EditorActionsTest& t) { t.Choose(t.viewer); },
       old,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes start = ModelStreamBytes(level, "l.ulm");
    Choose(level_action);
    TakeAndChange();
    Answer(c.answers);
    c.ending(*this);
    EXPECT_EQ(Vertices(line), c.line_after);
    EXPECT_EQ(questions.size(), c.answers.size());
    questions.clear();
    if (c.editing_after) {
      EXPECT_EQ(level->IndexOf(line), -1);
      EXPECT_EQ(LevelEditor()->EditorStatus, gesEdit);
      Key(vkReturn, ssCtrl);
    }
    EXPECT_GE(level->IndexOf(line), 0) << "the line is back in its level";
    const uint64_t shown = Picture();
    link->DoIt();
    Pump();
    EXPECT_EQ(Picture(), shown) << "no overlay is left on the map";
    if (c.line_after == old) {
      EXPECT_EQ(ModelStreamBytes(level, "l.ulm"), start) << "byte for byte";
    }
    // Back to the old line for the next case.
    for (int i = 0; i < 3; ++i) line->SetY(i, 100);
    line->RecalculateRect();
  }
}

TEST_F(EditorActionsTest, TheVertexEditorDrawsANewLineAndStoresIt) {
  Choose(line_action);
  TPolyLineEditor* editor = LineEditor();
  ASSERT_EQ(link->GetActiveTool(), editor);
  EXPECT_EQ(editor->EditorStatus, gesEdit);
  for (auto [x, y] : XY{{20, 20}, {60, 20}, {60, 60}}) Click(x, y);
  EXPECT_EQ(Vertices(editor->Poly()), (XY{{20, 20}, {60, 20}, {60, 60}}));
  Key(vkReturn, ssCtrl);
  ASSERT_EQ(new_layer->ElementsCount(), 1);
  EXPECT_EQ(Vertices(ElementAs<TPolyElement>(new_layer->Get(0))),
            (XY{{20, 20}, {60, 20}, {60, 60}}));
  EXPECT_EQ(ModelStreamBytes(level, "l.ulm"), before) << "the old level is untouched";

  // A line drawn and then cancelled by choosing another action is not kept.
  Click(120, 20);
  Click(160, 20);
  Answer({DialogAnswer::No});
  Choose(viewer);
  EXPECT_EQ(link->GetActiveTool(), viewer->Tool());
  EXPECT_EQ(new_layer->ElementsCount(), 1);
}

TEST_F(EditorActionsTest, ThePuckDrawsANewLineThroughTheMapsLinkTool) {
  Choose(line_action);
  TPolyLineEditor* editor = LineEditor();
  ASSERT_EQ(link->GetActiveTool(), editor);
  // Ten tablet units a model unit, the tablet's origin at (-100, -100) of the map.
  TabletRig rig;
  ASSERT_TRUE(rig.Open(link.get(), {{20, 20}, {100, 20}, {20, 100}})->GetActive());
  ASSERT_TRUE(rig.Calibrate({{1200, 1200}, {2000, 1200}, {1200, 2000}}));
  rig.pty.Send(TabletRecord(1200, 1500, 1) + TabletRecord(1200, 1500, 0) +
               TabletRecord(1800, 1500, 1) + TabletRecord(1800, 1500, 0) +
               TabletRecord(1800, 1900, 1) + TabletRecord(1800, 1900, 0) +
               TabletRecord(1800, 1900, 4) + TabletRecord(1800, 1900, 0));
  ASSERT_TRUE(testing::PumpUntil([&] { return new_layer->ElementsCount() == 1; }));
  const XY stored = Vertices(ElementAs<TPolyElement>(new_layer->Get(0)));
  const XY want{{20, 50}, {80, 50}, {80, 90}};
  ASSERT_EQ(stored.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(stored[i].first, want[i].first, 1e-9) << i;
    EXPECT_NEAR(stored[i].second, want[i].second, 1e-9) << i;
  }
  EXPECT_EQ(ModelStreamBytes(level, "l.ulm"), before) << "the old level is untouched";
}

TEST_F(EditorActionsTest, AViewerRunsAsAFlashOverTheEditorAndGivesItBack) {
  Choose(level_action);
  TakeAndChange();
  auto* zoom = static_cast<TInterfaceTool*>(viewer->Tool());
  zoom->CanBeFlash = true;
  Choose(viewer);
  EXPECT_EQ(link->GetActiveTool(), zoom);
  EXPECT_EQ(texts.back(), " > F") << "the viewer has no hint; the flash mark follows it";
  EXPECT_EQ(LevelEditor()->EditorStatus, gesEdit) << "no question: the edit waits underneath";
  Choose(level_action);
  EXPECT_EQ(link->GetActiveTool(), LevelEditor());
  EXPECT_EQ(LevelEditor()->Poly(), line);
  Key(vkReturn, ssCtrl);
  EXPECT_EQ(Vertices(line), (XY{{20, 100}, {100, 80}, {180, 100}}));
  EXPECT_GE(level->IndexOf(line), 0);
}

TEST_F(EditorActionsTest, AnEditorFreedWithItsGroupIsMadeAnewWithTheSameSettings) {
  Choose(level_action);
  TakeAndChange();
  TWeakRef<TTool> first = level_action->Tool();
  link->GetLinkTools()->SetEmpty(true);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_GE(level->IndexOf(line), 0) << "the line edited goes back as its editor goes";
  link->GetLinkTools()->SetActionList(nullptr);
  link->GetLinkTools()->SetActionList(list.get());
  ASSERT_NE(LevelEditor(), nullptr);
  EXPECT_EQ(LevelEditor()->GetLevel(), level);
  Choose(level_action);
  EXPECT_EQ(link->GetActiveTool(), LevelEditor());
}

}  // namespace
}  // namespace ulmar::test
