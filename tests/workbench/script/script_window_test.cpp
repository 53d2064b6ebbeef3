// The script window headless: a line script typed, run on the window's element, saved,
// loaded and run again; a program compiled with its error placed, and a run-time error shown
// as a failure; unsaved changes asked about before they could be lost; a save that would
// lose characters refused; running refused while a run is on; the editor's option items,
// character width and undo hints; cut, copy and paste, and the find dialog preset from the
// selection.
#include "workbench/script/script_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "line/line_script_test_support.h"
#include "model/files/real_ini_file.h"
#include "model/package.h"
#include "model/text/string_settings.h"
#include "model/tools/tool.h"
#include "model/world/world.h"
#include "platform/files/paths.h"
#include "platform/gui/clipboard.h"
#include "platform/text/file_name_text.h"
#include "platform/text/utf8.h"
#include "script/script_classes.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// The editor takes UTF-8, whatever the execution character set.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Calls the hook when a script runs it.
class TReenter : public TTool {
  ULMAR_CLASS(TReenter, TTool)

  void DoIt() override {
    if (Hook) Hook();
  }
  // Static because the script creates the tool and the test never holds the instance. A test that
  // sets it has to clear it again, since the function may refer to the test's locals.
  static std::function<void()> Hook;
};
ULMAR_DEFINE_CLASS(TReenter, "workbench_test")
std::function<void()> TReenter::Hook;

// Gives each test a shown window over the element R, with a scratch directory as the root so that
// no ini file is carried from test to test. Dialogs and message boxes are answered from queues,
// which have to be filled before the call that opens them.
class ScriptWindowTest : public LineScriptTest {
protected:
  void SetUp() override {
    // Registered before the fixture counts the live elements: the class's entry is one.
    LoadPackage({RegisterScriptClasses});
    // The static makes the registration happen once in the process, though SetUp runs for each
    // test.
    static const bool registered = (RegisterToolClass<TReenter>(), true);
    (void)registered;
    LineScriptTest::SetUp();
    // The window's ini file lies in the root directory.
    previous_root_ = RootDirectory;
    // Set before the window is made, because its constructor already reads the placement and the
    // history from the ini file.
    RootDirectory = FromHostPath(dir.Path().string());
    window = std::make_unique<TCommandLineDlg>();
    window->SetFE(R);
    window->Show();
  }
  void TearDown() override {
    // The window goes first, while the root is still the scratch directory and the fixture's
    // elements are alive.
    window.reset();
    RootDirectory = previous_root_;
    LineScriptTest::TearDown();
  }
  // The window's ini file.
  std::string Ini() { return ScratchDir::Contents(*ToHostPath(GetModulIniFile())); }
  // Types the text as the user does.
  void Type(const std::string& utf8) { ASSERT_TRUE(window->SyntaxEdit->UserSetText(utf8)); }
  // The next save dialog is answered with the file.
  void SaveAs(const std::string& file) {
    gui->QueueDialogResponder([file](TCommonDialog& d) {
      static_cast<TSaveDialog&>(d).FileName = file;
      return true;
    });
  }
  // The texts of all the boxes shown so far in the test; they are not cleared by reading, so the
  // later checks count on the earlier ones.
  std::vector<std::string> Boxes() { return user->Texts(); }

  ScopedHeadlessGui gui;
  ScratchDir dir;
  // A pointer, so that SetUp can make the window after the root is set, and a test can replace it
  // to see what a new window reads back.
  std::unique_ptr<TCommandLineDlg> window;
  std::string previous_root_;
};

TEST_F(ScriptWindowTest, ALineScriptIsTypedSavedLoadedAndRun) {
  EXPECT_EQ(window->Caption(), "New KEL - Editor");
  Type("ACTIVEELEMENT.CREATEELEMENT(TTestElem, D)\r\nACTIVEELEMENT.D.NAME");
  EXPECT_TRUE(window->Modified());
  EXPECT_EQ(window->StatusBar->Panels()[1].Text, "Modified");
  // VK_F1 + 8 is the code of F9.
  ASSERT_TRUE(window->UserKeyDown(VK_F1 + 8, 0)) << "F9 runs";
  EXPECT_EQ(window->Results(), std::vector<std::string>{"D"}) << "the last line's results";
  EXPECT_NE(R->FindElementName("D"), nullptr) << "run on the window's element";
  Type("ACTIVEELEMENT.B.NAME\r\nACTIVEELEMENT.A.NAME");

  const std::string file = FromHostPath(dir.File("skript.kel"));
  SaveAs(file);
  ASSERT_TRUE(window->Save());
  EXPECT_FALSE(window->Modified());
  EXPECT_EQ(window->Caption(), "KEL: " + file);
  // The last line is typed without a line end and saved with one.
  EXPECT_EQ(ScratchDir::Contents(dir.File("skript.kel")),
            "ACTIVEELEMENT.B.NAME\r\nACTIVEELEMENT.A.NAME\r\n");
  // The text was just saved, so New clears it without a question; no answer is queued for one.
  ASSERT_TRUE(window->New());
  EXPECT_TRUE(window->EditorLines().empty());
  gui->QueueDialogResponder([file](TCommonDialog& d) {
    static_cast<TOpenDialog&>(d).FileName = file;
    return true;
  });
  ASSERT_TRUE(window->Open());
  EXPECT_EQ(window->EditorLines().size(), 2u);
  EXPECT_FALSE(window->Modified());
  window->Run();
  EXPECT_EQ(window->Results(), std::vector<std::string>{"A"});
  EXPECT_TRUE(Boxes().empty()) << "nothing was modified, nothing asked";
}

TEST_F(ScriptWindowTest, AProgramsCompileErrorIsPlacedAndARunTimeErrorIsAFailure) {
  // The word is in small letters here and in capitals below; both make a program. The missing
  // value stands on the third line, which the error counts as 2.
  Type("program P;\r\nBEGIN\r\n  i : INTEGER := ;\r\nEND.");
  window->Run();
  const std::vector<std::string> compiled = window->Results();
  ASSERT_EQ(compiled.size(), 2u);
  EXPECT_EQ(compiled[0], "Compiling...");
  EXPECT_EQ(compiled[1].rfind("    [Error]...", 0), 0u) << compiled[1];
  EXPECT_NE(compiled[1].find(" 2 "), std::string::npos) << "line 2 from 0: " << compiled[1];
  // A program that fails to compile leaves no element in the object model.
  EXPECT_EQ(World->GetObjectModel()->FindElementName("PROGRAM"), nullptr);

  // This one compiles, but e is never given an element, so reading its name fails only when it
  // runs. The panel then has five lines: two of the compilation, "Running...", the error's text
  // and the closing failure mark.
  Type("PROGRAM P;\r\nBEGIN\r\n  e : TELEMENT;\r\n  x := e.Name;\r\nEND.");
  window->Run();
  const std::vector<std::string> run = window->Results();
  ASSERT_EQ(run.size(), 5u);
  EXPECT_EQ(run[2], "Running...");
  EXPECT_EQ(run[3].rfind("Nevyjádřitelná proměnná", 0), 0u) << "the error's text in the panel";
  EXPECT_EQ(run.back(), "    [Error]...!");
  for (const std::string& line : run) EXPECT_NE(line, "    [OK]...Done");
  EXPECT_TRUE(Boxes().empty()) << "the error goes to the panel, not to a box: ";
  // The program stays in the object model after the failure and is freed when the window closes.
  EXPECT_NE(World->GetObjectModel()->FindElementName("PROGRAM"), nullptr);
  // Closing frees the program; the unsaved text is asked about first.
  user->QueueAnswers({DialogAnswer::No});
  EXPECT_TRUE(window->Close());
  EXPECT_EQ(World->GetObjectModel()->FindElementName("PROGRAM"), nullptr);
  EXPECT_EQ(Boxes().size(), 1u);

  // Only a first line with the word makes a program.
  window->Show();
  // The word PROGRAM occurs here only as an element's name in later lines, so the text is run as a
  // line script.
  Type(
      "ACTIVEELEMENT.A.NAME\r\nACTIVEELEMENT.CREATEELEMENT(TTestElem, PROGRAM)\r\n"
      "ACTIVEELEMENT.PROGRAM.NAME");
  window->Run();
  EXPECT_EQ(window->Results(), std::vector<std::string>{"PROGRAM"});
}

TEST_F(ScriptWindowTest, OpenDropAndNewAskAboutUnsavedChanges) {
  const std::string file = FromHostPath(dir.File("jiny.kel"));
  ScratchDir::Put(dir.File("jiny.kel"), "ACTIVEELEMENT.C.NAME\r\n");
  Type("ACTIVEELEMENT.A.NAME");
  // Yes with a save that is cancelled keeps the text.
  user->QueueAnswers({DialogAnswer::Yes});
  // A responder that returns false stands for a cancelled save dialog. The user wanted the changes
  // saved and they were not, so New has to give up too and keep the text.
  gui->QueueDialogResponder([](TCommonDialog&) { return false; });
  EXPECT_FALSE(window->New());
  EXPECT_EQ(window->EditorLines(), std::vector<std::string>{"ACTIVEELEMENT.A.NAME"});
  user->QueueAnswers({DialogAnswer::Yes});
  gui->QueueDialogResponder([](TCommonDialog&) { return false; });
  EXPECT_FALSE(window->DropFiles({file}));
  EXPECT_EQ(window->EditorLines(), std::vector<std::string>{"ACTIVEELEMENT.A.NAME"});
  EXPECT_EQ(Boxes().size(), 2u);
  // A file of another type is refused before anything is asked.
  EXPECT_FALSE(window->DropFiles({FromHostPath(dir.File("mapa.png"))}));
  // No answer is queued for this drop: the refusal is a plain message, and the unsaved text is not
  // asked about.
  EXPECT_EQ(Boxes().back(), "Neznámý typ souboru!");
  // No: the dropped file replaces the text.
  user->QueueAnswers({DialogAnswer::No});
  EXPECT_TRUE(window->DropFiles({file}));
  EXPECT_EQ(window->EditorLines(), std::vector<std::string>{"ACTIVEELEMENT.C.NAME"});
  // A dropped file gives the caption by its bare name, while a save above writes "KEL: " and the
  // whole path.
  EXPECT_EQ(window->Caption(), "jiny.kel - Editor");
  EXPECT_FALSE(window->Modified());
}

TEST_F(ScriptWindowTest, ASaveThatWouldLoseCharactersIsRefused) {
  const std::string file = dir.File("ztrata.kel");
  Type(Utf8(u8"ACTIVEELEMENT.A.NAME\r\n// Łódź and ā"));  // ā (U+0101): not in Windows-1250
  SaveAs(FromHostPath(file));
  EXPECT_FALSE(window->Save());
  ASSERT_EQ(Boxes().size(), 1u);
  // The message names the character and, in brackets, the line counted from 1: the ā is on the
  // second line.
  EXPECT_NE(Boxes()[0].find("U+0101 (2)"), std::string::npos) << Boxes()[0];
  // The check comes before the file is created, so a refused save leaves no empty or partial file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(window->Modified());
  window->Run();
  // Running needs the code page as well, and the refusal goes to the result panel instead of a
  // box.
  ASSERT_EQ(window->Results().size(), 1u);
  EXPECT_NE(window->Results()[0].find("U+0101"), std::string::npos) << "nor run";
  // The characters the code page has are saved in it.
  Type(Utf8(u8"// Łódź"));
  SaveAs(FromHostPath(file));
  ASSERT_TRUE(window->Save());
  // The bytes are Ł, ó, d and ź in Windows-1250. The d is written as \x64 because a plain d after
  // \xF3 would be read as one more hexadecimal digit.
  EXPECT_EQ(ScratchDir::Contents(file), "// \xA3\xF3\x64\x9F\r\n");
}

TEST_F(ScriptWindowTest, RunningIsRefusedWhileARunIsOn) {
  // A tool of the script asks the window to run again, and to close, while it runs.
  TCommandLineDlg* w = window.get();
  // They start as true, the opposite of what is expected, so a hook that is never called fails the
  // test too.
  bool again = true, closed = true, enabled = true;
  TReenter::Hook = [&] {
    again = w->Run();
    closed = w->Close();
    // One flag for both: it stays true if either the action or the button is still enabled during
    // the run.
    enabled = w->FileRUNAction->Enabled() || w->b_Run->Enabled();
  };
  Type("Reenter()\r\nACTIVEELEMENT.A.NAME");
  window->Run();
  // The hook refers to the locals of this test, so it must not outlive them.
  TReenter::Hook = nullptr;
  EXPECT_FALSE(again);
  EXPECT_FALSE(closed);
  EXPECT_FALSE(enabled) << "F9 and the run button are off during a run";
  EXPECT_TRUE(window->FileRUNAction->Enabled()) << "and on again after it";
  EXPECT_EQ(window->b_Run->Caption(), TCommandLineDlg::kIdleCaption);
  // The refused second run has not disturbed the results of the first, which went on to its last
  // line.
  EXPECT_EQ(window->Results(), std::vector<std::string>{"A"});
}

TEST_F(ScriptWindowTest, VycetSortsTheResultsAndDropsDuplicates) {
  A->S = "B";
  B->S = "A";
  C->S = "b";
  Type("ACTIVEELEMENT.ELEMENT.S");
  window->Run();
  EXPECT_EQ(window->Results(), (std::vector<std::string>{"B", "A", "b"})) << "as listed";
  // The values B, A, b sort to A, B, b; the b equals the B before it when case is ignored, so two
  // are left.
  window->cb_Vycet->SetChecked(true);
  window->Run();
  EXPECT_EQ(window->Results(), (std::vector<std::string>{"A", "B"}))
      << "sorted, duplicates in any case dropped";
}

TEST_F(ScriptWindowTest, ABreakpointStopsTheProgramAndReadsTheWatches) {
  Type(
      "PROGRAM P;\r\n"               // 0
      "BEGIN\r\n"                    // 1
      "  n : INTEGER := 1;\r\n"      // 2
      "  s : STRING := 'pred';\r\n"  // 3
      "  n := n + 41;\r\n"           // 4
      "  s := 'po';\r\n"             // 5
      "END.");
  // Breakpoints take the line counted from 0, and the toggle returns whether the line has one
  // afterwards.
  EXPECT_TRUE(window->ToggleBreakpoint(5));
  EXPECT_TRUE(window->ToggleBreakpoint(1));
  EXPECT_FALSE(window->ToggleBreakpoint(1)) << "a second toggle clears it";
  // The first name differs in case from the program's n and is still found; the last is no
  // variable at all and reads as an empty text.
  window->Watches = {"N", "s", "chybi"};
  std::vector<std::pair<int32_t, std::vector<std::string>>> stops;
  window->OnBreak = [&](int32_t line, const std::vector<std::string>& values) {
    EXPECT_TRUE(window->Running()) << "the program waits at the stop";
    stops.emplace_back(line, values);
  };
  window->Run();
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].first, 5);
  // The stop comes before its line is run: n is already 1 + 41 = 42, while s still holds 'pred'.
  EXPECT_EQ(stops[0].second, (std::vector<std::string>{"42", "pred", ""}));
  const std::vector<std::string> results = window->Results();
  const std::vector<std::string> expected = {"Compiling...",    "    [OK]...",    "Running...",
                                             "    [Break]...6", "    N = 42",     "    s = pred",
                                             "    chybi = ",    "    [OK]...Done"};
  EXPECT_EQ(results, expected);

  // Without breakpoints the debugger stays out; a run-time error under it still goes to
  // the panel as a failure.
  window->ToggleBreakpoint(5);
  window->Run();
  EXPECT_EQ(stops.size(), 1u);
  Type("PROGRAM P;\r\nBEGIN\r\n  e : TELEMENT;\r\n  x := e.Name;\r\nEND.");
  window->ToggleBreakpoint(3);
  window->Run();
  EXPECT_EQ(stops.size(), 2u);
  const std::vector<std::string> failed = window->Results();
  // The size is unsigned, so failed.size() - 2 would wrap around on a shorter list.
  ASSERT_GE(failed.size(), 2u);
  EXPECT_EQ(failed[failed.size() - 2].rfind("Nevyjádřitelná proměnná", 0), 0u)
      << failed[failed.size() - 2];
  EXPECT_EQ(failed.back(), "    [Error]...!");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ScriptWindowTest, ThePlacementAndTheHistoryLiveInTheIniFile) {
  EXPECT_EQ(window->Width(), 200) << "the defaults without an ini file";
  EXPECT_EQ(window->Height(), 200);
  EXPECT_TRUE(window->History().empty());
  window->SetBounds(30, 40, 500, 300);
  std::vector<std::string> saved;
  // Eleven saves under new names, one more than the history holds: s0 is pushed out and s1 to s10
  // stay, the oldest first.
  for (int i = 0; i < 11; ++i) {
    saved.push_back(FromHostPath(dir.File("s" + std::to_string(i) + ".kel")));
    Type("ACTIVEELEMENT.A.NAME // " + std::to_string(i));
    SaveAs(saved.back());
    ASSERT_TRUE(window->Save());
  }
  const std::vector<std::string> last(saved.begin() + 1, saved.end());
  EXPECT_EQ(window->History(), last) << "the eleventh name drops the oldest";
  EXPECT_EQ(window->OpenDialog->HistoryList, last);
  ASSERT_TRUE(window->Close());
  {
    TRealIniFile ini(GetModulIniFile());
    // The left edge is kept in the section KELForm, the other values in KELFForm. A change of
    // either name has to be made for reading and writing alike, or the placement is lost.
    EXPECT_EQ(ini.ReadInteger("KELForm", "Left", -1), 30);
    EXPECT_EQ(ini.ReadInteger("KELFForm", "Top", -1), 40);
    EXPECT_EQ(ini.ReadInteger("KELFForm", "Width", -1), 500);
    EXPECT_EQ(ini.ReadInteger("KELFForm", "Height", -1), 300);
    EXPECT_EQ(ini.ReadString("KELFForm", "OpenDir", ""), window->OpenDialog->InitialDir);
    // The four are Top, Width, Height and OpenDir; Left is in the other section and not counted.
    // The history takes one key for each name, with the newest under 9.
    EXPECT_EQ(ini.ReadSection("KELFForm").size(), 4u + 10u) << "keys 0 to 9";
    EXPECT_EQ(ini.ReadString("KELFForm", "9", ""), saved.back());
    // a key the next closing does not write does not survive it
    ini.WriteString("KELFForm", "stale", "x");
  }
  // The constructor alone restores the placement and the history; the new window is not shown
  // here.
  window = std::make_unique<TCommandLineDlg>();
  EXPECT_EQ(window->Left(), 30);
  EXPECT_EQ(window->Width(), 500);
  EXPECT_EQ(window->History(), last);
  EXPECT_EQ(window->SaveDialog->HistoryList, last);
  // The dialog opens next in the directory of the file saved last.
  EXPECT_EQ(window->OpenDialog->InitialDir, ExtractFilePath(saved.back()));
  // Closing writes the section anew, which is what removes the key added above.
  ASSERT_TRUE(window->Close());
  EXPECT_EQ(Ini().find("stale"), std::string::npos) << Ini();
}

TEST_F(ScriptWindowTest, TheHistoryStopsAtTheFirstEmptyKey) {
  {
    TRealIniFile ini(GetModulIniFile());
    // Key 1 is missing, so reading ends after key 0 and the name under key 2 is not reached.
    ini.WriteString("KELFForm", "0", "C:\\a.kel");
    ini.WriteString("KELFForm", "2", "C:\\c.kel");
  }
  window = std::make_unique<TCommandLineDlg>();
  EXPECT_EQ(window->History(), std::vector<std::string>{"C:\\a.kel"});
}

TEST_F(ScriptWindowTest, TheFontDialogGivesTheEditorItsFont) {
  EXPECT_EQ(window->SyntaxEdit->Font().Name, "Courier New");
  // The responder sees the dialog as it opens, so the preset is checked here before the font is
  // changed; true accepts the choice.
  gui->QueueDialogResponder([](TCommonDialog& d) {
    auto& dialog = static_cast<TFontDialog&>(d);
    EXPECT_EQ(dialog.Font.Name, "Courier New") << "preset with the editor's font";
    dialog.Font.Name = "DejaVu Sans Mono";
    return true;
  });
  TMenuItem* item = window->MainMenu->Items().Find("Options")->Find("Pick font...");
  ASSERT_NE(item, nullptr);
  item->Click();
  EXPECT_EQ(window->SyntaxEdit->Font().Name, "DejaVu Sans Mono");
  // The font is changed in the dialog, but false cancels it, and the editor must keep its own.
  gui->QueueDialogResponder([](TCommonDialog& d) {
    static_cast<TFontDialog&>(d).Font.Name = "Arial";
    return false;
  });
  EXPECT_FALSE(window->PickFont());
  EXPECT_EQ(window->SyntaxEdit->Font().Name, "DejaVu Sans Mono") << "cancelled";
}

TEST_F(ScriptWindowTest, TheStatusBarShowsTheCaretAndTheEditMode) {
  EXPECT_EQ(window->StatusBar->Panels()[0].Text, "1 : 1");
  EXPECT_EQ(window->StatusBar->Panels()[2].Text, "Insert");
  Type("ACTIVEELEMENT.A.NAME\r\nACTIVEELEMENT.B.NAME");
  // Line and column are both counted from 1, in this call as in the status bar.
  window->SyntaxEdit->UserSetCaret(2, 7);
  EXPECT_EQ(window->StatusBar->Panels()[0].Text, "2 : 7");
  const std::string file = dir.File("jen_cist.kel");
  ScratchDir::Put(file, "ACTIVEELEMENT.C.NAME\r\n");
  // The typed text is still unsaved, so loading asks about it first; No lets the load go on.
  user->QueueAnswers({DialogAnswer::No});
  // The second argument opens the file for reading only, and the edit mode shows it. New ends that
  // state.
  ASSERT_TRUE(window->DoLoad(FromHostPath(file), true));
  EXPECT_EQ(window->StatusBar->Panels()[2].Text, "Read only");
  ASSERT_TRUE(window->New());
  EXPECT_EQ(window->StatusBar->Panels()[2].Text, "Insert");
}

TEST_F(ScriptWindowTest, TheOptionItemsSetTheEditorsOptions) {
  TMenuItem* options = window->MainMenu->Items().Find("Options");
  ASSERT_NE(options, nullptr);
  ASSERT_EQ(window->OptionItems().size(), 18u);
  // Each item carries the option it stands for, so the marks are compared with the editor without
  // a second list here.
  for (const auto& i : window->OptionItems()) {
    SCOPED_TRACE(i.item->Name());
    EXPECT_EQ(i.item->Parent(), options);
    EXPECT_EQ(i.item->Checked(), window->SyntaxEdit->Has(i.option)) << "marks as the editor";
  }
  EXPECT_EQ(window->SyntaxEdit->Options(), TSyntaxEdit::kDefaultOptions);
  // The clicks build on one another: the first turns inserting off, and the mode stays "Overwrite"
  // through the next two until the fourth turns it on again.
  const struct {
    const char* caption;
    TSyntaxEditOptions option;
    bool on;
    const char* mode;
  } clicks[] = {
      {"Insert mode", eoInserting, false, "Overwrite"},
      {"Use tab characters", eoUseTabs, true, "Overwrite"},
      {"Undo after save", eoUndoAfterSave, true, "Overwrite"},
      {"Insert mode", eoInserting, true, "Insert"},
      {"Show line numbers", eoLineNumbers, false, "Insert"},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.caption);
    TMenuItem* item = options->Find(click.caption);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->UserClick());
    EXPECT_EQ(item->Checked(), click.on);
    EXPECT_EQ(window->SyntaxEdit->Has(click.option), click.on);
    EXPECT_EQ(window->StatusBar->Panels()[2].Text, click.mode);
  }
  EXPECT_TRUE(window->SyntaxEdit->Has(eoWantTabs)) << "an option without an item stays";
  // Inserting was turned off and on again, so only the two added options and the removed line
  // numbers differ from the defaults.
  EXPECT_EQ(window->SyntaxEdit->Options(),
            (TSyntaxEdit::kDefaultOptions | eoUseTabs | eoUndoAfterSave) & ~eoLineNumbers);
}

TEST_F(ScriptWindowTest, TheCharacterWidthFollowsTheUpDownAndTheFontDialog) {
  EXPECT_EQ(window->SyntaxEdit->CharWidth(), 8);
  EXPECT_EQ(window->UpDown1->Position(), 8) << "set from the editor";
  EXPECT_EQ(window->Edit2->Text(), "8");
  EXPECT_EQ(window->UpDown1->Min(), 4);
  EXPECT_EQ(window->UpDown1->Max(), 32);
  ASSERT_TRUE(window->UpDown1->UserStep(true));
  EXPECT_EQ(window->SyntaxEdit->CharWidth(), 9);
  const struct {
    const char* typed;
    int width;
  } cases[] = {{"20", 20}, {"40", 32}, {"2", 4}, {"x", 4}};
  // Values outside 4 to 32 are moved to the nearer limit: 40 gives 32 and 2 gives 4. The x is no
  // number and leaves the width at 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(window->Edit2->UserSetText(c.typed));
    EXPECT_EQ(window->SyntaxEdit->CharWidth(), c.width);
  }
  // The width is 4 here. The letters a and b take columns 0 and 1, the tab runs to column 8, and c
  // is the ninth: 9 * 4 = 36.
  EXPECT_EQ(window->SyntaxEdit->TextWidth("ab\tc"), (8 + 1) * 4) << "a tab to the next stop";
  ASSERT_TRUE(window->Edit2->UserSetText("12"));
  // Sets the editor's width behind the up-down's back, so that 6 and 12 differ and the check shows
  // which of them a newly picked font takes.
  window->SyntaxEdit->SetCharWidth(6);
  gui->QueueDialogResponder([](TCommonDialog&) { return true; });
  ASSERT_TRUE(window->PickFont());
  EXPECT_EQ(window->SyntaxEdit->CharWidth(), 12) << "the font takes the up-down's width";
}

TEST_F(ScriptWindowTest, TheUndoHintsFollowTheEditor) {
  // Pairs the enabled state with the hint, as the two have to change together: a disabled action
  // has an empty hint.
  auto state = [&](TAction* action) { return std::make_pair(action->Enabled(), action->Hint()); };
  using State = std::pair<bool, std::string>;
  EXPECT_EQ(state(window->EditUndoAction), State(false, ""));
  EXPECT_EQ(state(window->EditRedoAction), State(false, ""));
  Type("ACTIVEELEMENT.A.NAME");
  EXPECT_EQ(state(window->EditUndoAction), State(true, "Undo text insertion"));
  // Typing replaces the whole text, but the step is named by the difference: here only ".NAME"
  // disappears, and below an A turns into a B.
  Type("ACTIVEELEMENT.A");
  EXPECT_EQ(state(window->EditUndoAction), State(true, "Undo text deletion"));
  Type("ACTIVEELEMENT.B");
  EXPECT_EQ(state(window->EditUndoAction), State(true, "Undo text replacement"));
  ASSERT_TRUE(window->UserKeyDown('Z', ssCtrl)) << "Ctrl+Z undoes";
  EXPECT_EQ(window->SyntaxEdit->Text(), "ACTIVEELEMENT.A");
  // The undone replacement has moved to redo, and undo now offers the older step, the deletion.
  EXPECT_EQ(state(window->EditUndoAction), State(true, "Undo text deletion"));
  EXPECT_EQ(state(window->EditRedoAction), State(true, "Redo text replacement"));
  ASSERT_TRUE(window->UserKeyDown('Z', ssShift | ssCtrl)) << "Shift+Ctrl+Z redoes";
  EXPECT_EQ(window->SyntaxEdit->Text(), "ACTIVEELEMENT.B");
  EXPECT_EQ(state(window->EditRedoAction), State(false, ""));

  // saving forgets the steps unless the option keeps them; New and opening always do
  SaveAs(FromHostPath(dir.File("a.kel")));
  ASSERT_TRUE(window->Save());
  EXPECT_EQ(state(window->EditUndoAction), State(false, ""));
  ASSERT_TRUE(window->MainMenu->Items().Find("Options")->Find("Undo after save")->UserClick());
  Type("ACTIVEELEMENT.C");
  SaveAs(FromHostPath(dir.File("a.kel")));
  ASSERT_TRUE(window->Save());
  // With the option on, the step from B to C survives the save that would otherwise have dropped
  // it.
  EXPECT_EQ(state(window->EditUndoAction), State(true, "Undo text replacement"));
  ASSERT_TRUE(window->New());
  EXPECT_EQ(state(window->EditUndoAction), State(false, ""));
  EXPECT_FALSE(window->Modified());
}

TEST_F(ScriptWindowTest, CutCopyAndPasteAreEnabledBySelectionAndClipboard) {
  const struct {
    TAction* action;
    const char* caption;
    TShortCut shortcut;
  } actions[] = {{window->EditCutAction, "Cu&t", ShortCut('X', ssCtrl)},
                 {window->EditCopyAction, "&Copy", ShortCut('C', ssCtrl)},
                 {window->EditPasteAction, "&Paste", ShortCut('V', ssCtrl)},
                 {window->EditControlCharAction, "C&ontrol Chars", ShortCut('K', ssCtrl)}};
  TMenuItem* edit = window->MainMenu->Items().Find("Edit");
  for (const auto& a : actions) {
    SCOPED_TRACE(a.caption);
    EXPECT_EQ(a.action->Caption(), a.caption);
    EXPECT_EQ(a.action->ShortCut(), a.shortcut);
    // The control character action has no handler and stays disabled, so its key is not taken at
    // the end of the test either.
    EXPECT_FALSE(a.action->Enabled()) << "no selection, an empty clipboard, no handler";
    ASSERT_NE(edit->Find(a.caption), nullptr);
  }
  Type("ACTIVEELEMENT.A.NAME");
  window->SyntaxEdit->UserSetSelection(0, 13);
  EXPECT_TRUE(window->EditCutAction->Enabled());
  EXPECT_TRUE(window->EditCopyAction->Enabled());
  EXPECT_FALSE(window->EditPasteAction->Enabled());
  ASSERT_TRUE(window->UserKeyDown('C', ssCtrl));
  EXPECT_EQ(Clipboard().Text(), "ACTIVEELEMENT");
  EXPECT_TRUE(window->EditPasteAction->Enabled()) << "the clipboard holds text";
  // Equal ends make an empty selection, which leaves nothing to copy.
  window->SyntaxEdit->UserSetSelection(13, 13);
  EXPECT_FALSE(window->EditCopyAction->Enabled());
  // The clipboard is changed from outside the window, and the paste action still has to notice.
  Clipboard().Clear();
  EXPECT_FALSE(window->EditPasteAction->Enabled()) << "a change of the clipboard is heard";
  EXPECT_FALSE(window->UserKeyDown('K', ssCtrl));
}

TEST_F(ScriptWindowTest, CutAndPasteChangeTheTextWithTheirUndoSteps) {
  Type("ACTIVEELEMENT.A.NAME");
  // The dot after the A is at 15 and the text ends at 20, so this selects ".NAME".
  window->SyntaxEdit->UserSetSelection(15, 20);
  ASSERT_TRUE(window->UserKeyDown('X', ssCtrl));
  EXPECT_EQ(window->SyntaxEdit->Text(), "ACTIVEELEMENT.A");
  EXPECT_EQ(Clipboard().Text(), ".NAME");
  EXPECT_EQ(window->EditUndoAction->Hint(), "Undo text deletion");
  EXPECT_FALSE(window->EditCutAction->Enabled()) << "the selection went with the text";
  // Selects the single A at 14; pasting over it gives a replacement. The caret then stands behind
  // the pasted text with nothing selected, so the same key gives an insertion the second time.
  window->SyntaxEdit->UserSetSelection(14, 15);
  ASSERT_TRUE(window->UserKeyDown('V', ssCtrl));
  EXPECT_EQ(window->SyntaxEdit->Text(), "ACTIVEELEMENT..NAME");
  EXPECT_EQ(window->EditUndoAction->Hint(), "Undo text replacement");
  ASSERT_TRUE(window->UserKeyDown('V', ssCtrl));
  EXPECT_EQ(window->SyntaxEdit->Text(), "ACTIVEELEMENT..NAME.NAME");
  EXPECT_EQ(window->EditUndoAction->Hint(), "Undo text insertion");
  EXPECT_TRUE(window->Modified());

  // A character the code page lacks is kept as typed and refused on saving, as typing it is.
  Clipboard().SetText(Utf8(u8" \u0101"));
  window->SyntaxEdit->SelectAll();
  ASSERT_TRUE(window->EditPasteAction->Execute());
  EXPECT_EQ(window->SyntaxEdit->Text(), Utf8(u8" \u0101"));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(window->Save());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("U+0101 (1)"), std::string::npos) << Boxes()[0];
}

TEST_F(ScriptWindowTest, TheFindDialogIsPresetFromTheSelectionAndSelectsWhatItFinds) {
  Type(Utf8(u8"ACTIVEELEMENT.Žluť.NAME\r\nACTIVEELEMENT.Žluť.NAME"));
  // The editor takes UTF-8, but the dialog's find text is in the code page, so the expected word
  // is converted.
  const std::string word = Utf8ToAnsi(Utf8(u8"Žluť"));
  // "Žluť" is 6 bytes of UTF-8 at byte 14.
  window->SyntaxEdit->UserSetSelection(14, 20);
  gui->QueueResponder([&](TForm& f) {
    auto& d = static_cast<TSyntaxFindDialog&>(f);
    EXPECT_EQ(d.FindTextComboBox->Text(), word);
    EXPECT_TRUE(d.SelectedRadioButton->Checked());
    // The selection was preset as the range to search, and the next match lies outside it, so the
    // range is changed to the whole text.
    d.SelectedRadioButton->SetChecked(false);
    d.GlobalRadioButton->SetChecked(true);
    d.RadioButton5->SetChecked(true);  // from the caret
    return mrOk;
  });
  ASSERT_TRUE(window->Find());
  // The first line is 14 + 6 + 5 = 25 bytes long and its line end takes 2, so the second begins at
  // 27 and its word at 27 + 14 = 41.
  EXPECT_EQ(window->SyntaxEdit->SelStart(), 41u) << "the next one, in the second line";
  EXPECT_EQ(window->SyntaxEdit->SelText(), Utf8(u8"Žluť"));
  EXPECT_EQ(window->SyntaxEdit->CaretLine(), 2);

  // Without a selection: the word at the caret, the whole text.
  window->SyntaxEdit->UserSetSelection(3, 3);
  gui->QueueResponder([&](TForm& f) {
    auto& d = static_cast<TSyntaxFindDialog&>(f);
    EXPECT_EQ(d.FindTextComboBox->Text(), "ACTIVEELEMENT");
    EXPECT_TRUE(d.GlobalRadioButton->Checked());
    // Starts from the top: the first NAME follows the dot at 20, so it is at 21.
    d.HomeRadioButton->SetChecked(true);
    d.FindTextComboBox->UserSetText("NAME");
    return mrOk;
  });
  ASSERT_TRUE(window->Find());
  EXPECT_EQ(window->SyntaxEdit->SelStart(), 21u);
  // Goes on from the last match with the dialog's choices and without opening it: 27 + 21 = 48 is
  // the same word in the second line.
  ASSERT_TRUE(window->FindNext());
  EXPECT_EQ(window->SyntaxEdit->SelStart(), 48u);
  EXPECT_EQ(window->SyntaxEdit->SelText(), "NAME");
}

}  // namespace
}  // namespace ulmar::test
