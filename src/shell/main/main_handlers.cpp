// The messages that the main tool answers (kinds 21 to 147, and quitting).
#include "exchange/layers/script_tools.h"
#include "exchange/models/model_by_script.h"
#include "exchange/stream/model_stream_saver.h"
#include "model/core/message_kinds.h"
#include "model/text/path_helpers.h"
#include "model/values/value_lists.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "render/colors/color_form.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"
#include "workbench/explorer/explorer.h"
#include "workbench/explorer/property_editor.h"
#include "workbench/layers/layer_import_dialog.h"
#include "workbench/script/script_window_tool.h"

namespace ulmar {

std::string TMainTool::MessageText(TUlmarMessage* message) {
  auto* text = ElementAs<TUlmarTextMessage>(message);
  return text ? text->Text : std::string();
}

void TMainTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  TOldMainTool::HandleMessage(message, handled);
  if (handled || !message) return;
  const int32_t kind = message->Message;
  if (kind == tm_QuitTask) return on_tm_QuitTask(message, handled);
  if (kind < tm_EndOfDDEScript || kind > tm_ExploreMapSheets) return;
  switch (kind) {
    case tm_EndOfDDEScript:
      DDEScript = false;
      handled = true;
      break;
    case tm_ModelChanged:
      SetProjectChanged(true);
      handled = true;
      break;
    case tm_SetDDEResult:
    case tm_ZeroActivity:
    case tm_AddView:
    case tm_ShowText:
    case tm_OpenProject:
    case tm_SaveProjectAs:
    case tm_SelectDataDirectory:
    case tm_SetOptions:
    case tm_Intro:
    case tm_Editor: handled = true; break;
    case tm_Explore: On_tm_Explore(message, handled, false); break;
    case tm_ExploreOwners: On_tm_Explore(message, handled, true); break;
    case tm_EditElement: On_tm_EditElement(message, handled); break;
    case tm_KEL: On_tm_KEL(message, handled); break;
    case tm_NewProject: on_tm_NewProject(message, handled); break;
    case tm_SaveProject:
      SaveProjectData();
      handled = true;
      break;
    case tm_ImportBlk: On_tm_ImportBlk(message, handled); break;
    case tm_SetUpProject: on_tm_SetUpProject(message, handled); break;
    case tm_Run: on_tm_Run(message, handled); break;
    case tm_Import: On_tm_Import(message, handled); break;
    case tm_Export: On_tm_Export(message, handled); break;
    case tm_ProjectManager: on_tm_ProjectManager(message, handled); break;
    case tm_SetPalette: On_tm_SetPalette(message, handled); break;
    case tm_ExploreMapSheets: {
      handled = true;
      TObjectModel* model = World->GetObjectModel();
      for (int i = 0; i < model->ElementsCount(); ++i) {
        TElement* sheets = model->Get(i);
        for (const ClassInfo* c = sheets->ClassType(); c; c = c->Parent())
          if (c->Name() == "TMapSheets") return PostMsg(tm_Explore, this, sheets, false);
      }
      break;
    }
    default: break;
  }
}

void TMainTool::on_tm_QuitTask(TUlmarMessage*&, bool& handled) {
  handled = true;
  if (!IsPossibleToQuit()) return;
  WriteParamsToIni();
  LeaveProject();
  if (User().MessageBox("Opravdu ukončit aplikaci ?", MessageKind::Confirmation,
                        MessageButtons::YesNoCancel, std::string()) == DialogAnswer::Yes)
    Application().Terminate();
}

void TMainTool::on_tm_NewProject(TUlmarMessage*& message, bool& handled) {
  handled = true;
  TOptions* options = GetNOptions();
  if (!options) return;
  const std::string path = MessageText(message);
  ElementPtr<TULMARLHCProject> project;
  if (!path.empty()) {
    project.reset(CreateProjectByPath(path));
    if (!project) {
      Error = 1;
      return;
    }
  } else {
    if (NewProjectDialog) project.reset(NewProjectDialog(*this, options->ProjectDirectory));
    if (!project) return;
  }
  SetContinual(false);
  const std::string file = CheckBackSlash(options->ProjectDirectory) + project->GetName() + ".JPV";
  try {
    SaveModelStream(project.get(), GetAbsolutePath(file));
  } catch (const Exception& error) {
    Error = 1;
    ShowError(error.Message());
    return;
  }
  StartProgress("Tvorba nového projektu: " + project->GetName(), 0, 100);
  LeaveProject();
  CreateNewDATA();
  SetProject(project.release());
  options->ProjectFile = file;
  LoadProjectionInfo();
  EndProgress();
  PostMsg(tm_Import, this, nullptr, false);
}

void TMainTool::On_tm_Import(TUlmarMessage*&, bool& handled) {
  handled = true;
  TULMARLHCProject* project = GetProject();
  TOptions* options = GetNOptions();
  if (!project || !options) {
    ShowMessage("Není inicializován žádný projekt!");
    return;
  }
  SetNoAutoSave(true);
  StartProgress("Import", 0, 100);
  SetProgressText("Probíhá import externích dat ");
  if (project->Comment == "XML")
    ExecScript(options->ImportXMLScript);
  else if (project->Comment == "ULM3")
    ExecScript(GetScriptDirectory() + "GULMAR\\ImportULM3.kel");
  else
    ExecScript(options->ImportScript);
  EndProgress();
  SetEditorData();
  Application().ProcessMessages();
  Application().ProcessMessages();
  SaveProjectData();
  if (TUlmar01Projects* projects = ProjectRegistry()) {
    std::string replaced;
    projects->AddProject(GetProject(), replaced);
    // A project imported again replaces its own entry: its files are the ones just saved.
    if (!replaced.empty() && (!GetProject() || replaced != GetProject()->GetName()))
      DeleteProject(replaced);
  }
  SaveProjects();
  CHeckProjectRasters();
  CheckProjectVRS();
  SetNoAutoSave(false);
}

void TMainTool::On_tm_Export(TUlmarMessage*& message, bool& handled) {
  SetNoAutoSave(true);
  handled = true;
  std::string text = MessageText(message);
  if (const size_t amp = text.find('&'); amp != std::string::npos)
    text = text.substr(0, amp) + text.substr(amp + 1);
  if (!text.empty()) ExecScript(OptionPropString(text + "Script"));
  SetNoAutoSave(false);
}

void TMainTool::On_tm_ImportBlk(TUlmarMessage*&, bool& handled) {
  handled = true;
  TOptions* options = GetNOptions();
  if (!options) return;
  ElementPtr<TLayerImportDialog> dialog(New<TLayerImportDialog>());
  dialog->InitialDir = options->DataDirectory;
  dialog->DoIt();
  ElementPtr<TElement> layers(dialog->GetOutput());
  if (!layers) return;
  ElementPtr<TModelScriptCreator> creator(New<TModelScriptCreator>());
  creator->DataDirectory = options->DataDirectory;
  creator->SetInput(layers.get());
  creator->DoIt();
  ElementPtr<TElement> script(creator->GetOutput());
  if (!script) return;
  ElementPtr<TModelByScriptCreator> builder(New<TModelByScriptCreator>());
  builder->SetInput(script.get());
  builder->DoIt();
  if (TElement* model = builder->GetOutput()) {
    model->SetName("DATA");
    World->GetObjectModel()->AddElement(model);
  }
}

void TMainTool::on_tm_SetUpProject(TUlmarMessage*&, bool& handled) {
  handled = true;
  TULMARLHCProject* project = GetProject();
  if (!project || !ProjectDialog) return;
  ProjectDialog(*this, project);
  SaveProject();
}

void TMainTool::on_tm_ProjectManager(TUlmarMessage*&, bool& handled) {
  handled = true;
  TULMARLHCProject* project = GetProject();
  if (ProjectManager) ProjectManager(*this, "Stav projektu:" + (project ? project->GetName() : ""));
}

// A new tool of the class, named after it and added to the tools.
template <class T>
static T* AddedTool(TMainTool& main, const char* name) {
  T* tool = New<T>();
  tool->SetName(name);
  main.AddTool(tool);
  return tool;
}

void TMainTool::On_tm_Explore(TUlmarMessage*& message, bool& handled, bool owners) {
  handled = true;
  auto* explorer = AddedTool<TExplorer>(*this, "TExplorer");
  explorer->SetInput(message->Data.Get());
  if (owners) {
    explorer->ShowOwners = true;
    explorer->Form()->SetCaption("Model vlastníků");
  }
  explorer->DoIt();
}

void TMainTool::On_tm_EditElement(TUlmarMessage*& message, bool& handled) {
  handled = true;
  auto* editor = AddedTool<TObjectPropertyEditor>(*this, "TObjectPropertyEditor");
  editor->SetInput(message->Data.Get());
  editor->DoIt();
}

void TMainTool::On_tm_KEL(TUlmarMessage*& message, bool& handled) {
  handled = true;
  auto* window = AddedTool<TCommandLineTool>(*this, "TCommandLineDlg");
  window->SetInput(message->Data.Get() ? message->Data.Get() : World);
  window->DoIt();
}

void TMainTool::On_tm_SetPalette(TUlmarMessage*&, bool& handled) {
  handled = true;
  NastavBarvicky();
}

void TMainTool::on_tm_Run(TUlmarMessage*& message, bool& handled) {
  auto* text = ElementAs<TUlmarTextMessage>(message);
  if (!text) return;
  handled = true;
  SetScriptSender(message->Sender.Get());
  ExecScript(text->Text);
  SetScriptSender(nullptr);
}

}  // namespace ulmar
