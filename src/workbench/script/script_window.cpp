/*
 * Shows an editor window for scripts, runs its text and lists the results or errors in a memo
 * beside it. The text is UTF-8 in the editor and Windows-1250 in files, in the search buffer and
 * for the script engine, so loading, saving, running and searching convert on the way. Run sends
 * the text either to the command line object or to the program runner, depending on its first
 * line. Open, DoLoad, New and closing first pass CheckChanges, which asks about unsaved text by
 * modified_. A script may free the window while it runs, so code after a run checks a life token
 * before touching members.
 */
#include "workbench/script/script_window.h"

#include <algorithm>

#include "model/files/real_ini_file.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/gui/clipboard.h"
#include "platform/streams/binary_io.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"
#include "platform/text/utf8.h"
#include "script/compiler/program_run.h"

namespace ulmar {

namespace {

constexpr const char* kProgramName = "PROGRAM";
// Bounds the history in both directions: ReadIni looks for the keys "0" to "9", and Save drops the
// oldest entry before it would add an eleventh.
constexpr size_t kHistory = 10;
// The window's left edge has a section of its own.
constexpr const char* kLeftSection = "KELForm";
constexpr const char* kSection = "KELFForm";

// Frees the element the model holds under kProgramName. The close handler calls it once the close
// is settled; with no World or no such element it does nothing.
void FreeStoredProgram() {
  if (!World) return;
  TObjectModel* model = World->GetObjectModel();
  if (TElement* program = model->FindElementName(kProgramName)) model->FreeElement(program);
}

// Each code point is one byte in Windows-1250 (a missing one a '?'): the offset of the
// UTF-8 text's byte in the Windows-1250 text, and back.
size_t AnsiOffset(const std::string& utf8, size_t offset) {
  // Counts the bytes that start a code point and skips continuation bytes (10xxxxxx). In "aéb",
  // whose é takes two bytes, offset 3 (the b) gives 2. An offset past the end gives the count for
  // the whole text.
  size_t ansi = 0;
  for (size_t i = 0; i < offset && i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++ansi;
  return ansi;
}

// Walks to the code point with the index ansi and returns the offset of its first byte: in "aéb",
// 2 gives 3. An index at or past the end gives the text's size, so the end of a selection that
// reaches the end of the text converts correctly too.
size_t Utf8Offset(const std::string& utf8, size_t ansi) {
  size_t i = 0;
  for (size_t n = 0; i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && n++ == ansi) break;
  return i;
}

// Accepts "\r\n", "\r" and "\n" as line ends. Empty lines inside the text are kept, but a final
// line end adds no empty line: "a\n\nb\n" gives "a", "" and "b", and an empty text gives no lines.
std::vector<std::string> SplitText(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// The order matters: ReadIni fills the dialogs that Build creates and replaces the bounds Build
// sets, and New writes to the editor, the caption and the status bar.
TCommandLineDlg::TCommandLineDlg(TComponent* owner)
    : TForm(owner), command_line_(ulmar::New<TCommandLine>()) {
  Build();
  ReadIni();
  New();
}

TCommandLineDlg::~TCommandLineDlg() {
  // The watch's callback runs UpdateActions, which uses the editor and the actions, so it has to
  // stop before BeginDestroy.
  clipboard_watch_.reset();
  // The controls go before the members their handlers use.
  BeginDestroy();
}

// Creates the controls in the order of their dependencies: actions before the button and the menu
// that take them, the editor before the code that reads its width and options. SetRunning and the
// clipboard watch come last because they use the finished controls.
void TCommandLineDlg::Build() {
  SetName("CommandLineDlg");
  SetBounds(0, 0, 640, 420);
  FormStyle = TFormStyle::fsStayOnTop;
  KeyPreview = true;
  Actions = &Create<TActionList>("ActionList");
  AddActionList(Actions);
  // Binds a method of this form to an action. The method's result is dropped, so handlers
  // returning bool and void both fit.
  auto action = [&](const char* name, const char* caption, TShortCut shortcut, auto handler) {
    TAction& a = Actions->Add(name, caption);
    a.SetShortCut(shortcut);
    a.OnExecute = [this, handler](TComponent&) { (this->*handler)(); };
    return &a;
  };
  FileNewAction = action("FileNewAction", "Nový soubor", 0, &TCommandLineDlg::New);
  FileOpenAction =
      action("FileOpenAction", "&Otevřít", ShortCut('O', ssCtrl), &TCommandLineDlg::Open);
  FileSaveAction =
      action("FileSaveAction", "&Uložit", ShortCut('S', ssCtrl), &TCommandLineDlg::Save);
  // VK_F1 + 8 is F9, as the function keys have consecutive codes; VK_F1 + 2 below is F3.
  FileRUNAction =
      action("FileRUNAction", "Spustit KEL", ShortCut(VK_F1 + 8, 0), &TCommandLineDlg::Run);
  FileCloseAction =
      action("FileCloseAction", "Zavřít editor", ShortCut('X', ssAlt), &TCommandLineDlg::Close);
  SearchFindAction =
      action("SearchFindAction", "Hledat...", ShortCut('F', ssCtrl), &TCommandLineDlg::Find);
  SearchNextAction = action("SearchNextAction", "Hledat další...", ShortCut(VK_F1 + 2, 0),
                            &TCommandLineDlg::FindNext);
  FontAction = action("FontAction", "&Pick font...", 0, &TCommandLineDlg::PickFont);
  // The editor's own work.
  auto edit_action = [&](const char* name, const char* caption, TShortCut shortcut,
                         std::function<bool(TSyntaxEdit&)> work) {
    TAction& a = Actions->Add(name, caption);
    a.SetShortCut(shortcut);
    // SyntaxEdit is read when the action executes, not here. The editor is created further down,
    // so it must not be captured by value at this point.
    a.OnExecute = [this, work = std::move(work)](TComponent&) { work(*SyntaxEdit); };
    return &a;
  };
  EditUndoAction = edit_action("EditUndoAction", "&Undo", ShortCut('Z', ssCtrl),
                               [](TSyntaxEdit& e) { return e.Undo(); });
  EditRedoAction = edit_action("EditRedoAction", "&Redo", ShortCut('Z', ssShift | ssCtrl),
                               [](TSyntaxEdit& e) { return e.Redo(); });
  EditCutAction = edit_action("EditCutAction", "Cu&t", ShortCut('X', ssCtrl),
                              [](TSyntaxEdit& e) { return e.CutToClipboard(); });
  EditCopyAction = edit_action("EditCopyAction", "&Copy", ShortCut('C', ssCtrl),
                               [](TSyntaxEdit& e) { return e.CopyToClipboard(); });
  EditPasteAction = edit_action("EditPasteAction", "&Paste", ShortCut('V', ssCtrl),
                                [](TSyntaxEdit& e) { return e.PasteFromClipboard(); });
  EditControlCharAction = &Actions->Add("EditControlCharAction", "C&ontrol Chars");
  EditControlCharAction->SetShortCut(ShortCut('K', ssCtrl));
  EditControlCharAction->SetEnabled(false);

  p_Run = &Create<TPanel>("p_Run");
  p_Run->SetAlign(TAlign::alTop);
  p_Run->SetHeight(28);
  p_Run->SetCaption("");
  diode = &p_Run->Create<TPanel>("diode");
  diode->SetBounds(6, 6, 16, 15);
  diode->SetCaption("");
  b_Run = &p_Run->Create<TButton>("b_Run");
  b_Run->SetBounds(28, 2, 140, 24);
  b_Run->SetAction(FileRUNAction);
  cb_Vycet = &p_Run->Create<TCheckBox>("cb_Vycet");
  cb_Vycet->SetBounds(180, 5, 80, 18);
  cb_Vycet->SetCaption("Výčet");
  Edit2 = &p_Run->Create<TEdit>("Edit2");
  Edit2->SetBounds(270, 4, 36, 21);
  Edit2->SetHint("Set an explicit character width for the text");
  UpDown1 = &p_Run->Create<TUpDown>("UpDown1");
  UpDown1->SetBounds(306, 4, 16, 21);
  UpDown1->SetRange(4, 32);
  UpDown1->SetAssociate(Edit2);
  StatusBar = &Create<TStatusBar>("StatusBar");
  StatusBar->SetAlign(TAlign::alBottom);
  // The panels are addressed by index elsewhere, so their order is fixed: 0 the caret position, 1
  // the modified mark, 2 the typing mode, 3 a text that New clears.
  StatusBar->AddPanel("1 : 1", 100);
  StatusBar->AddPanel("", 100);
  StatusBar->AddPanel("Insert", 70);
  StatusBar->AddPanel("", 50);
  RMemo = &Create<TMemo>("RMemo");
  RMemo->SetAlign(TAlign::alRight);
  RMemo->SetWidth(131);
  RMemo->WordWrap = false;
  RMemo->ReadOnly = true;
  RMemo->ScrollBars = TScrollStyle::ssBoth;
  Splitter = &Create<TSplitter>("Splitter");
  Splitter->SetAlign(TAlign::alRight);
  SyntaxEdit = &Create<TSyntaxEdit>("SyntaxEdit");
  SyntaxEdit->SetAlign(TAlign::alClient);
  SyntaxEdit->Unicode = true;
  SyntaxEdit->UnicodeClipboard = true;
  TFont font = SyntaxEdit->Font();
  font.Name = "Courier New";
  font.SetHeight(-13);
  SyntaxEdit->SetFont(font);
  SyntaxEdit->GutterFont.Name = "Terminal";
  SyntaxEdit->GutterFont.SetHeight(-8);
  // Changes of the text go through EditorChanged, which can mark the text as modified; a changed
  // setting or selection refreshes only the display.
  SyntaxEdit->OnChange = [this](TComponent&) { EditorChanged(); };
  SyntaxEdit->OnSettingChange = [this](TComponent&) { UpdateStatus(); };
  SyntaxEdit->OnSelectionChange = [this](TComponent&) { UpdateActions(); };
  // The position is taken from the editor before Edit2 gets its handler, so this first value is
  // not written back to the editor as if the user had typed it.
  UpDown1->SetPosition(SyntaxEdit->CharWidth());
  Edit2->OnChange = [this](TComponent&) { SyntaxEdit->SetCharWidth(UpDown1->Position()); };
  SyntaxEdit->OnCaretChange = [this](TComponent&) {
    StatusBar->SetPanelText(0, std::to_string(SyntaxEdit->CaretLine()) + " : " +
                                   std::to_string(SyntaxEdit->CaretColumn()));
  };
  SetActiveControl(SyntaxEdit);

  OpenDialog = &Create<TOpenDialog>("OpenDialog");
  OpenDialog->DefaultExt = "kel";
  OpenDialog->Filter = "ULMAR script (*.KEL)|*.kel|Všechny soubory|*.*";
  OpenDialog->Title = "Otevření scriptu ULMARu";
  SaveDialog = &Create<TSaveDialog>("SaveDialog");
  SaveDialog->DefaultExt = "kel";
  SaveDialog->Filter = "ULMAR script (*KEL)|*.kel|text (*.txt)|*.txt";
  // Save writes to the chosen path without asking about an existing file, so this prompt is the
  // user's one chance to refuse an overwrite.
  SaveDialog->Options |= ofOverwritePrompt;
  SaveDialog->Title = "Uložení scriptu ULMARu do souboru";
  FontDialog = &Create<TFontDialog>("FontDialog");
  // Needs both the actions, whose captions it copies, and SyntaxEdit, whose options set the check
  // marks.
  BuildMenu();

  SetAcceptFiles(true);
  OnDropFiles = [this](TComponent&, const std::vector<std::string>& files) { DropFiles(files); };
  OnCloseQuery = [this](TComponent&, bool& canClose) {
    // While a script runs the close is refused at once, without the question about unsaved text.
    // Otherwise CheckChanges decides, and the stored program and the ini file are dealt with only
    // after the close is accepted.
    canClose = !running_ && CheckChanges();
    if (!canClose) return;
    FreeStoredProgram();
    WriteIni();
  };
  SetRunning(false);
  // The clipboard can change without any event in the editor, and the paste action depends on it.
  clipboard_watch_ = WatchClipboard([this] { UpdateActions(); });
}

// Items take their caption from the action they are bound to, so a text is changed in Build and
// not here.
void TCommandLineDlg::BuildMenu() {
  MainMenu = &Create<TMainMenu>("MainMenu");
  auto add = [](TMenuItem& menu, const char* name, TAction* action) {
    menu.Add(name, action->Caption()).SetAction(action);
  };
  TMenuItem& file = MainMenu->Items().Add("Soubor1", "&Soubor");
  add(file, "New1", FileNewAction);
  add(file, "Open1", FileOpenAction);
  add(file, "Save1", FileSaveAction);
  add(file, "Run1", FileRUNAction);
  add(file, "Close1", FileCloseAction);
  TMenuItem& edit = MainMenu->Items().Add("Edit1", "Edit");
  add(edit, "Undo1", EditUndoAction);
  add(edit, "Redo1", EditRedoAction);
  edit.Add("N2", "-");
  add(edit, "Cut1", EditCutAction);
  add(edit, "Copy1", EditCopyAction);
  add(edit, "Paste1", EditPasteAction);
  add(edit, "ControlChars1", EditControlCharAction);
  TMenuItem& search = MainMenu->Items().Add("Hledani1", "Hledání");
  add(search, "Find1", SearchFindAction);
  add(search, "FindNext1", SearchNextAction);
  TMenuItem& options = MainMenu->Items().Add("Options1", "Options");
  add(options, "Font1", FontAction);
  BuildOptionItems(options);
  SetMenu(MainMenu);
}

void TCommandLineDlg::BuildOptionItems(TMenuItem& options) {
  // A further option needs just a row here: the loop below makes its item and enters it in
  // option_items_, where OptionItemClicked finds it.
  const struct {
    const char* name;
    const char* caption;
    TSyntaxEditOptions option;
  } items[] = {
      {"AutoIndentItem", "&Auto indent mode", eoAutoIndent},
      {"UnindentItem", "Backspace &unindents", eoAutoUnindent},
      {"CursorEOLItem", "Cursor beyond &EOL", eoScrollPastEOL},
      {"CursorTabItem", "&Cursor through tabs", eoCursorThroughTabs},
      {"TripleItem", "Enable &triple clicks", eoTripleClicks},
      {"GroupUndoItem", "&Group Undo", eoGroupUndo},
      {"HideSelectionItem", "Hide selection", eoHideSelection},
      {"InsertItem", "&Insert mode", eoInserting},
      {"BlanksItem", "&Keep trailing blanks", eoKeepTrailingBlanks},
      {"OptimalItem", "&Optimal fill", eoOptimalFill},
      {"SmartItem", "S&mart tab", eoSmartTabs},
      {"ControlItem", "Sho&w control characters", eoShowControlChars},
      {"ReadOnlyItem", "Show cursor while read onl&y", eoShowCursorWhileReadOnly},
      {"NumberItem", "Show line nu&mbers", eoLineNumbers},
      {"HintItem", "Show scro&ll hint", eoShowScrollHint},
      {"UndoItem", "Undo after sa&ve", eoUndoAfterSave},
      {"HighlightItem", "Use &Syntax highlighting", eoUseSyntaxHighlighting},
      {"TabItem", "Use tab cha&racters", eoUseTabs},
  };
  options.Add("N1", "-");
  for (const auto& i : items) {
    TMenuItem& item = options.Add(i.name, i.caption);
    item.AutoCheck = true;
    item.SetChecked(SyntaxEdit->Has(i.option));
    item.OnClick = [this](TComponent&) { OptionItemClicked(); };
    // The item's address is kept for OptionItemClicked, so an item must stay in the menu as long
    // as clicks can arrive.
    option_items_.push_back({&item, i.option});
  }
}

// One handler serves all the option items. It does not ask which was clicked but rebuilds the set
// from every check mark, which AutoCheck has already flipped by then.
void TCommandLineDlg::OptionItemClicked() {
  // An option without an item (wanting tabs) stays as it is.
  TSyntaxEditOptions options = SyntaxEdit->Options();
  for (const OptionItem& i : option_items_)
    options = i.item->Checked() ? options | i.option : options & ~i.option;
  SyntaxEdit->SetOptions(options);
}

std::string UndoHint(const char* verb, TUndoReason reason) {
  static constexpr const char* kReasons[] = {
      "none",         "text insertion",  "text deletion",  "text replacement", "text movement",
      "text copying", "cursor movement", "text overwrite", "text indentation"};
  // The remainder drops everything from bit 7 up, so a reason of 130 reads as 2, "text deletion".
  // A code beyond the table falls back to "none".
  const size_t code = size_t(reason) % 128;
  return std::string(verb) + " " + (code < std::size(kReasons) ? kReasons[code] : kReasons[0]);
}

// Derives the enabled state from the editor, the clipboard and modified_ each time instead of
// tracking it. Whoever changes modified_ must therefore get here, usually through UpdateStatus, or
// the save action keeps its old state.
void TCommandLineDlg::UpdateActions() {
  EditUndoAction->SetEnabled(SyntaxEdit->CanUndo());
  EditUndoAction->SetHint(SyntaxEdit->CanUndo() ? UndoHint("Undo", SyntaxEdit->UndoReason())
                                                : std::string());
  EditRedoAction->SetEnabled(SyntaxEdit->CanRedo());
  EditRedoAction->SetHint(SyntaxEdit->CanRedo() ? UndoHint("Redo", SyntaxEdit->RedoReason())
                                                : std::string());
  FileSaveAction->SetEnabled(modified_);
  EditCutAction->SetEnabled(SyntaxEdit->HasSelection());
  EditCopyAction->SetEnabled(SyntaxEdit->HasSelection());
  EditPasteAction->SetEnabled(ClipboardHasText());
}

bool TCommandLineDlg::PickFont() {
  FontDialog->Font = SyntaxEdit->Font();
  if (!FontDialog->Execute()) return false;
  SyntaxEdit->SetFont(FontDialog->Font);
  // Applied after the font, so the character width chosen with UpDown1 is the one that holds.
  SyntaxEdit->SetCharWidth(UpDown1->Position());
  return true;
}

// Replaces the bounds from Build even on a first start: without stored values the window sits at
// 0, 0 and measures 200 by 200.
void TCommandLineDlg::ReadIni() {
  const TRealIniFile ini(GetModulIniFile());
  SetLeft(ini.ReadInteger(kLeftSection, "Left", 0));
  SetTop(ini.ReadInteger(kSection, "Top", 0));
  SetHeight(ini.ReadInteger(kSection, "Height", 200));
  SetWidth(ini.ReadInteger(kSection, "Width", 200));
  OpenDialog->InitialDir = ini.ReadString(kSection, "OpenDir", "");
  history_.clear();
  for (size_t i = 0; i < kHistory; ++i) {
    std::string name = ini.ReadString(kSection, std::to_string(i), "");
    // The entries are numbered without gaps, so the first empty one ends the list: with "0", "1"
    // and "3" stored, "3" is not read.
    if (name.empty()) break;
    history_.push_back(std::move(name));
  }
  OpenDialog->HistoryList = SaveDialog->HistoryList = history_;
}

void TCommandLineDlg::WriteIni() {
  // An ini file that cannot be written costs the placement, never the closing.
  try {
    TRealIniFile ini(GetModulIniFile());
    // Clears the numbered entries of the earlier list, so none survives beyond the new one. The
    // left edge lies in another section and is simply overwritten.
    ini.EraseSection(kSection);
    ini.WriteInteger(kLeftSection, "Left", Left());
    ini.WriteInteger(kSection, "Top", Top());
    ini.WriteInteger(kSection, "Height", Height());
    ini.WriteInteger(kSection, "Width", Width());
    ini.WriteString(kSection, "OpenDir", OpenDialog->InitialDir);
    for (size_t i = 0; i < history_.size(); ++i)
      ini.WriteString(kSection, std::to_string(i), history_[i]);
  } catch (const Exception&) {
  }
}

// Sets the element scripts work on; null stands for World. The element is also kept in element_,
// because Eval sets the active element anew before each run.
void TCommandLineDlg::SetFE(TElement* element) {
  element_ = element;
  command_line_->SetActiveElement(element ? element : World);
}

std::vector<std::string> TCommandLineDlg::EditorLines() const {
  return SplitText(SyntaxEdit->Text());
}

// Replaces the text without marking it as modified: loading_ makes EditorChanged return early. The
// caller then sets modified_ itself, to false after a load or New, to true after a replacement in
// Find, and calls UpdateStatus.
void TCommandLineDlg::SetEditorText(const std::string& utf8) {
  loading_ = true;
  SyntaxEdit->SetText(utf8);
  loading_ = false;
}

void TCommandLineDlg::EditorChanged() {
  if (loading_) return;
  modified_ = true;
  UpdateStatus();
}

// Read-only takes precedence over the typing mode in the third panel. It ends in UpdateActions so
// that the save action follows modified_ together with the "Modified" mark.
void TCommandLineDlg::UpdateStatus() {
  StatusBar->SetPanelText(1, modified_ ? "Modified" : "");
  StatusBar->SetPanelText(2, SyntaxEdit->ReadOnly           ? "Read only"
                             : SyntaxEdit->Has(eoInserting) ? "Insert"
                                                            : "Overwrite");
  UpdateActions();
}

// Switches everything that shows or guards a run together. Disabling the actions blocks the usual
// ways to run or close, while running_ itself is checked by Run and by the close query for calls
// that bypass them.
void TCommandLineDlg::SetRunning(bool running) {
  running_ = running;
  diode->SetColor(running ? clRed : clLime);
  FileRUNAction->SetEnabled(!running);
  FileCloseAction->SetEnabled(!running);
  // After the action, whose caption the button takes at each change.
  b_Run->SetCaption(running ? kBusyCaption : kIdleCaption);
}

// Converts the editor's lines to Windows-1250, or reports a character that code page lacks and
// returns false with lines untouched. Saving reports in a message box, running in the result memo.
bool TCommandLineDlg::AnsiLines(std::vector<std::string>& lines, bool forSaving) {
  const std::string outside = FirstCharacterOutsideAnsi(SyntaxEdit->Text());
  if (!outside.empty()) {
    const std::string text = "Znak " + outside + " nemá kódová stránka Windows-1250: text " +
                             (forSaving ? "nebyl uložen." : "nelze spustit.");
    if (forSaving)
      ShowMessage(text);
    else
      RMemo->AddLine("    [Error]..." + text);
    return false;
  }
  lines.clear();
  for (const std::string& line : EditorLines()) lines.push_back(Utf8ToAnsi(line));
  return true;
}

// Returns false only when a run is already under way; true means that the text was handed to Eval,
// whatever errors the script produced.
bool TCommandLineDlg::Run() {
  if (running_) return false;
  // Taken before the run, since afterwards this object may be gone and even running_ could not be
  // read.
  const auto life = LifeToken();
  SetRunning(true);
  Eval();
  // The script may have freed the window.
  if (life.expired()) return true;
  SetRunning(false);
  return true;
}

void TCommandLineDlg::Eval() {
  // Cleared first, so that an error line added by AnsiLines or RunProgram stands alone and does
  // not follow old results.
  RMemo->SetLines({});
  if (SyntaxEdit->Text().empty()) return;
  std::vector<std::string> lines;
  if (!AnsiLines(lines, false) || lines.empty()) return;
  // The test ignores case and accepts the word anywhere in the first line. Such a text runs as a
  // program; any other goes to the command line object.
  if (AnsiUpperCase(lines.front()).find("PROGRAM") != std::string::npos) {
    RunProgram(lines);
    return;
  }
  // Set at every run, because element_ may by now yield null, in which case World takes its place.
  command_line_->SetActiveElement(element_.Get() ? element_.Get() : World);
  command_line_->SetLines(lines);
  const auto life = LifeToken();
  command_line_->DoIt();
  // DoIt runs the script, which may free the window and command_line_ with it, so the results are
  // fetched only after this check.
  if (life.expired()) return;
  std::vector<std::string> results = command_line_->GetResultLines();
  if (cb_Vycet->Checked()) {
    // unique removes only neighbours, hence the sort. Both comparisons ignore case, and the stable
    // sort keeps the first spelling met: "b", "A", "a", "B" becomes "A", "b".
    std::stable_sort(
        results.begin(), results.end(),
        [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
    results.erase(
        std::unique(results.begin(), results.end(),
                    [](const std::string& a, const std::string& b) { return AnsiSameText(a, b); }),
        results.end());
  }
  // Errors are added after the sorting, so they stay at the end, in their order and with repeats.
  for (const std::string& error : command_line_->GetErrorLines()) results.push_back(error);
  RMemo->SetLines(results);
  SyntaxEdit->SetFocus();
}

// Unlike the other branch of Eval, which sets all the results at the end, this one adds lines to
// the memo as the program delivers them.
void TCommandLineDlg::RunProgram(const std::vector<std::string>& lines) {
  if (!World) {
    RMemo->AddLine("    [Error]...");
    return;
  }
  const auto life = LifeToken();
  ProgramDebug debug{{breakpoints_.begin(), breakpoints_.end()}, Watches, nullptr};
  // The token is captured by value, so the callback can tell that the window is gone before it
  // touches a member.
  debug.onBreak = [this, life](int32_t line, const std::vector<std::string>& values) {
    if (life.expired()) return;
    // Breakpoints count lines from 0 and the memo shows them from 1: a stop at 4 is printed as 5.
    RMemo->AddLine("    [Break]..." + std::to_string(line + 1));
    // Values are paired with the watches by index; the double bound covers lists of different
    // lengths.
    for (size_t i = 0; i < values.size() && i < Watches.size(); ++i)
      RMemo->AddLine("    " + Watches[i] + " = " + values[i]);
    if (OnBreak) OnBreak(line, values);
  };
  // The debug data is passed only if there is at least one breakpoint, so watches alone have no
  // effect. Passing its address is enough because debug outlives the call.
  RunProgramText(
      lines,
      [this, life](const std::string& line) {
        if (!life.expired()) RMemo->AddLine(line);
      },
      true, breakpoints_.empty() ? nullptr : &debug);
}

// Takes a line counted from 0 and returns whether it now has a breakpoint: true after adding,
// false after removing or for a negative line.
bool TCommandLineDlg::ToggleBreakpoint(int32_t line) {
  if (line < 0) return false;
  if (breakpoints_.erase(line)) return false;
  breakpoints_.insert(line);
  return true;
}

// True means that the caller may replace or drop the text: nothing was modified, the user declined
// to save, or the save succeeded. Choosing to save and then cancelling the file dialog gives
// false, which stops the caller's operation.
bool TCommandLineDlg::CheckChanges() {
  if (!modified_) return true;
  if (Ask("Text scriptu byl modifikován ... chcete jej uložit do souboru ?",
          MessageButtons::YesNo) != DialogAnswer::Yes)
    return true;
  return Save();
}

bool TCommandLineDlg::Save() {
  std::vector<std::string> lines;
  // The conversion comes before the dialog, so a text that cannot be stored is refused before the
  // user picks a name.
  if (!AnsiLines(lines, true)) return false;
  SaveDialog->InitialDir = OpenDialog->InitialDir;
  SaveDialog->FileName = OpenDialog->FileName;
  if (!SaveDialog->Execute()) return false;
  const std::string path = SaveDialog->FileName;
  std::string text;
  // Every line ends in "\r\n", the last one included, whatever ends the editor held: "a\nb" is
  // written as "a\r\nb\r\n".
  for (const std::string& line : lines) text += line + "\r\n";
  const std::optional<std::string> host = ToHostPath(path);
  try {
    // Thrown here to share the handler below: a path without a host form and a failed write both
    // end in a message and false, with modified_ and the history unchanged.
    if (!host) throw Exception("Soubor " + path + " nelze uložit.");
    WriteWholeFile(*host, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  } catch (const Exception& e) {
    ShowMessage(e.Message());
    return false;
  }
  // The newest path stands last. With ten entries the one at index 0 goes and the new one takes
  // index 9.
  if (history_.size() >= kHistory) history_.erase(history_.begin());
  history_.push_back(path);
  OpenDialog->HistoryList = SaveDialog->HistoryList = history_;
  SetCaption("KEL: " + path);
  OpenDialog->InitialDir = ExtractFilePath(path);
  OpenDialog->FileName = path;
  file_name_ = path;
  modified_ = false;
  SyntaxEdit->Saved();
  UpdateStatus();
  return true;
}

// Leaves exceptions, the caption and the read-only state to the callers, Open and DoLoad.
void TCommandLineDlg::LoadFile(const std::string& path) {
  const std::optional<std::string> host = ToHostPath(path);
  // Reading comes before any change, so a failure here leaves the old text, file name and
  // modified_ as they were. A path without a host form is tried as it stands.
  const Bytes bytes = ReadWholeFile(host ? *host : path);
  SetEditorText(AnsiToUtf8(std::string(bytes.begin(), bytes.end())));
  // Without this, undo could bring back text of the previous document under the new file's name.
  SyntaxEdit->ClearUndo();
  file_name_ = path;
  OpenDialog->FileName = path;
  OpenDialog->InitialDir = ExtractFilePath(path);
  SaveDialog->InitialDir = OpenDialog->InitialDir;
  SaveDialog->FileName = path;
  modified_ = false;
  UpdateStatus();
}

bool TCommandLineDlg::Open() {
  // The file dialog appears only if the old text may go.
  if (!CheckChanges() || !OpenDialog->Execute()) return false;
  try {
    LoadFile(OpenDialog->FileName);
  } catch (const Exception& e) {
    ShowMessage(e.Message());
    return false;
  }
  // The file before may have been opened read-only through DoLoad. LoadFile has already refreshed
  // the status with the old setting, so it is refreshed again.
  SyntaxEdit->ReadOnly = false;
  UpdateStatus();
  SetCaption("KEL: " + file_name_);
  return true;
}

// Loads a given path without the file dialog. The extension is checked first, ignoring case, so an
// unsuitable file is turned down before the user is asked about unsaved text.
bool TCommandLineDlg::DoLoad(const std::string& path, bool readOnly) {
  const std::string ext = AnsiUpperCase(ExtractFileExt(path));
  if (ext != ".KEL" && ext != ".TXT") {
    ShowMessage("Neznámý typ souboru!");
    return false;
  }
  if (!CheckChanges()) return false;
  try {
    LoadFile(path);
  } catch (const Exception& e) {
    ShowMessage(e.Message());
    return false;
  }
  SyntaxEdit->ReadOnly = readOnly;
  UpdateStatus();
  SyntaxEdit->Changed();
  SetCaption(ExtractFileName(path) + " - Editor");
  return true;
}

bool TCommandLineDlg::DropFiles(const std::vector<std::string>& files) {
  // Only the first dropped file is loaded, and it is open for editing.
  return !files.empty() && DoLoad(files.front(), false);
}

bool TCommandLineDlg::New() {
  if (!CheckChanges()) return false;
  SetEditorText("");
  SyntaxEdit->ClearUndo();
  // Lifts the read-only state that DoLoad may have set for the previous file.
  SyntaxEdit->ReadOnly = false;
  file_name_ = "New Document.kel";
  modified_ = false;
  SetCaption("New KEL - Editor");
  StatusBar->SetPanelText(3, "");
  UpdateStatus();
  return true;
}

// Copies the text and the selection into the search buffer as Windows-1250. The result is false if
// some character had no equivalent; the search still works then, since each such character keeps
// one place as '?', but the buffer must not be written back.
bool TCommandLineDlg::FillBuffer() {
  bool lost = false;
  const std::string& text = SyntaxEdit->Text();
  buffer_.SetText(Utf8ToAnsi(text, &lost));
  const size_t start = AnsiOffset(text, SyntaxEdit->SelStart());
  // The length is the difference of two converted offsets, as bytes differ: in "aéb" the two bytes
  // of é from offset 1 become start 1 and length 1.
  buffer_.SetSelection(start,
                       AnsiOffset(text, SyntaxEdit->SelStart() + SyntaxEdit->SelLength()) - start);
  return !lost;
}

// Carries the buffer's selection back to the editor. The offsets fit only while both hold the same
// text, which is why Find stores replaced text in the editor first.
void TCommandLineDlg::SelectFound() {
  const std::string& text = SyntaxEdit->Text();
  const size_t start = Utf8Offset(text, buffer_.SelStart());
  SyntaxEdit->SetSelection(start,
                           Utf8Offset(text, buffer_.SelStart() + buffer_.SelLength()) - start);
}

// Lets the dialog work on the buffer and then brings the outcome back to the editor. The dialog is
// created at the first search and kept. Returns true if something was found and, where text was
// replaced, the result was accepted.
bool TCommandLineDlg::Find() {
  const bool whole = FillBuffer();
  if (!find_dialog_) find_dialog_ = std::make_unique<TSyntaxFindDialog>();
  // Proposes the selected text, or else the word at the caret; with neither, the dialog keeps its
  // last text.
  const std::string proposed = buffer_.SelLength() ? buffer_.SelText() : buffer_.WordAtCaret();
  if (!proposed.empty()) find_dialog_->FindTextComboBox->SetText(proposed);
  (buffer_.SelLength() ? find_dialog_->SelectedRadioButton : find_dialog_->GlobalRadioButton)
      ->SetChecked(true);
  // Comparing with this copy afterwards shows whether the dialog replaced anything.
  const std::string before = buffer_.Text();
  const int found = find_dialog_->ExecuteOn(buffer_);
  if (find_dialog_->ModalResult() == mrCancel) return false;
  // Stored before the outcome is known, so FindNext can repeat a search that found nothing.
  last_search_ = find_dialog_->FindTextComboBox->Text();
  last_options_ = find_dialog_->Options();
  if (buffer_.Text() != before) {
    // The buffer holds '?' for characters outside the code page, and writing it back would put
    // those into the script. The replacement is dropped and the editor keeps its text.
    if (!whole) {
      ShowMessage("Nahrazovat lze jen v textu, jehož znaky má kódová stránka Windows-1250.");
      return false;
    }
    SetEditorText(AnsiToUtf8(buffer_.Text()));
    modified_ = true;
    UpdateStatus();
  }
  if (found == 0)
    User().MessageBox("No further occurence of '" + last_search_ + "' found.",
                      MessageKind::Information, MessageButtons::Ok, "");
  else
    SelectFound();
  return found > 0;
}

// Repeats the last search without the dialog; before any search it opens the dialog instead.
bool TCommandLineDlg::FindNext() {
  if (last_search_.empty()) return Find();
  // The result can be ignored because nothing is written back from the buffer here.
  FillBuffer();
  TSearchOptions options = last_options_;
  // The last match is still selected in the editor, so a search limited to the selection would not
  // get beyond it. The changes are made to a copy, which leaves last_options_ as the dialog gave
  // them.
  options.SelectedOnly = false;
  options.FromCursor = true;
  if (buffer_.Find(last_search_, options)) {
    SelectFound();
    return true;
  }
  User().MessageBox("No further occurence of '" + last_search_ + "' found.",
                    MessageKind::Information, MessageButtons::Ok, "");
  return false;
}

}  // namespace ulmar
