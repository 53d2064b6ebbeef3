/*
 * Builds modal project dialogs from label-and-control rows stacked down the form, and moves values
 * between those rows and a project or the caller. A Setup method sets the caption and adds rows
 * through AddEdit, AddChoice or AddRow, which share the counter rows_; after the dialog has been
 * shown, the getters or Apply find each control again by its tool name. Those names link filling a
 * field to reading it, so both sides must spell them alike. rows_ is never set back, so a second
 * Setup on the same dialog adds its rows below the first ones.
 */
#include "shell/projects/project_dialogs.h"

#include "platform/gui/controls.h"
#include "shell/controls/element_lists.h"
#include "shell/controls/script_controls.h"
#include "shell/forms/ulmar_forms.h"
#include "shell/projects/project_descriptors.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TProjectFieldsDialog, "project_dialogs")
ULMAR_DEFINE_CLASS(TNewProjectDialog, "project_dialogs")
ULMAR_DEFINE_CLASS(TLHCProjectDialog, "project_dialogs")
ULMAR_DEFINE_CLASS(TLHCImportDialog, "project_dialogs")
ULMAR_DEFINE_CLASS(TJoinProjectsDialog, "project_dialogs")
ULMAR_DEFINE_CLASS(TChooseProjectDialog, "project_dialogs")
ULMAR_DEFINE_CLASS(TOpenProjectDialog, "project_dialogs")
ULMAR_DEFINE_CLASS(TDeleteProjectDialog, "project_dialogs")
ULMAR_DEFINE_CLASS(TProjectIntroDialog, "project_dialogs")
ULMAR_DEFINE_CLASS(TLHCProjectManager, "project_dialogs")

namespace {

// Row n starts at kMargin + n * kRowHeight and its controls are 8 less than the row height, which
// leaves the gap: the third row (n = 2) starts at 70 and is 22 high, and its field runs from x 160
// to 460.
constexpr int kRowHeight = 30;
constexpr int kLabelWidth = 150;
constexpr int kFieldWidth = 300;
constexpr int kMargin = 10;

}  // namespace

void TProjectFieldsDialog::AddLabel(const std::string& label) {
  TULMARForm* form = Form();
  if (!form) return;
  auto* text = new TLabel(form);
  text->SetParent(form);
  text->SetBounds(kMargin, kMargin + rows_ * kRowHeight, kLabelWidth, kRowHeight - 8);
  text->SetCaption(label);
}

TControlTool* TProjectFieldsDialog::AddRow(const char* className, const char* name,
                                           const std::string& label) {
  // The label and the control are both placed by rows_, so the counter may move on only after both
  // have their bounds.
  AddLabel(label);
  auto* tool = ElementAs<TControlTool>(CreateTool(className, name));
  if (tool && tool->Control())
    tool->Control()->SetBounds(kMargin + kLabelWidth, kMargin + rows_ * kRowHeight, kFieldWidth,
                               kRowHeight - 8);
  // The row is counted even when CreateTool gave no control: its label is already on the form, and
  // the next row must not be laid over it.
  ++rows_;
  return tool && tool->Control() ? tool : nullptr;
}

TUlmar_Edit* TProjectFieldsDialog::AddEdit(const char* name, const std::string& label,
                                           const std::string& text) {
  auto* edit = ElementAs<TUlmar_Edit>(AddRow("TUlmar_Edit", name, label));
  if (edit) edit->SetText(text);
  return edit;
}

TUlmar_ComboBox* TProjectFieldsDialog::AddChoice(const char* name, const std::string& label,
                                                 TElement* items) {
  auto* combo = ElementAs<TUlmar_ComboBox>(AddRow("TUlmar_ComboBox", name, label));
  if (combo) combo->SetInput(items);
  return combo;
}

// An edit that was never added reads the same as an empty one, so a mistyped name raises no error.
std::string TProjectFieldsDialog::EditText(const char* name) {
  auto* edit = ElementAs<TUlmar_Edit>(GetToolByName(name));
  return edit ? edit->GetText() : std::string();
}

void TNewProjectDialog::Setup(const std::string& sourcePath, const std::string& projectName) {
  SetCaption("Nový projekt");
  AddEdit("Zdroj", "Zdrojová data (XML, adresář):", sourcePath);
  AddEdit("Nazev", "Název projektu:", projectName);
}

void TLHCProjectDialog::Setup(TULMARLHCProject* project) {
  SetCaption("Projekt: " + (project ? project->GetName() : std::string()));
  if (!project) return;
  AddEdit("Author", "Autor:", project->Author);
  AddEdit("ExternalDataDirectory", "Externí data:", project->ExternalDataDirectory);
  AddEdit("ExternalParcelDirectory", "Externí parcely:", project->ExternalParcelDirectory);
  AddEdit("ExportDataDirectory", "Export dat:", project->ExportDataDirectory);
  AddEdit("ExportParcelDirectory", "Export parcel:", project->ExportParcelDirectory);
  AddEdit("SymbolsDirectory", "Symboly:", project->SymbolsDirectory);
}

// Each name here has to match a row made in Setup: a missing row comes back from EditText as an
// empty string and would wipe that property of the project.
void TLHCProjectDialog::Apply(TULMARLHCProject* project) {
  if (!project || Result != 1) return;
  project->Author = EditText("Author");
  project->ExternalDataDirectory = EditText("ExternalDataDirectory");
  project->ExternalParcelDirectory = EditText("ExternalParcelDirectory");
  project->ExportDataDirectory = EditText("ExportDataDirectory");
  project->ExportParcelDirectory = EditText("ExportParcelDirectory");
  project->SymbolsDirectory = EditText("SymbolsDirectory");
}

void TLHCImportDialog::Setup(TULMARLHCProject* project) {
  SetCaption("Import dat projektu");
  // The external data directory is only the proposed path. What the user types is fetched through
  // GetSourcePath and is not written back to the project here.
  AddEdit("Zdroj", "Zdrojová data:", project ? project->ExternalDataDirectory : std::string());
}

void TJoinProjectsDialog::Setup(const std::string& path) {
  SetCaption("Připojení projektů");
  AddEdit("Adresar", "Adresář s registrem projektů:", path);
}

// The combo takes the registry's own list as input, so GetChosen can return the selected element
// itself with no lookup by its text.
void TChooseProjectDialog::Setup(TUlmar01Projects* projects, const std::string& caption) {
  SetCaption(caption);
  AddChoice("Projekt", "Lesní hospodářský celek:", projects ? projects->GetLHCs() : nullptr);
}

// Null when the combo is missing, when nothing is selected, or when the selected element is of
// another class, so the caller has to check.
TUlmar01LHCInfo* TChooseProjectDialog::GetChosen() {
  auto* combo = ElementAs<TUlmar_ComboBox>(GetToolByName("Projekt"));
  return combo ? ElementAs<TUlmar01LHCInfo>(combo->GetSelectedElement()) : nullptr;
}

void TProjectIntroDialog::Setup(const std::string& lastProject, bool dontView, bool autoOpen) {
  SetCaption("Projekty");
  TUlmarDialog_Form* form = DialogForm();
  if (form) {
    // Only the captions change: the two standard buttons keep their answers, so the OK button now
    // stands for a new project and the Storno button for opening one.
    form->b_OK->SetCaption("Nový projekt");
    form->b_Storno->SetCaption("Otevřít projekt");
  }
  // The row's label shows lastProject while the button has a fixed caption. ModalResult 3 lets a
  // click close the form with that answer, which DoIt passes on. Without a last project the button
  // stays visible but disabled.
  if (auto* last = ElementAs<TUlmar_Button>(AddRow("TUlmar_Button", "Posledni", lastProject))) {
    last->SetCaption("Poslední projekt");
    // AddRow has already ruled out a null control; the unchecked cast relies on TUlmar_Button
    // wrapping a TButton.
    auto* button = static_cast<TButton*>(last->Control());
    button->ModalResult = 3;
    button->SetEnabled(!lastProject.empty());
  }
  if (auto* box = ElementAs<TUlmar_CheckBox>(AddRow("TUlmar_CheckBox", "Nezobrazovat", "")))
    box->SetCaption("Tento dialog již nezobrazovat"), box->SetChecked(dontView);
  if (auto* box = ElementAs<TUlmar_CheckBox>(AddRow("TUlmar_CheckBox", "Otevirat", "")))
    box->SetCaption("Otevírat poslední projekt"), box->SetChecked(autoOpen);
}

// TUlmarDialog's DoIt answers 1 or 2 only; this dialog has a third button.
void TProjectIntroDialog::DoIt() {
  TFormTool::DoIt();  // NOLINT(bugprone-parent-virtual-call)
  // Cleared first, so that a missing form or an answer outside 1 to 3 leaves 0 and not the Result
  // of an earlier run.
  Result = 0;
  if (TULMARForm* form = Form()) {
    const int answer = form->ShowModal();
    if (answer >= 1 && answer <= 3) Result = answer;
  }
}

// A missing check box counts as not ticked, here and in GetAutoOpen.
bool TProjectIntroDialog::GetDontView() {
  auto* box = ElementAs<TUlmar_CheckBox>(GetToolByName("Nezobrazovat"));
  return box && box->GetChecked();
}

bool TProjectIntroDialog::GetAutoOpen() {
  auto* box = ElementAs<TUlmar_CheckBox>(GetToolByName("Otevirat"));
  return box && box->GetChecked();
}

void TLHCProjectManager::Setup(TULMARLHCProject* project, const std::string& caption) {
  SetCaption(caption);
  if (!project) return;
  AddEdit("DataFileName", "Datový soubor:", project->GetDataFileName());
  AddEdit("Modified", "Změněn:", project->GetModified() ? "ano" : "ne");
  AddEdit("LastChangesExported", "Změny exportovány:", project->LastChangesExported ? "ano" : "ne");
  // AddEdit makes ordinary editable rows, so they are locked afterwards. ReadOnly belongs to the
  // inner TEdit and not to the tool, hence the second cast.
  for (const char* name : {"DataFileName", "Modified", "LastChangesExported"})
    if (auto* edit = ElementAs<TUlmar_Edit>(GetToolByName(name)))
      if (auto* control = dynamic_cast<TEdit*>(edit->Control())) control->ReadOnly = true;
}

// Base classes come before the classes derived from them: TProjectFieldsDialog is first, and
// TChooseProjectDialog stands ahead of the open and delete dialogs.
void RegisterProjectDialogClasses() {
  RegisterToolClass<TProjectFieldsDialog>();
  RegisterToolClass<TNewProjectDialog>();
  RegisterToolClass<TLHCProjectDialog>();
  RegisterToolClass<TLHCImportDialog>();
  RegisterToolClass<TJoinProjectsDialog>();
  RegisterToolClass<TChooseProjectDialog>();
  RegisterToolClass<TOpenProjectDialog>();
  RegisterToolClass<TDeleteProjectDialog>();
  RegisterToolClass<TProjectIntroDialog>();
  RegisterToolClass<TLHCProjectManager>();
}

}  // namespace ulmar
