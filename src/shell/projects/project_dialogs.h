#pragma once
// The project dialogs: modal dialog tools built from the script controls, one labelled
// field a row. Each is given the project directory or the current project, shown, and read
// back through its Result (1 OK, 2 Storno); only OK changes anything.
#include <string>

#include "shell/forms/form_tools.h"

namespace ulmar {

class TControlTool;
class TUlmar_ComboBox;
class TUlmar_Edit;
class TULMARLHCProject;
class TUlmar01Projects;
class TUlmar01LHCInfo;

// A dialog whose rows are a label and a control.
class TProjectFieldsDialog : public TUlmarDialog {
  ULMAR_CLASS(TProjectFieldsDialog, TUlmarDialog)

protected:
  TUlmar_Edit* AddEdit(const char* name, const std::string& label, const std::string& text);
  TUlmar_ComboBox* AddChoice(const char* name, const std::string& label, TElement* items);
  std::string EditText(const char* name);
  // A label and a control tool of the class in the next row; none when it has no control.
  TControlTool* AddRow(const char* className, const char* name, const std::string& label);

private:
  void AddLabel(const std::string& label);
  int rows_ = 0;
};

// A new project: the path of its source data and its name (a free one offered).
class TNewProjectDialog : public TProjectFieldsDialog {
  ULMAR_CLASS(TNewProjectDialog, TProjectFieldsDialog)

  void Setup(const std::string& sourcePath, const std::string& projectName);
  std::string GetSourcePath() { return EditText("Zdroj"); }
  std::string GetProjectName() { return EditText("Nazev"); }
};

// The forest project's own texts and directories, written back on OK.
class TLHCProjectDialog : public TProjectFieldsDialog {
  ULMAR_CLASS(TLHCProjectDialog, TProjectFieldsDialog)

  void Setup(TULMARLHCProject* project);
  // With Result 1, what was entered goes into the project.
  void Apply(TULMARLHCProject* project);
};

// Where the forest data of the current project are imported from.
class TLHCImportDialog : public TProjectFieldsDialog {
  ULMAR_CLASS(TLHCImportDialog, TProjectFieldsDialog)

  void Setup(TULMARLHCProject* project);
  std::string GetSourcePath() { return EditText("Zdroj"); }
};

// The directory of another installation whose projects are joined to this one.
class TJoinProjectsDialog : public TProjectFieldsDialog {
  ULMAR_CLASS(TJoinProjectsDialog, TProjectFieldsDialog)

  void Setup(const std::string& path);
  std::string GetPath() { return EditText("Adresar"); }
};

// One project of the registry, chosen by its forest unit: to open or to delete.
class TChooseProjectDialog : public TProjectFieldsDialog {
  ULMAR_CLASS(TChooseProjectDialog, TProjectFieldsDialog)

  void Setup(TUlmar01Projects* projects, const std::string& caption);
  TUlmar01LHCInfo* GetChosen();
};

class TOpenProjectDialog : public TChooseProjectDialog {
  ULMAR_CLASS(TOpenProjectDialog, TChooseProjectDialog)
};

class TDeleteProjectDialog : public TChooseProjectDialog {
  ULMAR_CLASS(TDeleteProjectDialog, TChooseProjectDialog)
};

// The dialog at start-up: a new project (Result 1), open one (2) or the last one (3), with
// whether it shows again and whether the last project opens by itself.
class TProjectIntroDialog : public TProjectFieldsDialog {
  ULMAR_CLASS(TProjectIntroDialog, TProjectFieldsDialog)

  void Setup(const std::string& lastProject, bool dontView, bool autoOpen);
  // Result: the button pressed, 0 when the dialog was closed otherwise.
  void DoIt() override;
  bool GetDontView();
  bool GetAutoOpen();
};

// The state of the current project, read only.
class TLHCProjectManager : public TProjectFieldsDialog {
  ULMAR_CLASS(TLHCProjectManager, TProjectFieldsDialog)

  void Setup(TULMARLHCProject* project, const std::string& caption);
};

void RegisterProjectDialogClasses();

}  // namespace ulmar
