// The main tool's data lifecycle: the registry, the project and its data file with backup
// and recovery, maps, cadastres and user data.
#include "domain/forest/forest_units.h"
#include "exchange/stream/model_stream_saver.h"
#include "exchange/stream/stream_tools.h"
#include "model/core/class_registry.h"
#include "model/core/message_kinds.h"
#include "model/text/path_helpers.h"
#include "model/values/value_lists.h"
#include "model/world/data_root.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/file_copy.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"
#include "shell/main/main_tool.h"
#include "shell/projects/project_descriptors.h"

namespace ulmar {

namespace {

// Whether the element's class, or a base of it, has the name (classes of other folders).
bool IsOfClassNamed(const TElement* element, const char* name) {
  // A null element starts with a null class and gives false, so callers can pass the result of
  // ModelElement unchecked.
  for (const ClassInfo* c = element ? element->ClassType() : nullptr; c; c = c->Parent())
    if (c->Name() == name) return true;
  return false;
}

// Needs an existing World; of the functions here, ModelElement is the one that tests for it first.
TObjectModel* Model() { return World->GetObjectModel(); }

}  // namespace

// ---- helpers ----

TElement* TMainTool::ModelElement(const std::string& name) {
  return World ? Model()->FindElementName(name) : nullptr;
}

void TMainTool::FreeModelElement(const std::string& name) {
  // A missing name is no error, so loaders can call this before they add a new element of the same
  // name.
  if (TElement* element = ModelElement(name)) Model()->FreeElement(element);
}

// The loader is freed on return and the output passes to the caller, who must hold it in an
// ElementPtr or add it to the model. Reading errors come out as exceptions, and the result can be
// null.
TElement* TMainTool::LoadFile(const std::string& fileName) {
  ElementPtr<TLoad> loader(New<TLoad>());
  loader->SetFileName(fileName);
  loader->DoIt();
  return loader->GetOutput();
}

void TMainTool::LoadIntoModel(const std::string& fileName, const std::string& name) {
  try {
    if (TElement* loaded = LoadFile(fileName)) {
      // An empty name keeps the one read from the file.
      if (!name.empty()) loaded->SetName(name);
      Model()->AddElement(loaded);
    }
  } catch (const Exception& error) {
    // A failed load is only written to the protocol, so start-up goes on and the element is simply
    // absent from the model.
    PostTextMsg(tm_AddToProtocol, "Project Error: " + error.Message(), this);
  }
}

void TMainTool::Progress(const std::string& text) {
  TUlmarTextMessage::Create(tm_ProgressText, this, nullptr, text)->Post();
}

std::string TMainTool::ProjectDirectory() {
  TOptions* options = GetNOptions();
  std::string directory = options ? options->ProjectDirectory : std::string();
  return CheckBackSlash(directory);
}

std::string TMainTool::StoreFile(const std::string& name) {
  TOptions* options = GetNOptions();
  std::string directory = options ? options->StoreDirectory : std::string();
  return GetAbsolutePath(CheckBackSlash(directory) + name);
}

bool TMainTool::SaveWithBackup(TElement* element, const std::string& fileName) {
  try {
    // For X.ulm the backup name is X.UL_, the same one LoadProjectData looks for when the data
    // file cannot be read.
    SaveModelStream(element, fileName, nullptr, ChangeFileExt(fileName, ".UL_"));
    return true;
  } catch (const Exception& error) {
    // Failure is both shown and returned: SaveProjectData needs the false to keep the project
    // marked as modified.
    Error = 1;
    ShowError("Soubor " + DisplayPath(fileName) +
              " se nepodařilo uložit; předchozí soubor zůstal beze změny.\n" + error.Message());
    return false;
  }
}

// ---- start-up loads ----

void TMainTool::LoadProjects() {
  // The old registry goes first, so the model does not end up with two elements of that name.
  // Without a file the script is run instead.
  FreeModelElement("PROJECTS");
  const std::string file = StoreFile("PROJECTS.ulm");
  if (!FileExists(file)) {
    RunFixedScript("Projects.KEL");
    return;
  }
  LoadIntoModel(file, "PROJECTS");
}

void TMainTool::SaveProjects() {
  if (TElement* projects = ModelElement("PROJECTS")) {
    try {
      SaveModelStream(projects, StoreFile("PROJECTS.ulm"));
    } catch (const Exception& error) {
      Error = 1;
      ShowError(error.Message());
    }
  }
}

void TMainTool::LoadMaps() {
  FreeModelElement("MAPS");
  const std::string file = StoreFile("Maps.ulm");
  if (FileExists(file)) {
    LoadIntoModel(file, "MAPS");
  } else {
    RunFixedScript("Maps.KEL");
  }
  TElement* maps = ModelElement("MAPS");
  // Runs after both ways of getting the maps. If neither produced any, the class test on null is
  // false and nothing happens.
  if (IsOfClassNamed(maps, "TThematicMaps")) maps->SetPropertyBooleanByName("Reset", true);
}

void TMainTool::SaveMaps() {
  TElement* maps = ModelElement("MAPS");
  if (!IsOfClassNamed(maps, "TThematicMaps")) {
    PostTextMsg(tm_AddToProtocol, "Project Error: Maps not found", this);
    return;
  }
  // The maps are written without their links to the layers. Reset at the end restores the links
  // and is reached after a failed save too, since the exception is caught.
  maps->SetPropertyBooleanByName("ClearIt", true);
  try {
    SaveModelStream(maps, StoreFile("Maps.ulm"));
  } catch (const Exception& error) {
    Error = 1;
    ShowError(error.Message());
  }
  maps->SetPropertyBooleanByName("Reset", true);
}

void TMainTool::LoadRasters() {
  // Unlike projects and maps, these three are kept when already in the model; the script runs only
  // when the name is missing.
  if (!ModelElement("RASTERS")) RunFixedScript("Rasters_Load.KEL");
}
void TMainTool::LoadKatastrs() {
  if (!ModelElement("KATASTRS")) RunFixedScript("Katastrs_Load.KEL");
}
void TMainTool::LoadUserLayers() {
  if (!ModelElement("USERLAYERS")) RunFixedScript("UserLayers_Load.KEL");
}

// ---- the project ----

void TMainTool::LoadProjectFromFile(const std::string& fileName) {
  TOptions* options = GetNOptions();
  // The file that is already open is not loaded again. With no project open the same name does go
  // through, which OpenLastProject depends on.
  if (!options || (fileName == options->ProjectFile && GetProject())) return;
  StartProgress("Otevírání projektu: " + fileName, 0, 100);
  Progress("Čtení projektového souboru ...");
  const std::string path = GetAbsolutePath(fileName);
  // Owns the new project until SetProject takes it, so each early return frees it and leaves the
  // current project open.
  ElementPtr<TElement> loaded;
  try {
    loaded.reset(LoadFile(path));
  } catch (const Exception& error) {
    EndProgress();
    Error = 1;
    ShowError(error.Message());
    return;
  }
  auto* project = ElementAs<TULMARLHCProject>(loaded.get());
  if (!project) {
    EndProgress();
    Error = 1;
    ShowError("Soubor " + DisplayPath(path) + " neobsahuje projekt.");
    return;
  }
  Progress("Kontrola uložení původního projektu ...");
  // Must come before the options get the new file name: the old project and its view are saved
  // under the name still held there. It also comes only after the new file has proved to be a
  // project.
  LeaveProject();
  // Ownership moves to the tool here; the plain pointer taken above stays valid for the lines
  // below.
  SetProject(static_cast<TULMARLHCProject*>(loaded.release()));
  options->ProjectFile = fileName;
  CreateNewDATA();
  // The directory follows the place the file was opened from, not the one stored in it, so a moved
  // project looks for its data beside itself.
  project->DataDirectory = ExtractFilePath(path);
  bool import = false;
  if (!project->GetDataFileExists())
    import =
        User().MessageBox("Projekt neobsahuje dosud žádná data, přejete si je nyní naimportovat ?",
                          MessageKind::Confirmation, MessageButtons::YesNo,
                          "Projekt: " + project->GetName()) == DialogAnswer::Yes;
  else
    LoadProjectData();
  // The data must be in place by now: the name of the user data file is built from the number of
  // the forest unit found in them.
  CheckModelVersion();
  LoadProjects();
  LoadUserData("");
  CHeckProjectRasters();
  CheckProjectVRS();
  SetEditorData();
  LoadProjectionInfo();
  EndProgress();
  // The import is posted, not called, so it starts only after the project is fully open and the
  // progress display closed.
  if (import) PostMsg(tm_Import, this, nullptr, false);
}

bool TMainTool::LoadDataFile(const std::string& fileName) {
  TElement* loaded = nullptr;
  try {
    // The new data are read completely before anything in the model is touched, so a failed read
    // leaves the old DATA and the maps as they were. The caller reports the failure.
    loaded = LoadFile(fileName);
  } catch (const Exception&) {
    return false;
  }
  if (!loaded) return false;
  // The thematic maps let go of the old data's layers and link those of the new data.
  TElement* maps = ModelElement("MAPS");
  if (!IsOfClassNamed(maps, "TThematicMaps")) maps = nullptr;
  if (maps) maps->SetPropertyBooleanByName("ClearIt", true);
  FreeModelElement("DATA");
  loaded->SetName("DATA");
  Model()->AddElement(loaded);
  if (maps) maps->SetPropertyBooleanByName("Reset", true);
  return true;
}

bool TMainTool::SwapWithBackup(const std::string& data, const std::string& backup,
                               const std::string& swap) {
  // Three renames exchange the two files: with A as data and B as backup, A goes to the swap name,
  // B becomes the data and A the backup. A second call therefore restores the first state.
  if (!RenameFile(data, swap)) return false;
  if (!RenameFile(backup, data)) {
    // Undoes the first rename.
    RenameFile(swap, data);
    return false;
  }
  if (!RenameFile(swap, backup)) {
    // Undoes both renames in reverse order, so each file returns to its own name.
    RenameFile(data, backup);
    RenameFile(swap, data);
    return false;
  }
  return true;
}

void TMainTool::LoadProjectData() {
  TULMARLHCProject* project = GetProject();
  if (!project) return;
  const std::string data = project->GetDataFileName();
  Progress("Čtení datového souboru ...");
  if (LoadDataFile(data)) return;
  // Both No and Cancel leave the files untouched, and no project data are loaded.
  if (Ask("Při načítání dat Projektu došlo k Chybě, přejete si obnovu ze záložní souboru?(ANO) "
          "Osobně bych doporučoval ukončit aplikaci a zkusit načtení znovu (NE,STORNO)",
          MessageButtons::YesNoCancel) != DialogAnswer::Yes)
    return;
  // For X.ulm the backup is X.UL_ and the swap name X.UL1.
  const std::string backup = ChangeFileExt(data, ".UL_");
  const std::string swap = ChangeFileExt(data, ".UL1");
  if (!FileExists(backup)) {
    ShowMessage("Je to smutné, ale záložní soubor neexistuje! Bůh žehnej GISu.");
    return;
  }
  // A swap file left by an interrupted recovery may be the last copy of the data: it is
  // kept under a name of its own.
  if (FileExists(swap)) {
    std::string kept;
    // Tries X.UL1.1, X.UL1.2 and so on until a name is free; the test for an empty name makes the
    // first round run.
    for (int n = 1; kept.empty() || FileExists(kept); ++n) kept = swap + "." + std::to_string(n);
    if (!RenameFile(swap, kept)) {
      Error = 1;
      ShowError("Soubor " + DisplayPath(swap) + " nelze odsunout; obnova ze zálohy neproběhla.");
      return;
    }
  }
  if (!SwapWithBackup(data, backup, swap)) {
    Error = 1;
    ShowError("Datový soubor a jeho zálohu nelze zaměnit; oba zůstaly beze změny.");
    return;
  }
  Progress("Čtení záložního datového souboru ...");
  // On success the backup is now the data file, and the file that failed is kept under the backup
  // name.
  if (LoadDataFile(data)) return;
  // The answer is not used: the files are put back whatever is chosen.
  Ask("I při načítání dat Projektu ze zálohy došlo k Chybě, soubory budou vráceny do původního "
      "stavu bez ohledu na Vaši odpověď. Obraťte se s důvěrou na autory programu, naděje umírá "
      "poslední.",
      MessageButtons::YesNo);
  // The same exchange once more, which reverses the first one.
  if (!SwapWithBackup(data, backup, swap)) {
    Error = 1;
    ShowError("Soubory nelze vrátit do původního stavu: data leží v " + DisplayPath(backup) +
              ", záloha v " + DisplayPath(data) + ".");
  }
}

void TMainTool::SaveProjectData() {
  TULMARLHCProject* project = GetProject();
  TElement* data = ModelElement("DATA");
  // Nothing to write: the file and its backup stay as they are.
  if (!project || !data) return;
  // When the save fails, the modified mark stays set, so the next check offers the save again.
  if (!SaveWithBackup(data, project->GetDataFileName())) return;
  project->SetModified(false);
  SaveProject();
  SaveProjectionInfo();
}

void TMainTool::SaveProject() {
  TULMARLHCProject* project = GetProject();
  TOptions* options = GetNOptions();
  // Without a file name there is nowhere to write, so the call does nothing.
  if (!project || !options || options->ProjectFile.empty()) return;
  try {
    SaveChangedModelStream(project, GetAbsolutePath(options->ProjectFile));
  } catch (const Exception& error) {
    Error = 1;
    ShowError(error.Message());
  }
}

// Modified data are saved or asked about, the user data as well as "DATA".
void TMainTool::CheckProjectForSave() {
  TULMARLHCProject* project = GetProject();
  if (!project || !project->GetModified()) return;
  // The user data come first: this check looks at the modified mark, which SaveProjectData clears.
  // It also stands before the DATA test, so user data are dealt with even when DATA is missing.
  CheckUserDataForSave();
  if (!ModelElement("DATA")) return;
  TOptions* options = GetNOptions();
  // AutoSave or NoQuestions saves without asking; with neither, or without options, the user
  // decides.
  const bool save = (options && (options->AutoSave || options->NoQuestions)) ||
                    Confirm("Data projektu " + project->GetName() + " byla změněna. Uložit je ?");
  if (save) SaveProjectData();
}

void TMainTool::LeaveProject() {
  CheckProjectForSave();
  // The view is saved even when the user refused to save the data.
  if (GetProject()) SaveProjectionInfo();
}

void TMainTool::CheckUserDataForSave() {
  TULMARLHCProject* project = GetProject();
  if (!project || !project->GetModified()) return;
  // Saving is the default. Only when AutoSaveUserData is off and the host has set a handler can
  // that handler turn it down.
  bool toSave = true;
  TOptions* options = GetNOptions();
  if (options && !options->AutoSaveUserData && OnSaveUserdataEvent) OnSaveUserdataEvent(toSave);
  if (toSave) SaveUserData("");
}

void TMainTool::SaveUserData(const std::string& fileName) {
  // An empty argument means the file of the current forest unit; that name is empty when there is
  // no unit, and nothing is saved.
  const std::string name = fileName.empty() ? GetUserDataFileName() : GetAbsolutePath(fileName);
  if (name.empty()) return;
  // The script runs before USERDATA is looked up, so what it changes or creates is saved too.
  if (TOptions* options = GetNOptions()) ExecScript(options->BeforeSaveUserDataScript);
  // The user data stay in memory: the unit is still open.
  if (TElement* userData = ModelElement("USERDATA"))
    if (SaveWithBackup(userData, name)) user_data_file_ = name;
}

void TMainTool::LoadUserData(const std::string& fileName) {
  const std::string name = fileName.empty() ? GetUserDataFileName() : GetAbsolutePath(fileName);
  if (name.empty()) return;
  if (!FileExists(name)) {
    // The user data of another forest unit go, so that they are not saved as this one's.
    if (!user_data_file_.empty() && !AnsiSameText(user_data_file_, name)) {
      FreeModelElement("USERDATA");
      user_data_file_.clear();
    }
    return;
  }
  // Read before the old element is freed: after a failed read the previous USERDATA and the
  // remembered file name stay.
  TElement* loaded = nullptr;
  try {
    loaded = LoadFile(name);
  } catch (const Exception&) {
  }
  if (!loaded) {
    ShowMessage("Při načítání uživatelských dat došlo k Chybě");
    return;
  }
  FreeModelElement("USERDATA");
  loaded->SetName("USERDATA");
  Model()->AddElement(loaded);
  // Remembered so that a later call can tell whether the user data in memory belong to another
  // file.
  user_data_file_ = name;
  if (TOptions* options = GetNOptions()) ExecScript(options->AfterLoadUserDataScript);
}

std::string TMainTool::GetUserDataFileName() {
  Tgis_LHC* lhc = DataForestUnit();
  if (!lhc) return std::string();
  // Unit number 512 gives USERDATA_512.ulm in the project directory.
  return GetAbsolutePath(ProjectDirectory() + "USERDATA_" + std::to_string(lhc->Cislo) + ".ulm");
}

TULMARLHCProject* TMainTool::CreateProjectByPath(const std::string& path) {
  std::string kind;
  // The path decides the kind: an existing .xml file, in upper or lower case, is XML. Anything
  // else is taken as a directory, ULM3 if it contains ULM000 and BLK if not.
  if (SameText(ExtractFileExt(path), ".XML")) {
    if (!FileExists(path)) return nullptr;
    kind = "XML";
  } else {
    kind = DirectoryExists(CheckBackSlash(path) + "ULM000") ? "ULM3" : "BLK";
  }
  // The new project is neither added to the model nor set as current; that is left to the caller.
  auto* project = New<TULMARLHCProject>();
  project->SetName(FindProjectName());
  project->Author = "ULMAR01";
  project->Comment = kind;
  project->ExternalDataDirectory = path;
  if (TOptions* options = GetNOptions()) project->DataDirectory = options->ProjectDirectory;
  return project;
}

// Returns LHP if free, else the first free one of LHP1, LHP2 and so on. Only .JPV files count as
// taken and nothing is reserved, so the descriptor must be written before the next call, or the
// same name comes back.
std::string TMainTool::FindProjectName() {
  const std::string directory = ProjectDirectory();
  auto taken = [&](const std::string& name) {
    return FileExists(GetAbsolutePath(directory + name + ".JPV"));
  };
  if (!taken("LHP")) return "LHP";
  for (int n = 1;; ++n)
    if (!taken("LHP" + std::to_string(n))) return "LHP" + std::to_string(n);
}

void TMainTool::DeleteProject(const std::string& name) {
  // A registry entry names files of the project directory only.
  if (!IsPlainProjectName(name)) return;
  // Descriptor, data and backup; those that do not exist are skipped.
  for (const char* extension : {".jpv", ".ulm", ".ul_"}) {
    const std::string file = GetAbsolutePath(ProjectDirectory() + name + extension);
    if (FileExists(file)) DeleteFile(file);
  }
}

// Each project is copied and the copy verified before anything is deleted: a failed copy
// leaves both registries' files as they were.
int32_t TMainTool::JoinProjects(const std::string& path) {
  // Results: 5 no such directory, 4 no usable registry on either side, 3 an entry with an improper
  // name, 2 a project that could not be read or copied, 0 otherwise. A 3 replaces a 2, but a 2
  // does not replace a 3.
  if (!DirectoryExists(path)) return 5;
  auto* current = ProjectRegistry();
  const std::string source = CheckBackSlash(path);
  if (!current || !FileExists(source + "PROJECTS.ulm")) return 4;
  ElementPtr<TElement> loaded;
  try {
    loaded.reset(LoadFile(source + "PROJECTS.ulm"));
  } catch (const Exception&) {
    return 4;
  }
  auto* foreign = ElementAs<TUlmar01Projects>(loaded.get());
  if (!foreign) return 4;
  int32_t result = 0;
  TUlmar01LHCEntity* entries = foreign->GetLHCs();
  for (int i = entries->GetLastIndex(); i >= 0; --i) {
    auto* entry = ElementAs<TUlmar01LHCInfo>(entries->Get(i));
    if (!entry) continue;
    const std::string name = entry->ProjectName;
    if (!IsPlainProjectName(name)) {
      result = 3;
      continue;
    }
    const std::string descriptorFile = GetAbsolutePath(source + name + ".jpv");
    // An entry without its descriptor file is passed over and does not change the result, while a
    // missing data file below counts as 2.
    if (!FileExists(descriptorFile)) continue;
    const std::string dataFile = GetAbsolutePath(source + name + ".ulm");
    if (!FileExists(dataFile)) {
      result = result == 0 ? 2 : result;
      continue;
    }
    ElementPtr<TElement> descriptor;
    // A read error leaves the pointer empty, so it takes the same path as a file that holds
    // something other than a project.
    try {
      descriptor.reset(LoadFile(descriptorFile));
    } catch (const Exception&) {
    }
    auto* project = ElementAs<TULMARLHCProject>(descriptor.get());
    if (!project) {
      result = result == 0 ? 2 : result;
      continue;
    }
    // Always a new free name, so the files of the project being replaced are not overwritten while
    // the copy can still fail.
    const std::string newName = FindProjectName();
    const std::string newDescriptor = GetAbsolutePath(ProjectDirectory() + newName + ".JPV");
    const std::string newData = GetAbsolutePath(ProjectDirectory() + newName + ".ulm");
    // Changes only the project in memory; the source descriptor keeps its old name in case the
    // copy fails.
    project->SetName(newName);
    if (TOptions* options = GetNOptions()) project->DataDirectory = options->ProjectDirectory;
    bool copied = CopyFileVerified(dataFile, newData);
    if (copied) {
      try {
        SaveModelStream(project, newDescriptor);
      } catch (const Exception&) {
        copied = false;
      }
    }
    if (!copied) {
      // Removes whatever part of the copy was made. The source and the existing project are still
      // complete.
      DeleteFile(newData);
      DeleteFile(newDescriptor);
      result = result == 0 ? 2 : result;
      continue;
    }
    // The copy is in place: only now the project it replaces and the source go.
    if (TUlmar01LHCInfo* old = current->GetLHCInfo(entry->GetLHCNumber())) {
      // An old entry may carry the very name just given out, if its descriptor file was missing.
      // Deleting by that name would then remove the fresh copy.
      if (old->ProjectName != newName) DeleteProject(old->ProjectName);
      current->GetLHCs()->FreeElement(old);
    }
    DeleteFile(descriptorFile);
    DeleteFile(dataFile);
    // Made only after the old entry with the same number is gone, so the number does not get two
    // entries.
    TUlmar01LHCInfo* joined = current->NewLHCInfo();
    joined->SetLHCNumber(entry->GetLHCNumber());
    joined->Continual = entry->Continual;
    joined->SourceTyp = entry->SourceTyp;
    joined->SourcePath = entry->SourcePath;
    joined->ProjectName = newName;
  }
  // Written once for all entries, so those already joined are recorded even if others failed.
  SaveProjects();
  return result;
}

void TMainTool::CreateNewDATA() {
  Progress("Rušení stávajících dat...");
  if (TEntity* data = DataEntity()) data->FreeAll();
  if (TElement* maps = ModelElement("MAPS")) maps->SetPropertyBooleanByName("ClearIt", true);
  Progress("Vytváření struktury nových dat ...");
  // The script builds the new structure inside the model; the host is told only once it stands.
  RunFixedScript("DATA.Kel");
  Progress("Struktura nových dat zdárně vytvořena");
  if (OnNewDATAEvent) OnNewDATAEvent();
}

void TMainTool::CreateNewModel() {
  Progress("Rušení stávajícího modelu...");
  // The old model goes first, and the script has to supply a new one before LoadMaps, which
  // already works on it.
  World->SetObjectModel(nullptr);
  Progress("Vytváření struktury nového  modelu...");
  RunFixedScript("Model.Kel");
  LoadMaps();
  LoadProjects();
  LoadRasters();
  LoadKatastrs();
  LoadUserLayers();
  Progress("Struktura nového modelu zdárně vytvořena");
  if (OnNewModelEvent) OnNewModelEvent();
}

void TMainTool::ImportData() {
  Progress("Probíhá import externích dat ...");
  if (TOptions* options = GetNOptions()) ExecScript(options->ImportScript);
  if (TULMARLHCProject* project = GetProject()) {
    // The import counts as a change, so the save check on leaving the project will offer to save
    // it.
    project->SetModified(true);
    project->LastChangesExported = true;
  }
}

// ---- cadastre ----

std::string TMainTool::GetKatastrFileName(int32_t id) {
  return GetAbsolutePath(ProjectDirectory() + "KATASTR_" + std::to_string(id) + ".ulm");
}

void TMainTool::NewKatastr(const std::string& path, int32_t id) {
  // Leaves the continual mode first; if it was on, this also rebuilds DATA.
  SetContinual(false);
  auto* work =
      ElementAs<TEntity>(Model()->FindOrCreateElementName(TOwnerEntity::StaticClass(), "WORK"));
  work->FreeAll();
  // The script takes no arguments here, so path and number are left for it in a list named KIMP
  // inside the emptied WORK.
  auto* request = New<TStringListElement>();
  request->SetName("KIMP");
  request->SetStringByName("Path", path);
  request->SetIntegerByName("aID", id);
  work->AddElement(request);
  TOptions* options = GetNOptions();
  // A negative number only runs the import script; nothing is saved or registered here.
  if (id < 0) {
    RunFixedScript("Katastr_Import.kel");
  } else if (DirectoryExists(path) && options) {
    // Set before the script runs, so the script can find the current number in the options.
    options->ActualKatastr = id;
    ExecScript(options->ImportParcelScript);
    const std::string file = GetKatastrFileName(id);
    // The data are saved before they are registered, and then the registry itself is written.
    SaveKatastrData(file);
    if (auto* projects = ProjectRegistry())
      projects->AddKatastr(path, ExtractFileName(file), options->ProjectDirectory);
    SaveProjects();
    SetEditorData();
  }
}

void TMainTool::LoadKatastr(int32_t id) {
  // This is how the number reaches the script, which is called without arguments.
  if (TOptions* options = GetNOptions()) options->ActualKatastr = id;
  RunFixedScript("Katastr_Load.KEL");
}

void TMainTool::LoadKatastrData(const std::string& fileName) {
  auto* work =
      ElementAs<TEntity>(Model()->FindOrCreateElementName(TOwnerEntity::StaticClass(), "WORK"));
  // WORK is emptied before the reading, so after a failure it stays empty and does not show the
  // previous cadastre.
  work->FreeAll();
  Progress("Čtení datového souboru katastru...");
  TElement* loaded = nullptr;
  try {
    loaded = LoadFile(GetAbsolutePath(fileName));
  } catch (const Exception&) {
  }
  if (!loaded) {
    ShowMessage("Při načítání dat Katastru došlo k Chybě");
    return;
  }
  work->AddElement(loaded);
  // Runs once the loaded data hang in WORK, where the script can reach them.
  if (TOptions* options = GetNOptions()) ExecScript(options->AfterLoadKatastrScript);
  SetEditorData();
}

void TMainTool::SaveKatastrData(const std::string& fileName) {
  // Looks in the model itself first and then inside WORK, where LoadKatastrData puts what it
  // reads. If neither has it, no file is written.
  TElement* katastr = ModelElement("KATASTR");
  if (!katastr)
    if (auto* work = ElementAs<TEntity>(ModelElement("WORK")))
      katastr = work->FindElementName("KATASTR");
  if (katastr) SaveWithBackup(katastr, GetAbsolutePath(fileName));
}

// ---- the rest ----

namespace {
constexpr const char* kProjectionInfoClass = "TProjectionInfoModel";
}  // namespace

// A root without the script gets an empty model, so that the view of its projects is kept
// too.
void TMainTool::LoadProjectionInfo() {
  TOptions* options = GetNOptions();
  // Goes from the end, since freeing an element shifts those after it. This removes the view of
  // the previous project.
  for (int i = Model()->GetLastIndex(); i >= 0; --i)
    if (IsOfClassNamed(Model()->Get(i), kProjectionInfoClass)) Model()->FreeElementIndex(i);
  // Project file X.JPV has its view in X.JPW beside it.
  const std::string file =
      options ? GetAbsolutePath(ChangeFileExt(options->ProjectFile, ".JPW")) : std::string();
  if (!file.empty() && FileExists(file)) {
    // The file lies beside the project and holds only its view: anything else it holds is
    // not taken into the object model.
    ElementPtr<TElement> loaded;
    try {
      loaded.reset(LoadFile(file));
    } catch (const Exception& error) {
      PostTextMsg(tm_AddToProtocol, "Project Error: " + error.Message(), this);
    }
    if (loaded && IsOfClassNamed(loaded.get(), kProjectionInfoClass)) {
      // Ownership passes to the model only here; an element of another class is freed with the
      // pointer.
      Model()->AddElement(loaded.release());
      return;
    }
    if (loaded)
      PostTextMsg(tm_AddToProtocol,
                  "Project Error: " + DisplayPath(file) + " neobsahuje " + kProjectionInfoClass,
                  this);
  }
  // Reached when the file is missing, unreadable or holds something else. The script has priority;
  // without it an empty model is made, provided the class is registered.
  if (FileExists(GetAbsolutePath(GetScriptDirectory() + "ProjectionInfoModel.KEL"))) {
    RunFixedScript("ProjectionInfoModel.KEL");
  } else if (GetUlmarClass(kProjectionInfoClass)) {
    Model()->AddElement(CreateElementByName(kProjectionInfoClass));
  }
}

void TMainTool::SaveProjectionInfo() {
  TOptions* options = GetNOptions();
  if (!options || options->ProjectFile.empty()) return;
  for (int i = 0; i < Model()->ElementsCount(); ++i) {
    TElement* info = Model()->Get(i);
    if (!IsOfClassNamed(info, kProjectionInfoClass)) continue;
    // The host writes its current view into the model just before the save.
    if (OnFillProjectionInfo) OnFillProjectionInfo(*info);
    try {
      SaveChangedModelStream(info, GetAbsolutePath(ChangeFileExt(options->ProjectFile, ".JPW")));
    } catch (const Exception& error) {
      Error = 1;
      ShowError(error.Message());
    }
    // Only the first such model is saved, because there is one file per project.
    return;
  }
}

void TMainTool::CheckModelVersion() {
  const std::string path = GetAbsolutePath(GetScriptDirectory() + "DataCheck.kel");
  // The check is optional: without the script the model is taken as it is.
  if (FileExists(path)) ExecScript(path);
}

void TMainTool::SetEditorData() {
  if (TOptions* options = GetNOptions()) ExecScript(options->EditorDataScript);
}
void TMainTool::CreateContinualProjects() {
  if (TOptions* options = GetNOptions()) ExecScript(options->CreateContinualProjectsScript);
}
void TMainTool::SaveProjectAsContinual() {
  if (TOptions* options = GetNOptions()) ExecScript(options->SaveContinualScript);
}

void TMainTool::PrintMap() {
  // MAPINFO carries the full path of the map file to the script, so it has to be filled before the
  // script starts.
  auto* info = ElementAs<TStringListElement>(
      Model()->FindOrCreateElementName(TStringListElement::StaticClass(), "MAPINFO"));
  if (info) info->SetStringByName("MSD", GetAbsolutePath("MAP.MSD"));
  ExecScript(GetAbsolutePath("MAP.KEL"));
}

void TMainTool::OpenLastProject() {
  if (TOptions* options = GetNOptions()) LoadProjectFromFile(options->ProjectFile);
}

void TMainTool::ProcessUserLHCAreaDialog(TElement* newObject, TElement* area, TElement* skupina,
                                         int32_t& userID, int32_t& color, int32_t& symbol,
                                         int32_t& result) {
  if (OnUserLHCAreaDialog)
    OnUserLHCAreaDialog(newObject, area, skupina, userID, color, symbol, result);
}

void TMainTool::SetContinual(bool value) {
  // Setting the same value again must not rebuild anything, as the steps below throw the current
  // data away.
  if (continual_ == value) return;
  continual_ = value;
  // The dynamic part is taken down before the data change and built again afterwards, so it does
  // not refer to elements that are being freed.
  DestroyDynamicPart();
  if (value) {
    // Has to precede SetProject(nullptr): without a project the check returns at once and the
    // changes would be lost.
    CheckProjectForSave();
    SetProject(nullptr);
    CreateNewDATA();
    CreateContinualProjects();
    SetEditorData();
  } else {
    CreateNewDATA();
    // CONT belongs to the continual mode and goes with it.
    FreeModelElement("CONT");
  }
  CreateDynamicPart();
  CHeckProjectRasters();
  CheckProjectVRS();
  // The host is told last, when data, dynamic part and rasters already match the new mode.
  if (OnContinualChangeEvent) OnContinualChangeEvent(value);
}

bool TMainTool::GetProjectChanged() const {
  // No open project counts as unchanged.
  return GetProject() ? GetProject()->GetModified() : false;
}

void TMainTool::SetProjectChanged(bool value) {
  if (TULMARLHCProject* project = GetProject()) project->SetModified(value);
}

void TMainTool::SetNoAutoSave(bool value) {
  NoAutoSave = value;
  if (!value && AutoSaveNeeded) AutoSaveNeeded = false;  // TimeToAutoSave: no effect
}

}  // namespace ulmar
