#include "shell/main/main_tool.h"

#include <filesystem>

#include "exchange/table/dataset_element.h"
#include "model/core/message_kinds.h"
#include "model/core/property_text.h"
#include "model/register/system_register.h"
#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "model/values/value_lists.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/process_launch.h"
#include "platform/application/user_service.h"
#include "platform/files/ini_file.h"
#include "platform/files/paths.h"
#include "platform/gui/cursors.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"
#include "script/line/command_line.h"
#include "shell/main/protocol_devices.h"
#include "shell/projects/project_descriptors.h"
#include "shell/projects/project_dialogs.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TOldMainTool, "main_tool")
ULMAR_DEFINE_CLASS(TMainTool, "main_tool")

std::string ActualEditLayerName;

namespace {

constexpr const char* kOptionsSection = "Options";

// The ini file of the main tool as the host sees it.
std::string IniHostPath(TOldMainTool& main) {
  return ToHostPath(main.GetIniFileName()).value_or(std::string());
}

}  // namespace

// ---- TOldMainTool ----

void TOldMainTool::DescribeProperties(PropertyBuilder<TOldMainTool>& b) {
  b.Element<TMemoFormDevice>("Protocol", &TOldMainTool::GetProtocol, nullptr).StoredNever();
  b.Boolean("NoProtocol", &TOldMainTool::NoProtocol, &TOldMainTool::NoProtocol);
}

void TOldMainTool::AfterConstruction() {
  inherited::AfterConstruction();
  TWorld* world = World ? World : CreateWorld();
  world->SetMainTool(this);
  InstallWorldHooks();
}

TMemoFormDevice* TOldMainTool::GetProtocol() {
  if (TMemoFormDevice* device = protocol_.Get()) return device;
  auto* device = New<TMemoFormDevice>();
  device->SetName("Protocol");
  AddTool(device);
  protocol_ = device;
  return device;
}

TProgressMonitor* TOldMainTool::GetProgressMonitor() {
  if (TProgressMonitor* monitor = monitor_.Get()) return monitor;
  auto* monitor = New<TProgressMonitor>();
  monitor->SetName("ProgressMonitor");
  AddTool(monitor);
  monitor_ = monitor;
  return monitor;
}

std::string TOldMainTool::GetIniFileName() {
  for (const std::string& parameter : Parameters)
    if (SameText(ExtractFileExt(parameter), ".INI") && FileExists(parameter)) return parameter;
  return ChangeFileExt(GetWorkingDirectory() + ExtractFileName(Application().ExeName()), ".INI");
}

std::string TOldMainTool::GetWorkingDirectory() {
  std::string directory = RootDirectory.empty() ? ExecPath() : RootDirectory;
  return CheckBackSlash(directory);
}

void TOldMainTool::ReadParamsFromIni() {
  TBaseOptions* options = GetOptions();
  if (!options) return;
  const TIniFile ini(IniHostPath(*this));
  const auto& properties = options->ClassType()->Properties();
  for (size_t i = static_cast<size_t>(TOptions::FirstOptionIndex()); i < properties.size(); ++i) {
    const PropInfo* p = properties[i];
    const std::string value = ini.ReadString(kOptionsSection, p->Name, FillWithData(options, p));
    SetPropByString(options, p, value);
  }
}

void TOldMainTool::WriteParamsToIni() {
  TBaseOptions* options = GetOptions();
  if (!options) return;
  TIniFile ini(IniHostPath(*this));
  const auto& properties = options->ClassType()->Properties();
  for (size_t i = static_cast<size_t>(TOptions::FirstOptionIndex()); i < properties.size(); ++i)
    ini.WriteString(kOptionsSection, properties[i]->Name, FillWithData(options, properties[i]));
}

std::string TOldMainTool::OptionPropString(const std::string& name) {
  TBaseOptions* options = GetOptions();
  return options ? options->GetPropertyStringByName(name) : std::string();
}

bool TOldMainTool::OptionBooleanProp(const std::string& name) {
  const std::string text = OptionPropString(name);
  return !text.empty() && (text[0] == 'T' || text[0] == 't');
}

void TOldMainTool::SetIniString(const std::string& section, const std::string& key,
                                const std::string& value) {
  TIniFile(IniHostPath(*this)).WriteString(section, key, value);
}
void TOldMainTool::SetIniBoolean(const std::string& section, const std::string& key, bool value) {
  TIniFile(IniHostPath(*this)).WriteBool(section, key, value);
}
void TOldMainTool::SetIniInteger(const std::string& section, const std::string& key,
                                 int32_t value) {
  TIniFile(IniHostPath(*this)).WriteInteger(section, key, value);
}
std::string TOldMainTool::GetIniString(const std::string& section, const std::string& key,
                                       const std::string& fallback) {
  return TIniFile(IniHostPath(*this)).ReadString(section, key, fallback);
}
bool TOldMainTool::GetIniBoolean(const std::string& section, const std::string& key,
                                 bool fallback) {
  return TIniFile(IniHostPath(*this)).ReadBool(section, key, fallback);
}
int32_t TOldMainTool::GetIniInteger(const std::string& section, const std::string& key,
                                    int32_t fallback) {
  return TIniFile(IniHostPath(*this)).ReadInteger(section, key, fallback);
}

void TOldMainTool::LoadCursors() {
  TStringListElement* cursors = World ? World->GetSysReg()->GetCursors() : nullptr;
  if (!cursors) return;
  for (int i = 0; i < cursors->ElementsCount(); ++i) {
    const std::string path = GetAbsolutePath(cursors->GetString(i));
    if (FileExists(path))
      SetScreenCursor(static_cast<TCursor>(i + 1), path);
    else
      PostTextMsg(tm_AddToProtocol, "Cursor file: " + path + " not found", this);
  }
}

void TOldMainTool::DoIt() {
  TTechnology::DoIt();
  ReadParams();
  AddWorkTools();
  RunStartScripts();
  LoadplugIns();
  LoadCursors();
}

void TOldMainTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  handled = false;
  inherited::HandleMessage(message, handled);
  if (handled || !message) return;
  const int32_t kind = message->Message;
  if (kind >= tm_StartProgress && kind <= tm_ProgressText) {
    GetProgressMonitor()->HandleMessage(message, handled);
    return;
  }
  switch (kind) {
    case tm_AddToProtocol: on_tm_AddToProtocol(message, handled); break;
    case tm_Done: on_tm_Done(message, handled); break;
    case tm_Help: on_tm_Help(message, handled); break;
    case tm_About: On_tm_About(message, handled); break;
    default: break;
  }
}

void TOldMainTool::on_tm_AddToProtocol(TUlmarMessage*& message, bool& handled) {
  auto* text = ElementAs<TUlmarTextMessage>(message);
  if (!text) return;
  handled = true;
  if (NoProtocol || text->Text.empty()) return;
  GetProtocol()->AddLine(text->Text);
}

void TOldMainTool::on_tm_Done(TUlmarMessage*& message, bool& handled) {
  TElement* sender = message->Sender.Get();
  if (!sender) return;
  if (sender == protocol_.Get()) {
    protocol_ = nullptr;
    handled = true;
  } else if (sender == monitor_.Get()) {
    monitor_ = nullptr;
    handled = true;
  }
}

void TOldMainTool::on_tm_Help(TUlmarMessage*&, bool& handled) { handled = true; }

// The program starts in the executable's directory; this process's own directory stays.
void TOldMainTool::On_tm_About(TUlmarMessage*&, bool& handled) {
  handled = true;
  if (AboutProgram.empty()) return;
  const std::string exe = Application().ExeName();
  const std::optional<std::string> program = ToHostPath(GetAbsolutePath(AboutProgram));
  const std::optional<std::string> directory = ToHostPath(ExtractFilePath(exe));
  std::string error;
  if (!program || !LaunchDetached({*program, ToHostPath(exe).value_or(exe), "1"}, &error,
                                  directory.value_or(std::string())))
    PostTextMsg(tm_AddToProtocol, "Nelze spustit " + AboutProgram + ": " + error, this);
}

// ---- TMainTool: start-up and options ----

void TMainTool::DescribeProperties(PropertyBuilder<TMainTool>& b) {
  using M = TMainTool;
  b.Element<TOptions>("Options", &M::GetNOptions, &M::SetNOptions);
  b.Element<TULMARLHCProject>("Project", &M::GetProject, &M::SetProject).StoredNever();
  b.String("ExecuteScript", nullptr, &M::ExecScript).Command();
  b.Element<TElement>("ScriptSender", &M::GetScriptSender, &M::SetScriptSender).StoredNever();
  b.Boolean("Continual", &M::GetContinual, &M::SetContinual).StoredNever();
  b.Boolean("ProjectChanged", &M::GetProjectChanged, &M::SetProjectChanged).StoredNever();
  b.String(
       "ActualEditLayer", [](M&) { return ActualEditLayerName; },
       [](M&, const std::string& name) { ActualEditLayerName = name; })
      .StoredNever();
  b.Boolean(
       "No_BDE", [](M&) { return NoBDE; }, [](M&, bool flag) { NoBDE = flag; })
      .StoredNever();
  b.Boolean("NoAutoSave", &M::NoAutoSave, &M::SetNoAutoSave).StoredNever();
  b.Integer("Error", &M::Error, &M::Error).StoredNever();
  b.String("NewProjectFromPath", nullptr, [](M& m, const std::string& path) {
     m.PostTextMsg(tm_NewProject, path, &m);
     Application().ProcessMessages();
   }).Command();
  b.String("ProjectFromFile", nullptr, &M::LoadProjectFromFile).Command();
  b.Boolean("DoSaveProjects", nullptr, [](M& m, bool) { m.SaveProjects(); }).Command();
  b.Boolean("DoLoadMaps", nullptr, [](M& m, bool on) { on ? m.LoadMaps() : void(); }).Command();
  b.Boolean("DoSaveMaps", nullptr, [](M& m, bool on) { on ? m.SaveMaps() : void(); }).Command();
  auto change = [&b](const char* name, std::function<void()> M::*event) {
    b.Boolean(name, nullptr, [event](M& m, bool on) {
       if (on && m.*event) (m.*event)();
     }).Command();
  };
  change("RastersChange", &M::OnRastersChangeEvent);
  change("MapsChange", &M::OnMapsCHangeEvent);
  change("VrsChange", &M::OnVrsChangeEvent);
  b.Boolean("TimeToAutoSave", nullptr, [](M&, bool) {}).Command();
  b.Boolean("DoOpenProject", nullptr, [](M& m, bool) { m.OpenProjectByDialog(); }).Command();
  b.Boolean("DoDeleteProject", nullptr, [](M& m, bool) { m.DeleteProjectByDialog(); }).Command();
  b.Boolean("DoJoinProjects", nullptr, [](M& m, bool) { m.JoinProjectsByDialog(); }).Command();
  b.Boolean("DoImportDialog", nullptr, [](M& m, bool) { m.ImportByDialog(); }).Command();
  b.Boolean("DoProjectIntro", nullptr, [](M& m, bool) { m.ShowProjectIntroDialog(); }).Command();
  b.Integer("ActualAction", &M::ActualAction, &M::SetActualAction).StoredNever();
}

void TMainTool::AfterConstruction() {
  inherited::AfterConstruction();
  auto* options = New<TOptions>();
  options->SetName("Options");
  SetOptions(options);
  InstallProjectDialogs();
}

std::string TMainTool::GetIniFileName() { return GetAbsolutePath("Ulmar01.ini"); }

std::string TMainTool::GetWorkingDirectory() { return TOldMainTool::GetWorkingDirectory(); }

std::string TMainTool::GetScriptDirectory() {
  TOptions* options = GetNOptions();
  std::string directory = options ? options->ScriptDirectory : std::string();
  return CheckBackSlash(directory);
}

void TMainTool::ExecScript(const std::string& fileName) {
  if (fileName.empty()) return;
  const std::string path = GetAbsolutePath(fileName);
  if (ScriptRunner)
    ScriptRunner(path);
  else
    RunScriptFile(path);
  Application().ProcessMessages();
}

void TMainTool::RunScriptFile(const std::string& path) {
  ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
  interpreter->SetActualDirectory(ExtractFilePath(path));
  interpreter->SetFileName(ExtractFileName(path));
  interpreter->DoIt();
}

void TMainTool::RunFixedScript(const std::string& name) {
  const std::string path = GetAbsolutePath(GetScriptDirectory() + name);
  if (FileExists(path))
    ExecScript(path);
  else
    ShowMessage("Nelze nalézt soubor " + path);
}

void TMainTool::DoIt() {
  if (TOptions* options = GetNOptions())
    options->DataDirectory = FromHostPath(std::filesystem::current_path().string());
  TOldMainTool::DoIt();
  Application().ProcessMessages();
  PostMsg(tm_Intro, this, nullptr, false);
  LoadProjects();
  LoadRasters();
  LoadKatastrs();
  LoadUserLayers();
}

void TMainTool::RunStartScripts() {
  bool ran = false;
  for (const std::string& parameter : Parameters) {
    if (UpperCase(ExtractFileExt(parameter)) == ".KEL" && FileExists(parameter)) {
      ExecScript(parameter);
      ran = true;
      break;
    }
  }
  TOptions* options = GetNOptions();
  if (!ran && options && !options->StartScript.empty()) ExecScript(options->StartScript);
  RunFixedScript("SysReg.Kel");
  RunFixedScript("Model.Kel");
  LoadMaps();
}

void RegisterMainToolClasses() {
  RegisterUlmarClass(TBaseOptions::StaticClass());
  RegisterUlmarClass(TOptions::StaticClass());
  RegisterToolClass<TMemoFormDevice>();
  RegisterToolClass<TProgressMonitor>();
  RegisterProjectDialogClasses();
  RegisterToolClass<TOldMainTool>();
  RegisterToolClass<TMainTool>();
}

}  // namespace ulmar
