#include "workbench/script/watch_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line/line_script_test_support.h"
#include "model/core/element_handles.h"

namespace ulmar::test {
namespace {

class WatchFormTest : public LineScriptTest {
protected:
  // Built after the base fixture and destroyed before it; a form is local to its test body, so it
  // goes away while this still stands.
  ScopedHeadlessGui gui;
};

TEST_F(WatchFormTest, HasTheLayoutOfTheWindow) {
  TWatchForm form;
  EXPECT_EQ(form.Caption(), "WatchForm");
  EXPECT_EQ(form.Width(), 428);
  EXPECT_EQ(form.Height(), 217);
  EXPECT_EQ(form.Header->Height(), 25);
  EXPECT_EQ(form.Header->Top(), 0);
  EXPECT_EQ(form.SG->Top(), 25);
  EXPECT_EQ(form.SG->Height(), 217 - 25);
  EXPECT_EQ(form.SG->ColCount(), 2);
  EXPECT_EQ(form.SG->RowCount(), 10);
  EXPECT_EQ(form.SG->FixedCols, 0);
  EXPECT_EQ(form.SG->FixedRows, 0);
  // Options holds bits, so each flag is masked on its own and further flags would not fail the
  // test.
  EXPECT_TRUE(form.SG->Options & goEditing);
  EXPECT_TRUE(form.SG->Options & goAlwaysShowEditor);
  EXPECT_TRUE(form.SG->Options & goColSizing);
  EXPECT_EQ(form.Header->Sections()[0].Text, "Property");
  EXPECT_EQ(form.Header->Sections()[1].Text, "Value");
}

TEST_F(WatchFormTest, RunEvaluatesTheRowsWithExpressionsAndClearsTheOthers) {
  TWatchForm form;
  form.Show();
  form.SetActiveElement(A);
  // Rows 0 and 9 have a value but no expression. They stand before and after the filled rows, so
  // clearing has to reach both ends of the grid.
  form.SG->SetCell(1, 0, "stale");
  ASSERT_TRUE(form.SG->UserEditCell(0, 1, "I"));
  form.SG->SetCell(0, 2, "{I + 1}");
  form.SG->SetCell(0, 3, "Name");
  form.SG->SetCell(1, 9, "stale");
  form.Run();
  EXPECT_EQ(form.SG->Cell(1, 0), "");
  EXPECT_EQ(form.SG->Cell(1, 1), "1");
  EXPECT_EQ(form.SG->Cell(1, 2), "2");
  EXPECT_EQ(form.SG->Cell(1, 3), "A");
  EXPECT_EQ(form.SG->Cell(1, 9), "");

  // A new active element shows on the next run; a double click runs.
  form.SetActiveElement(C);
  EXPECT_EQ(form.SG->Cell(1, 1), "1");
  EXPECT_TRUE(form.SG->UserDblClick());
  EXPECT_EQ(form.SG->Cell(1, 1), "5");
  EXPECT_EQ(form.SG->Cell(1, 2), "6");
  EXPECT_EQ(form.SG->Cell(1, 3), "C");
}

TEST_F(WatchFormTest, AGridOfEmptyRowsClearsEveryValueAndRunsNothing) {
  TWatchForm form;
  form.SetActiveElement(R);
  for (int row = 0; row < TWatchForm::kRows; ++row) form.SG->SetCell(1, row, "old");
  // Counted after SetActiveElement, so the later comparison sees only what Run itself adds.
  const size_t before = TProbe::Runs.size();
  form.Run();
  for (int row = 0; row < TWatchForm::kRows; ++row) EXPECT_EQ(form.SG->Cell(1, row), "");
  EXPECT_EQ(TProbe::Runs.size(), before);
  EXPECT_TRUE(form.CommandLine().GetResultLines().empty());
}

TEST_F(WatchFormTest, RowsThatWouldChangeSomethingAreRefusedInTheirCells) {
  TWatchForm form;
  form.SetActiveElement(B);
  // The handle is taken while B surely exists; looking it up after the run tells whether a row
  // freed the element.
  const THandle b = B->Handle();
  const std::vector<std::string> rows = {
      "ACTIVEELEMENT.FREE()",
      "FREE()",
      "I = 7",
      "ACTIVEELEMENT = WORLD",
      "X:INTEGER",
      "TProbe('v')",
      "{I} = 1",
      "CALL('other.kel')",
      "I",
  };
  for (size_t i = 0; i < rows.size(); ++i) form.SG->SetCell(0, int(i), rows[i]);
  form.Run();
  // The last row is left out because it only reads. Searching backwards from position 0 can match
  // only at the start of the cell, so a result of 0 means the text begins with "Refused".
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    EXPECT_EQ(form.SG->Cell(1, int(i)).rfind("Refused", 0), 0u) << rows[i];
  // Reading 3 after the rows "I = 7" and "{I} = 1" shows that neither assignment reached B.
  EXPECT_EQ(form.SG->Cell(1, int(rows.size() - 1)), "3");
  EXPECT_EQ(ElementByHandle(b), B);
  EXPECT_EQ(B->I, 3);
  EXPECT_TRUE(TProbe::Runs.empty());
  EXPECT_TRUE(user->Records().empty());
}

TEST_F(WatchFormTest, AFailingRowShowsTheInterpretersMessageAndTheOthersStillRun) {
  TWatchForm form;
  form.SetActiveElement(R);
  form.SG->SetCell(0, 0, "Missing.I");
  form.SG->SetCell(0, 1, "A.I");
  // The equals sign lies inside a string literal, so this row must be evaluated, not refused like
  // "I = 7".
  form.SG->SetCell(0, 2, "'quoted = text'");
  form.Run();
  EXPECT_NE(form.SG->Cell(1, 0).find("Missing"), std::string::npos) << form.SG->Cell(1, 0);
  EXPECT_EQ(form.SG->Cell(1, 0).find('\n'), std::string::npos);
  EXPECT_EQ(form.SG->Cell(1, 1), "1");
  EXPECT_EQ(form.SG->Cell(1, 2), "quoted = text");
  EXPECT_TRUE(user->Records().empty());  // never a message box
}

// The value column fills the width beside the property column (less the 20 pixels of the
// scroll bar) from the start and at every resize; dragging a section sets its column.
TEST_F(WatchFormTest, ColumnsFollowTheHeaderSections) {
  TWatchForm form;
  form.Show();
  EXPECT_EQ(form.SG->ColWidth(0), 200);
  EXPECT_EQ(form.Header->SectionWidth(1), form.ClientWidth() - 200);
  EXPECT_EQ(form.SG->ColWidth(1), form.ClientWidth() - 200 - 20);
  form.Header->UserDragSection(0, 150);
  EXPECT_EQ(form.SG->ColWidth(0), 150);
  // The value column is the section less 20, so 120 gives 100.
  form.Header->UserDragSection(1, 120);
  EXPECT_EQ(form.SG->ColWidth(0), 150);  // dragging the second section leaves the first
  EXPECT_EQ(form.SG->ColWidth(1), 100);
  // Changes the column without the header knowing. Section 0 still holds 150, so the resize must
  // bring back 150 and not keep the 10.
  form.SG->SetColWidth(0, 10);
  form.UserResize(500, 300);
  EXPECT_EQ(form.SG->ColWidth(0), 150);
  EXPECT_EQ(form.SG->ColWidth(1), form.ClientWidth() - 150 - 20);
  EXPECT_EQ(form.SG->Width(), 500);
  // A narrow window keeps the value section's least width.
  form.UserResize(180, 300);
  // With 150 taken by the first section, a window of 180 leaves 30 at most, so the width comes
  // from the constant and not from the subtraction.
  EXPECT_EQ(form.SG->ColWidth(1), TWatchForm::kValueWidth - 20);
}

// The caller's pointer owns the window: the first call fills it and returns true, the second
// empties it and returns false.
TEST_F(WatchFormTest, TheOpenerTogglesTheWindow) {
  std::unique_ptr<TWatchForm> window;
  EXPECT_TRUE(ToggleWatchForm(window));
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->Visible());
  EXPECT_FALSE(ToggleWatchForm(window));
  EXPECT_FALSE(window);
}

}  // namespace
}  // namespace ulmar::test
