// The line dialog: its buttons by what the line may undergo, the snap settings shown and
// written back whatever closed it, the length and count shown, and nothing for an input
// that is no line.
#include <gtest/gtest.h>

#include "editing/dialogs/line_dialog.h"
#include "editor_harness.h"
#include "platform/numbers/number_format.h"

namespace ulmar::test {

namespace {

class LineDialogTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    layer = MakeLayer("stare");
    line = AddLine(layer, {{0, 0}, {3, 4}});
    dialog = New<TLineDialog>();
    root->AddElement(dialog);
    snap = New<TPointLineSnapTool>();
    root->AddElement(snap);
  }
  std::vector<std::string> VisibleButtons() {
    std::vector<std::string> shown;
    TLineDialog_Form* form = dialog->GetForm();
    if (form->b_OK->Visible()) shown.push_back(form->b_OK->Caption());
    for (const char* name : {"b_DeletePoint", "b_Close", "b_Swap", "b_DeleteLine", "b_Continue",
                             "BitBtn1", "b_CreateCopy"})
      if (dialog->Button(name)->Typed()->Visible())
        shown.push_back(dialog->Button(name)->GetCaption());
    if (form->b_Storno->Visible()) shown.push_back(form->b_Storno->Caption());
    return shown;
  }

  TRectEntity* layer = nullptr;
  TPolyLineElement* line = nullptr;
  TLineDialog* dialog = nullptr;
  TPointLineSnapTool* snap = nullptr;
};

TEST_F(LineDialogTest, ShowsTheButtonsThatTheLineAllows) {
  using Names = std::vector<std::string>;
  struct Case {
    bool free_to_delete, free_to_change;
    Names shown;
  };
  const Case cases[] = {
      {true,
       true,
       {"&Ukončit linii", "Zrušit &bod", "U&zavřít", "O&točit", "Zrušit linii", "&Pokračovat",
        "&Další", "&Storno"}},
      {true,
       false,
       {"&Ukončit linii", "Zrušit linii", "&Další", "vytvořit kopii linie", "&Storno"}},
      {false, false, {"&Ukončit linii", "&Další", "&Storno"}},
      {false,
       true,
       {"&Ukončit linii", "Zrušit &bod", "U&zavřít", "O&točit", "&Pokračovat", "&Další",
        "&Storno"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.free_to_delete << " " << c.free_to_change);
    // By name and in this order, as the editor sets them.
    dialog->SetPropertyStringByName("FreeToDelete", c.free_to_delete ? "True" : "False");
    dialog->SetPropertyStringByName("FreeToChangeGeometry", c.free_to_change ? "True" : "False");
    EXPECT_EQ(VisibleButtons(), c.shown);
  }
}

TEST_F(LineDialogTest, EachButtonGivesItsResultAndTheSnapSettingsGoBack) {
  struct Case {
    const char* button;
    int result;
  };
  const Case cases[] = {{"b_OK", 1},          {"b_Storno", 2}, {"b_DeleteLine", 3},
                        {"b_DeletePoint", 4}, {"b_Close", 5},  {"b_Continue", 6},
                        {"b_CreateCopy", 7},  {"BitBtn1", 8},  {"b_Swap", 9}};
  dialog->SetSnapTool(snap);
  dialog->SetInput(line);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    snap->SnapToLine = true;
    snap->SnapToLinePoint = false;
    snap->SnapToLineBody = true;
    snap->SnapDistance = 2.5;
    gui->QueueResponder([&](TForm& form) {
      EXPECT_TRUE(dialog->Box("cb_SnapToLine")->GetChecked());
      EXPECT_TRUE(dialog->Box("cb_SnapToLinePoint")->GetEnabled());
      // The user switches snapping off and types another distance.
      dialog->Box("cb_SnapToLine")->SetChecked(false);
      EXPECT_FALSE(dialog->Box("cb_SnapToLineBody")->GetEnabled());
      dialog->DistanceEdit()->SetText("7.5");
      if (std::string(c.button) == "b_Storno" || std::string(c.button) == "b_OK")
        return std::string(c.button) == "b_OK" ? 1 : 2;
      dialog->Button(c.button)->Typed()->Click();
      return form.ModalResult();
    });
    dialog->DoIt();
    EXPECT_EQ(dialog->Result, c.result);
    EXPECT_FALSE(snap->SnapToLine);
    EXPECT_FALSE(snap->SnapToLinePoint) << "a disabled box keeps its value";
    EXPECT_TRUE(snap->SnapToLineBody);
    EXPECT_DOUBLE_EQ(snap->SnapDistance, 7.5);
  }
}

TEST_F(LineDialogTest, WithoutASnapToolThePanelStaysAsMade) {
  dialog->SetInput(line);
  gui->QueueResponder([&](TForm&) {
    EXPECT_FALSE(dialog->Box("cb_SnapToLine")->GetChecked());
    EXPECT_EQ(dialog->DistanceEdit()->GetText(), "2");
    return 2;
  });
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 2);
}

TEST_F(LineDialogTest, ShowsTheLengthAndTheVertexCount) {
  const std::string sep(1, DecimalSeparator());
  struct Case {
    std::vector<std::pair<double, double>> xy;
    std::string length, count;
  };
  const Case cases[] = {
      {{{0, 0}, {3, 4}}, "5" + sep + "000", "2"},
      {{{0, 0}, {1.23456, 0}, {1.23456, 1}}, "2" + sep + "235", "3"},
      {{{0, 0}}, "Neni co měřit", "1"},
      {{{0, 0}, {0.0004, 0}}, "Neni co měřit", "2"},
  };
  for (const Case& c : cases) {
    TPolyLineElement* shown = AddLine(layer, c.xy);
    dialog->SetInput(shown);
    gui->QueueResponder([](TForm&) { return 1; });
    dialog->DoIt();
    EXPECT_EQ(dialog->GetForm()->l_length->Caption(), c.length);
    EXPECT_EQ(dialog->GetForm()->l_Count->Caption(), c.count);
  }
}

TEST_F(LineDialogTest, AnInputThatIsNoLineShowsNothing) {
  auto* element = New<TGeometryElement>();
  auto* area = New<TAreaElement>();
  element->SetGeometry(area);
  layer->AddElement(element);
  dialog->Result = 5;
  for (TElement* input : {static_cast<TElement*>(element), static_cast<TElement*>(area),
                          static_cast<TElement*>(nullptr)}) {
    dialog->SetInput(input);
    dialog->DoIt();  // an unexpected modal form fails the test
    EXPECT_EQ(dialog->Result, 5);
  }
}

TEST_F(LineDialogTest, ASilentRunAnswersOne) {
  dialog->SetInput(line);
  dialog->DontShowForm = true;
  dialog->DoIt();
  EXPECT_EQ(dialog->Result, 1);
}

}  // namespace

}  // namespace ulmar::test
