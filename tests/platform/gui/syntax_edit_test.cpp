// The syntax editor's control: its options and settings, the width of lines in cells of the
// character width, and undo and redo with the reason of each step, typing grouped.
#include "platform/gui/syntax_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/forms.h"
#include "platform/gui/up_down.h"

namespace ulmar {
namespace {

// A shown form with one editor under the headless gui. The tests play the user through the User
// methods, which a read-only editor refuses, and the program through the setters.
class SyntaxEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    edit = &form.Create<TSyntaxEdit>("Edit");
    form.Show();
  }
  // The user types the text a character at a time at the end.
  void Type(const std::string& text) {
    // The whole new text is handed over for each character, so the model has to find out what was
    // done by comparing it with the old one. A failed assertion here leaves only this helper, not
    // the calling test.
    for (char ch : text) ASSERT_TRUE(edit->UserSetText(edit->Text() + ch));
  }
  ScopedHeadlessGui gui;
  TForm form;
  TSyntaxEdit* edit = nullptr;
};

TEST_F(SyntaxEditTest, OptionsAndSettingsStartAsTheEditorsAndTellEachChange) {
  EXPECT_EQ(edit->Options(), TSyntaxEdit::kDefaultOptions);
  EXPECT_TRUE(edit->Has(eoInserting | eoWantTabs));
  EXPECT_FALSE(edit->Has(eoUseTabs));
  EXPECT_EQ(edit->CharWidth(), 8);
  EXPECT_EQ(edit->TabSize(), 8);
  int changes = 0;
  edit->OnSettingChange = [&](TComponent&) { ++changes; };
  edit->SetOptions(edit->Options() & ~eoInserting);
  EXPECT_FALSE(edit->Has(eoInserting));
  // Sets the options to what they already are, so it must not count. The four changes are the
  // options, the width 12, the width 0 held at 1, and the tab size.
  edit->SetOptions(edit->Options());
  edit->SetCharWidth(12);
  edit->SetCharWidth(0);
  EXPECT_EQ(edit->CharWidth(), 1) << "at least a pixel";
  edit->SetTabSize(4);
  EXPECT_EQ(changes, 4) << "an unchanged setting tells nothing";
}

TEST_F(SyntaxEditTest, LinesAreMeasuredInCellsOfTheCharacterWidth) {
  edit->SetCharWidth(10);
  edit->SetTabSize(4);
  // A tab runs to the next multiple of four: "ab\tx" goes from 2 to 4 and ends at 5, and "abcd\t",
  // already on a stop, goes on to 8. The same two bytes are one column in a Unicode editor and two
  // in a code page one.
  const struct {
    const char* line;
    bool unicode;
    int columns;
  } cases[] = {
      {"", false, 0},         {"abc", false, 3},    {"\tx", false, 5},
      {"ab\tx", false, 5},    {"abcd\t", false, 8}, {"\xC5\xBE", true, 1},  // UTF-8 z with caron
      {"\xC5\xBE", false, 2},  // a Windows-1250 editor's bytes are its characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    edit->Unicode = c.unicode;
    EXPECT_EQ(edit->Columns(c.line), c.columns);
    EXPECT_EQ(edit->TextWidth(c.line), c.columns * 10);
  }
}

TEST_F(SyntaxEditTest, UndoAndRedoTakeStepsBackAndAgainWithTheirReasons) {
  EXPECT_FALSE(edit->CanUndo());
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crNone);
  Type("abc");
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crInsert);
  ASSERT_TRUE(edit->UserSetText("ab"));
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crDelete);
  ASSERT_TRUE(edit->UserSetText("aXb"));
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crInsert);
  // One character differs and the length is the same, so this is a replacement. The same kind of
  // edit counts as crOverwrite once eoInserting is off.
  ASSERT_TRUE(edit->UserSetText("aYb"));
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crReplace);
  edit->SetOptions(edit->Options() & ~eoInserting);
  ASSERT_TRUE(edit->UserSetText("aZb"));
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crOverwrite) << "a replacement in overwrite mode";

  // Five steps stand by now, the three typed characters being one of them, so the fifth Undo goes
  // from "abc" straight to the empty text.
  const std::vector<std::string> back = {"aYb", "aXb", "ab", "abc", ""};
  for (const std::string& text : back) {
    ASSERT_TRUE(edit->Undo());
    EXPECT_EQ(edit->Text(), text);
  }
  EXPECT_FALSE(edit->Undo());
  EXPECT_EQ(edit->RedoReason(), TUndoReason::crInsert) << "the typing, grouped";
  ASSERT_TRUE(edit->Redo());
  EXPECT_EQ(edit->Text(), "abc");
  // The reason is that of the step the next Redo would take, here the deletion that made "ab" of
  // "abc".
  EXPECT_EQ(edit->RedoReason(), TUndoReason::crDelete);
  // a new change drops what could be done again
  ASSERT_TRUE(edit->UserSetText("abcd"));
  EXPECT_FALSE(edit->CanRedo());
}

TEST_F(SyntaxEditTest, GroupUndoJoinsTypingAndDeletingOnlyWhenSwitchedOn) {
  Type("ab");
  // The two deletions join each other but not the typing before them: the first Undo brings back
  // "ab" and the second empties the text.
  ASSERT_TRUE(edit->UserSetText("a"));
  ASSERT_TRUE(edit->UserSetText(""));  // deleting on backwards
  ASSERT_TRUE(edit->Undo());
  EXPECT_EQ(edit->Text(), "ab");
  ASSERT_TRUE(edit->Undo());
  EXPECT_EQ(edit->Text(), "");
  EXPECT_FALSE(edit->CanUndo());

  edit->SetOptions(edit->Options() & ~eoGroupUndo);
  // The text is empty again at this point. Without grouping each character is a step, so one Undo
  // leaves "a".
  Type("ab");
  ASSERT_TRUE(edit->Undo());
  EXPECT_EQ(edit->Text(), "a");
}

TEST_F(SyntaxEditTest, SavingAndLoadingForgetTheStepsUnlessUndoAfterSave) {
  Type("ab");
  edit->Saved();
  EXPECT_FALSE(edit->CanUndo());
  edit->SetOptions(edit->Options() | eoUndoAfterSave);
  Type("c");
  // With eoUndoAfterSave on, the typed "c" can still be undone after the save.
  edit->Saved();
  EXPECT_TRUE(edit->CanUndo());
  edit->SetText("loaded");
  // Setting the text and dropping the steps together make a load, so Undo cannot go back past
  // "loaded".
  edit->ClearUndo();
  EXPECT_FALSE(edit->CanUndo());
  ASSERT_TRUE(edit->UserSetText("loaded!"));
  ASSERT_TRUE(edit->Undo());
  EXPECT_EQ(edit->Text(), "loaded") << "not before the load";
  // a read-only editor takes nothing back
  ASSERT_TRUE(edit->Redo());
  // The Redo above left a step to take back, so the refusal can come only from ReadOnly.
  edit->ReadOnly = true;
  EXPECT_FALSE(edit->Undo());
  EXPECT_EQ(edit->Text(), "loaded!");
}

TEST_F(SyntaxEditTest, TheOldestStepsGoBeyondTheMostKept) {
  edit->MaxUndo = 2;
  // Grouping must be off, or the three characters would be one step and the limit would never be
  // met. Of the three steps the oldest, which typed "a", is dropped, so two undos end at "a".
  edit->SetOptions(edit->Options() & ~eoGroupUndo);
  Type("abc");
  EXPECT_TRUE(edit->Undo());
  EXPECT_TRUE(edit->Undo());
  EXPECT_FALSE(edit->Undo());
  EXPECT_EQ(edit->Text(), "a");
}

TEST(UpDown, StepsWithinItsRangeAndReadsItsEdit) {
  ScopedHeadlessGui gui;
  TForm form;
  auto& edit = form.Create<TEdit>("Edit2");
  auto& updown = form.Create<TUpDown>("UpDown1");
  updown.SetRange(4, 32);
  updown.SetAssociate(&edit);
  EXPECT_EQ(updown.Position(), 4);
  EXPECT_EQ(edit.Text(), "4");
  form.Show();
  int clicks = 0;
  updown.OnClick = [&](TComponent&) { ++clicks; };
  // The step is accepted although the position cannot go below 4; OnClick is raised only when the
  // position moves.
  EXPECT_TRUE(updown.UserStep(false));
  EXPECT_EQ(updown.Position(), 4) << "held at the bottom";
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(updown.UserStep(true));
  EXPECT_EQ(edit.Text(), "5");
  EXPECT_EQ(clicks, 1);
  const struct {
    const char* typed;
    int position;
  } cases[] = {{"12", 12}, {"99", 32}, {"1", 4}, {"x", 4}, {"", 4}};
  // The position follows what is typed in the edit: 99 is held at 32, 1 is raised to 4, and text
  // that is no number gives 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(edit.UserSetText(c.typed));
    EXPECT_EQ(updown.Position(), c.position);
  }
  updown.SetPosition(40);
  EXPECT_EQ(edit.Text(), "32");
}

}  // namespace
}  // namespace ulmar
