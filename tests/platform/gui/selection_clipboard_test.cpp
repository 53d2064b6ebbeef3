// The syntax editor's selection and its cut, copy and paste through the clipboard: what each
// leaves in the text, on the clipboard and in the undo steps, and the texts that cannot pass
// the clipboard whole.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/application/user_service.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/forms.h"
#include "platform/gui/syntax_edit.h"

namespace ulmar {
namespace {

// "Omega" and "z with caron" in UTF-8: the code page lacks the first and has the second.
constexpr const char* kOmega = "\xCE\xA9";
constexpr const char* kZcaron = "\xC5\xBE";

// Runs without a display: the headless gui stands for the window system, and the headless user
// answers the message boxes and keeps their texts for the tests to read.
class SelectionClipboardTest : public ::testing::Test {
protected:
  void SetUp() override {
    edit = &form.Create<TSyntaxEdit>("Edit");
    form.Show();
  }
  // Lets a table of cases name its operation as a value, which Do turns into the editor's call and
  // its result.
  enum class Op { Copy, Cut, Paste };
  bool Do(Op op) {
    switch (op) {
      case Op::Copy: return edit->CopyToClipboard();
      case Op::Cut: return edit->CutToClipboard();
      case Op::Paste: return edit->PasteFromClipboard();
    }
    // Reached only by a value outside the enumeration.
    return false;
  }
  ScopedHeadlessGui gui;
  ScopedHeadlessUser user;
  TForm form;
  TSyntaxEdit* edit = nullptr;
};

TEST_F(SelectionClipboardTest, SelectionIsClampedAndMovesTheCaretAndTellsOfIt) {
  edit->SetText("ab\r\ncd");
  int changes = 0;
  edit->OnSelectionChange = [&](TComponent&) { ++changes; };
  edit->SetSelection(4, 1);
  EXPECT_EQ(edit->SelText(), "c");
  EXPECT_EQ(edit->CaretLine(), 2);
  EXPECT_EQ(edit->CaretColumn(), 2) << "the caret at the end of the selection";
  // Only one byte follows offset 5 in this text of six, so 40 becomes 1. The next call asks for
  // just that range and therefore raises no event.
  edit->SetSelection(5, 40);
  EXPECT_EQ(edit->SelLength(), 1u) << "clamped to the text";
  edit->SetSelection(5, 1);
  EXPECT_EQ(changes, 2) << "an unmoved selection tells nothing";
  edit->UserSetSelection(3 + 2, 1);  // selected backwards
  EXPECT_EQ(edit->SelStart(), 1u);
  EXPECT_EQ(edit->SelText(), "b\r\nc");
  EXPECT_EQ(edit->CaretLine(), 1);
  EXPECT_EQ(edit->CaretColumn(), 2);
  edit->SelectAll();
  EXPECT_EQ(edit->SelText(), "ab\r\ncd");
  // Offset 3 is between CR and LF, so the start moves back to 2 while the end stays at 5.
  edit->SetSelection(3, 2);
  EXPECT_EQ(edit->SelText(), "\r\nc") << "a line break is one character";
  edit->Unicode = true;
  edit->SetText(std::string("a") + kZcaron + "b");
  // Offset 2 is the second byte of the caron letter, which covers 1 to 3; the start moves back to
  // 1 and the whole letter is selected.
  edit->SetSelection(2, 1);
  EXPECT_EQ(edit->SelText(), kZcaron) << "a character is never split";
  edit->SetText("x");
  edit->Unicode = false;
  EXPECT_FALSE(edit->HasSelection()) << "a change of the text leaves the caret after it";
  EXPECT_EQ(edit->SelStart(), 1u);
}

TEST_F(SelectionClipboardTest, CutCopyAndPasteLeaveTextClipboardAndUndoStep) {
  // An operation that does nothing must return false and leave the text, the clipboard and the
  // undo steps alone. In the paste of lines, "a\nb" takes the place of "one " and gets CR LF in
  // the editor, while the clipboard keeps its bare LF.
  const struct {
    const char* name;
    const char* clipboard;  // before; nullptr: empty
    size_t start, length;
    Op operation;
    bool done;
    const char* text;  // after, from "one two three"
    std::optional<std::string> clipboard_after;
    TUndoReason reason;
  } cases[] = {
      {"copy", nullptr, 4, 3, Op::Copy, true, "one two three", "two", TUndoReason::crNone},
      {"copy without selection", "old", 4, 0, Op::Copy, false, "one two three", "old",
       TUndoReason::crNone},
      {"cut", "old", 4, 4, Op::Cut, true, "one three", "two ", TUndoReason::crDelete},
      {"cut without selection", nullptr, 4, 0, Op::Cut, false, "one two three", std::nullopt,
       TUndoReason::crNone},
      {"paste at the caret", "new ", 4, 0, Op::Paste, true, "one new two three", "new ",
       TUndoReason::crInsert},
      {"paste over a selection", "2", 4, 3, Op::Paste, true, "one 2 three", "2",
       TUndoReason::crReplace},
      {"paste of lines", "a\nb", 0, 4, Op::Paste, true, "a\r\nbtwo three", "a\nb",
       TUndoReason::crReplace},
      {"paste of an empty clipboard", nullptr, 0, 0, Op::Paste, false, "one two three",
       std::nullopt, TUndoReason::crNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetText("one two three");
    // Cleared after the text is set, so that a reason found later can come only from the operation
    // under test.
    edit->ClearUndo();
    if (c.clipboard)
      Clipboard().SetText(c.clipboard);
    else
      Clipboard().Clear();
    edit->SetSelection(c.start, c.length);
    EXPECT_EQ(Do(c.operation), c.done);
    EXPECT_EQ(edit->Text(), c.text);
    // An empty clipboard gives nullopt, which is not the same as an empty text.
    EXPECT_EQ(Clipboard().Text(), c.clipboard_after);
    EXPECT_EQ(edit->UndoReason(), c.reason);
    if (c.reason == TUndoReason::crNone) continue;
    EXPECT_FALSE(edit->HasSelection());
    ASSERT_TRUE(edit->Undo());
    EXPECT_EQ(edit->Text(), "one two three");
    // Undoing the paste over "two" selects it again at 4 with length 3; undoing the paste at the
    // caret leaves an empty selection at 4.
    EXPECT_EQ(edit->SelStart(), c.start);
    EXPECT_EQ(edit->SelLength(), c.length) << "undo selects what it put back";
  }
}

TEST_F(SelectionClipboardTest, TypingReplacesTheSelectionAndAPasteJoinsNoTyping) {
  edit->SetText("abc");
  edit->ClearUndo();
  edit->SetSelection(1, 1);
  ASSERT_TRUE(edit->UserType("X"));
  EXPECT_EQ(edit->Text(), "aXc");
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crReplace);
  edit->SetOptions(edit->Options() & ~eoInserting);
  // The selection is "aX", so "Y" takes the place of two characters and "Yc" remains.
  edit->SetSelection(0, 2);
  ASSERT_TRUE(edit->UserType("Y"));
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crReplace)
      << "a selection is replaced, not overwritten";
  // With nothing selected, UserType inserts "Z" before the "c" even though eoInserting is off.
  ASSERT_TRUE(edit->UserType("Z"));
  EXPECT_EQ(edit->Text(), "YZc");
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crInsert);
  Clipboard().SetText("P");
  ASSERT_TRUE(edit->PasteFromClipboard());
  ASSERT_TRUE(edit->UserType("Q"));
  EXPECT_EQ(edit->Text(), "YZPQc");
  // The first Undo takes back "Q" and the second "P". Had the paste joined the typing on either
  // side, the text would not stop at "YZc".
  ASSERT_TRUE(edit->Undo());
  ASSERT_TRUE(edit->Undo());
  EXPECT_EQ(edit->Text(), "YZc") << "the paste is a step of its own between two typings";
  edit->ReadOnly = true;
  EXPECT_FALSE(edit->UserType("R"));
  EXPECT_FALSE(edit->PasteFromClipboard());
  EXPECT_FALSE(edit->CanPaste());
  EXPECT_EQ(edit->Text(), "YZc");
}

TEST_F(SelectionClipboardTest, TextThatCannotPassTheClipboardWholeIsRefusedWithItsCharacter) {
  // A paste has to pass two character sets, the clipboard's and the editor's, and either can
  // refuse it. Omega fails wherever one of them is Windows-1250; the caron letter passes
  // everywhere and becomes the byte 9E in a Windows-1250 editor. An empty pasted text can mark a
  // refusal because no case pastes an empty one.
  const struct {
    const char* name;
    bool unicode;
    bool unicode_clipboard;
    std::string clipboard;
    std::string pasted;  // "": refused
  } cases[] = {
      {"Unicode editor and clipboard", true, true, std::string("a") + kOmega,
       std::string("a") + kOmega},
      {"Unicode editor, Windows-1250 clipboard", true, false, std::string("a") + kOmega, ""},
      {"Unicode editor, Windows-1250 clipboard, Czech", true, false, kZcaron, kZcaron},
      {"Windows-1250 editor", false, true, std::string("a") + kOmega, ""},
      {"Windows-1250 editor, Czech", false, true, kZcaron, "\x9E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages of earlier cases are dropped, so the count below belongs to this case.
    user->Clear();
    edit->Unicode = c.unicode;
    edit->UnicodeClipboard = c.unicode_clipboard;
    edit->SetText("");
    Clipboard().SetText(c.clipboard);
    EXPECT_EQ(edit->PasteFromClipboard(), !c.pasted.empty());
    EXPECT_EQ(edit->Text(), c.pasted);
    if (c.pasted.empty()) {
      ASSERT_EQ(user->Texts().size(), 1u);
      EXPECT_NE(user->Texts()[0].find("U+03A9"), std::string::npos) << user->Texts()[0];
    } else {
      EXPECT_TRUE(user->Texts().empty());
    }
  }
}

TEST_F(SelectionClipboardTest, CopyAndCutKeepEveryCharacterOrRefuse) {
  edit->Unicode = true;
  edit->SetText(std::string("x") + kOmega + kZcaron);
  Clipboard().SetText("old");
  // Four bytes from offset 1 are both two-byte characters. The caron letter could pass the
  // clipboard, but omega cannot, so neither is cut.
  edit->SetSelection(1, 4);
  EXPECT_FALSE(edit->CutToClipboard()) << "the Windows-1250 clipboard lacks omega";
  EXPECT_EQ(edit->SelText(), std::string(kOmega) + kZcaron) << "nothing cut";
  EXPECT_EQ(Clipboard().Text(), "old");
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_NE(user->Texts()[0].find("U+03A9"), std::string::npos);
  edit->UnicodeClipboard = true;
  // The refusal left the selection standing, so the same cut can be tried again with only the
  // clipboard's setting changed.
  EXPECT_TRUE(edit->CutToClipboard());
  EXPECT_EQ(Clipboard().Text(), std::string(kOmega) + kZcaron);
  EXPECT_EQ(edit->Text(), "x");

  edit->Unicode = false;  // the bytes are Windows-1250 characters
  edit->SetText("a\x9E");
  edit->SelectAll();
  EXPECT_TRUE(edit->CopyToClipboard());
  // The clipboard's text is UTF-8 whatever the editor holds, so the one byte 9E arrives as two.
  EXPECT_EQ(Clipboard().Text(), std::string("a") + kZcaron);
}

TEST_F(SelectionClipboardTest, WatchersHearOfEachChangeWhileTheirTokenLives) {
  int heard = 0;
  // The watch lasts as long as the token, so the result must be kept. The callback refers to
  // heard, which is declared before the token and so outlives it.
  auto token = WatchClipboard([&] { ++heard; });
  // Holds only if the clipboard is empty when the test starts.
  EXPECT_FALSE(ClipboardHasText());
  Clipboard().SetText("a");
  EXPECT_TRUE(ClipboardHasText());
  Clipboard().Clear();
  EXPECT_EQ(heard, 2);
  token.reset();
  Clipboard().SetText("b");
  EXPECT_EQ(heard, 2);
}

TEST_F(SelectionClipboardTest, TheUsersEditKeepsTheSelectionItGives) {
  edit->SetText("abc");
  edit->ClearUndo();
  // The edit brings the new text with both ends of the selection; 3 and 3 put the caret after the
  // inserted "X".
  ASSERT_TRUE(edit->UserEdit("abXc", 3, 3));
  EXPECT_EQ(edit->SelStart(), 3u);
  EXPECT_EQ(edit->UndoReason(), TUndoReason::crInsert);
  // The text is unchanged here and only the selection moves, which is accepted as well.
  ASSERT_TRUE(edit->UserEdit("abXc", 0, 2));
  EXPECT_EQ(edit->SelText(), "ab");
  edit->ReadOnly = true;
  EXPECT_FALSE(edit->UserEdit("", 0, 0));
  EXPECT_EQ(edit->Text(), "abXc");
}

}  // namespace
}  // namespace ulmar
