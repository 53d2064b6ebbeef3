#pragma once
// The script window: one script in an editor with a result panel beside it, run against the
// window's element as a line script by the window's own interpreter, or compiled and run as
// a program when its first line holds the word PROGRAM. The editor keeps the text as the
// user typed it (UTF-8); it becomes Windows-1250 when it runs and when it is saved, and a
// save that would lose a character is refused. Opening, dropping a file, New and closing
// ask about unsaved changes first. While a script runs, running again and closing are
// refused, so nothing frees what the run still uses. Cut, copy and paste use the Unicode
// clipboard, so a pasted text is kept as the user's typing is.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/core/element_handles.h"
#include "platform/gui/actions.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/editor_buffer.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/syntax_edit.h"
#include "platform/gui/up_down.h"
#include "script/line/command_line.h"
#include "workbench/script/syntax_find_dialog.h"

namespace ulmar {

class TCommandLineDlg : public TForm {
public:
  static constexpr const char* kIdleCaption = "Spustit KEL [F9]";
  static constexpr const char* kBusyCaption = "KEL běží...";

  explicit TCommandLineDlg(TComponent* owner = nullptr);
  ~TCommandLineDlg() override;

  TSyntaxEdit* SyntaxEdit = nullptr;
  TSplitter* Splitter = nullptr;
  TMemo* RMemo = nullptr;
  TStatusBar* StatusBar = nullptr;
  TPanel* p_Run = nullptr;
  TPanel* diode = nullptr;
  TButton* b_Run = nullptr;
  TCheckBox* cb_Vycet = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TSaveDialog* SaveDialog = nullptr;
  TActionList* Actions = nullptr;
  TAction* FileNewAction = nullptr;
  TAction* FileOpenAction = nullptr;
  TAction* FileSaveAction = nullptr;
  TAction* FileRUNAction = nullptr;
  TAction* FileCloseAction = nullptr;
  TAction* SearchFindAction = nullptr;
  TAction* SearchNextAction = nullptr;
  TAction* FontAction = nullptr;
  TFontDialog* FontDialog = nullptr;
  TMainMenu* MainMenu = nullptr;
  // The editor's undo and redo, their hints naming the step they would take.
  TAction* EditUndoAction = nullptr;
  TAction* EditRedoAction = nullptr;
  // The clipboard's, enabled with a selection to cut or copy and a text to paste.
  TAction* EditCutAction = nullptr;
  TAction* EditCopyAction = nullptr;
  TAction* EditPasteAction = nullptr;
  // It has no handler, so it stays disabled.
  TAction* EditControlCharAction = nullptr;
  // The explicit character width of the editor in pixels.
  TEdit* Edit2 = nullptr;
  TUpDown* UpDown1 = nullptr;
  // The check items of the menu "Options", one for each editor option.
  struct OptionItem {
    TMenuItem* item;
    TSyntaxEditOptions option;
  };
  const std::vector<OptionItem>& OptionItems() const { return option_items_; }
  // The item's check mark toggled, every editor option is set from its item.
  void OptionItemClicked();
  // Undo and redo enabled as the editor can, with their hints; save while modified; cut and
  // copy with a selection, paste while the clipboard holds text.
  void UpdateActions();

  // The element the scripts work on; none: the world.
  void SetFE(TElement* element);
  TElement* Element() const { return element_.Get(); }
  TCommandLine& CommandLine() { return *command_line_; }

  // The text as the user sees it (UTF-8), one line each.
  std::vector<std::string> EditorLines() const;
  void SetEditorText(const std::string& utf8);
  bool Modified() const { return modified_; }
  const std::string& FileName() const { return file_name_; }
  bool Running() const { return running_; }

  // The actions' work; each returns whether it did it.
  bool New();
  bool Open();
  bool Save();
  bool Run();
  // Loads a dropped file (only .KEL and .TXT files).
  bool DoLoad(const std::string& path, bool readOnly);
  bool DropFiles(const std::vector<std::string>& files);
  // The find dialog, its text and scope preset from the selection (else the word at the
  // caret, the whole text); what is found is selected in the editor.
  bool Find();
  bool FindNext();
  // The font dialog preset with the editor's font; OK gives the editor the chosen one.
  bool PickFont();
  // Asks whether to save a modified text; false when the text should stay (the save was
  // refused).
  bool CheckChanges();
  // The file names saved to, oldest first (at most ten); the dialogs' history.
  const std::vector<std::string>& History() const { return history_; }
  // The placement, the open directory and the history in the executable's ini file (read
  // when the window is made, written when it closes).
  void ReadIni();
  void WriteIni();

  // The result panel's lines.
  std::vector<std::string> Results() const { return RMemo->Lines(); }

  // The debugger of programs: the 0-based editor lines at whose statements a program stops
  // and the variables read there. Each stop reports its line (from 1) and the watches'
  // values in the result panel, then calls OnBreak while the program waits. Without
  // breakpoints a program runs without the debugger.
  // Sets or clears the line's breakpoint; whether it is set now.
  bool ToggleBreakpoint(int32_t line);
  const std::set<int32_t>& Breakpoints() const { return breakpoints_; }
  std::vector<std::string> Watches;
  std::function<void(int32_t line, const std::vector<std::string>& values)> OnBreak;

private:
  void Build();
  void BuildMenu();
  void BuildOptionItems(TMenuItem& options);
  void Eval();
  void RunProgram(const std::vector<std::string>& lines);
  // The text in Windows-1250, or none (and a message naming the first character the code
  // page lacks) when it cannot be.
  bool AnsiLines(std::vector<std::string>& lines, bool forSaving);
  void LoadFile(const std::string& path);
  void SetRunning(bool running);
  void EditorChanged();
  void UpdateStatus();
  // The buffer of the search: the text in Windows-1250 with the editor's selection; whether
  // every character made it.
  bool FillBuffer();
  // The editor selects what the search selected in the buffer.
  void SelectFound();

  TWeakRef<TElement> element_;
  ElementPtr<TCommandLine> command_line_;
  std::unique_ptr<TSyntaxFindDialog> find_dialog_;
  TEditorBuffer buffer_;
  std::string last_search_;
  TSearchOptions last_options_;
  std::vector<std::string> history_;
  std::set<int32_t> breakpoints_;
  std::vector<OptionItem> option_items_;
  std::string file_name_;
  bool modified_ = false;
  bool loading_ = false;
  bool running_ = false;
  std::shared_ptr<void> clipboard_watch_;
};

// "Undo text insertion" and so on: the hint of an undo (redo) action for the step's reason.
std::string UndoHint(const char* verb, TUndoReason reason);

}  // namespace ulmar
