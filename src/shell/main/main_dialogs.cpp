// The project dialogs as the main tool shows them.
#include "model/core/message_kinds.h"
#include "model/text/path_helpers.h"
#include "platform/application/user_service.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"
#include "shell/projects/project_dialogs.h"

namespace ulmar {

void TMainTool::InstallProjectDialogs() {
  NewProjectDialog = [](TMainTool& main, const std::string&) -> TULMARLHCProject* {
    ElementPtr<TNewProjectDialog> dialog(New<TNewProjectDialog>());
    dialog->Setup(std::string(), main.FindProjectName());
    dialog->DoIt();
    if (dialog->Result != 1) return nullptr;
    TULMARLHCProject* project = main.CreateProjectByPath(dialog->GetSourcePath());
    if (!project) {
      ShowError("Zdrojová data " + dialog->GetSourcePath() + " nelze najít.");
      return nullptr;
    }
    const std::string name = dialog->GetProjectName();
    if (IsPlainProjectName(name)) project->SetName(name);
    return project;
  };
  ProjectDialog = [](TMainTool&, TULMARLHCProject* project) {
    ElementPtr<TLHCProjectDialog> dialog(New<TLHCProjectDialog>());
    dialog->Setup(project);
    dialog->DoIt();
    dialog->Apply(project);
    return static_cast<int>(dialog->Result);
  };
  ProjectManager = [](TMainTool& main, const std::string& caption) {
    ElementPtr<TLHCProjectManager> dialog(New<TLHCProjectManager>());
    dialog->Setup(main.GetProject(), caption);
    dialog->DoIt();
  };
}

std::string TMainTool::ChooseProjectByDialog() {
  ElementPtr<TOpenProjectDialog> dialog(New<TOpenProjectDialog>());
  dialog->Setup(ProjectRegistry(), "Otevřít projekt");
  dialog->DoIt();
  TUlmar01LHCInfo* chosen = dialog->Result == 1 ? dialog->GetChosen() : nullptr;
  if (!chosen || !IsPlainProjectName(chosen->ProjectName)) return std::string();
  TOptions* options = GetNOptions();
  std::string directory = options ? options->ProjectDirectory : std::string();
  return CheckBackSlash(directory) + chosen->ProjectName + ".JPV";
}

void TMainTool::OpenProjectByDialog() {
  if (const std::string file = ChooseProjectByDialog(); !file.empty()) LoadProjectFromFile(file);
}

void TMainTool::DeleteProjectByDialog() {
  ElementPtr<TDeleteProjectDialog> dialog(New<TDeleteProjectDialog>());
  dialog->Setup(ProjectRegistry(), "Smazat projekt");
  dialog->DoIt();
  TUlmar01LHCInfo* chosen = dialog->Result == 1 ? dialog->GetChosen() : nullptr;
  if (!chosen) return;
  if (GetProject() && GetProject()->GetName() == chosen->ProjectName) {
    ShowMessage("Otevřený projekt nelze smazat.");
    return;
  }
  DeleteProject(chosen->ProjectName);
  ProjectRegistry()->GetLHCs()->FreeElement(chosen);
  SaveProjects();
}

int32_t TMainTool::JoinProjectsByDialog() {
  ElementPtr<TJoinProjectsDialog> dialog(New<TJoinProjectsDialog>());
  dialog->Setup(std::string());
  dialog->DoIt();
  if (dialog->Result != 1) return -1;
  const int32_t result = JoinProjects(dialog->GetPath());
  if (result != 0) ShowMessage("Připojení projektů skončilo s kódem " + std::to_string(result));
  return result;
}

bool TMainTool::ChooseImportSourceByDialog() {
  TULMARLHCProject* project = GetProject();
  if (!project) {
    ShowMessage("Není inicializován žádný projekt!");
    return false;
  }
  ElementPtr<TLHCImportDialog> dialog(New<TLHCImportDialog>());
  dialog->Setup(project);
  dialog->DoIt();
  if (dialog->Result != 1) return false;
  project->ExternalDataDirectory = dialog->GetSourcePath();
  return true;
}

void TMainTool::ImportByDialog() {
  if (ChooseImportSourceByDialog()) PostMsg(tm_Import, this, nullptr, false);
}

void TMainTool::ShowProjectIntroDialog() {
  TOptions* options = GetNOptions();
  if (!options) return;
  ElementPtr<TProjectIntroDialog> dialog(New<TProjectIntroDialog>());
  dialog->Setup(options->ProjectFile, options->DontViewProjectIntroDialog,
                options->AutoOpenLastProject);
  dialog->DoIt();
  options->DontViewProjectIntroDialog = dialog->GetDontView();
  options->AutoOpenLastProject = dialog->GetAutoOpen();
  switch (dialog->Result) {
    case 1: PostMsg(tm_NewProject, this, nullptr, false); break;
    case 2: PostMsg(tm_OpenProject, this, nullptr, false); break;
    case 3: OpenLastProject(); break;
    default: break;
  }
}

}  // namespace ulmar
