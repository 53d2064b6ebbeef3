#pragma once
// The main tool: the root tool of the running system. It makes the world, reads and writes
// the options, runs the start scripts, loads and saves the project registry, the current
// project and its data, the maps, cadastres and user data, and answers the messages that
// the other tools post without a receiver.
//
// Saves never lose the previous file: each goes through a temporary file flushed to the
// disk, the old file becomes the backup (".UL_") and the new one is renamed into place; a
// save with nothing to write renames nothing, and a failed save says so and leaves the old
// file under its own name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/tools/technology.h"
#include "shell/main/options.h"

namespace ulmar {

class TMemoFormDevice;
class TProgressMonitor;
class TULMARLHCProject;
class TUlmar01Projects;

// The global name of the current edit layer that the graphic editors use.
extern std::string ActualEditLayerName;

class TOldMainTool : public TTechnology {
  ULMAR_CLASS(TOldMainTool, TTechnology)

  bool NoProtocol = false;
  // The program's parameters after its name (the host's command line).
  std::vector<std::string> Parameters;
  // The companion information program that kind 32 starts (a setting).
  std::string AboutProgram;

  // Makes the world (or joins the one there is), becomes its main tool and routes the
  // application's messages and errors to the world.
  void AfterConstruction() override;

  TMemoFormDevice* GetProtocol();          // made on first use
  TProgressMonitor* GetProgressMonitor();  // made on first use, added to the tools

  virtual void ReadParamsFromIni();
  virtual void WriteParamsToIni();
  virtual void ReadParams() {}
  virtual std::string GetIniFileName();
  virtual std::string GetWorkingDirectory();
  virtual TBaseOptions* GetOptions() { return options_.Get(); }
  virtual void SetOptions(TBaseOptions* options) { ReplaceHeld(options_, options); }
  virtual void LoadCursors();
  virtual void LoadplugIns() {}
  virtual void RunStartScripts() {}
  virtual void On_tm_About(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_AddToProtocol(TUlmarMessage*& message, bool& handled);
  void on_tm_Done(TUlmarMessage*& message, bool& handled) override;
  virtual void on_tm_Help(TUlmarMessage*& message, bool& handled);
  virtual void AddWorkTools() {}

  // ReadParams, AddWorkTools, RunStartScripts, LoadplugIns, LoadCursors.
  void DoIt() override;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;

  std::string OptionPropString(const std::string& name);
  bool OptionBooleanProp(const std::string& name);

  // One value of the ini file of GetIniFileName.
  void SetIniString(const std::string& section, const std::string& key, const std::string& value);
  void SetIniBoolean(const std::string& section, const std::string& key, bool value);
  void SetIniInteger(const std::string& section, const std::string& key, int32_t value);
  std::string GetIniString(const std::string& section, const std::string& key,
                           const std::string& fallback);
  bool GetIniBoolean(const std::string& section, const std::string& key, bool fallback);
  int32_t GetIniInteger(const std::string& section, const std::string& key, int32_t fallback);

  static void DescribeProperties(PropertyBuilder<TOldMainTool>& b);

protected:
  TWeakRef<TBaseOptions> options_;
  TWeakRef<TMemoFormDevice> protocol_;
  TWeakRef<TProgressMonitor> monitor_;
};

class TMainTool : public TOldMainTool {
  ULMAR_CLASS(TMainTool, TOldMainTool)

  // Runs a script file (an absolute path); by default a line-script interpreter.
  std::function<void(const std::string& path)> ScriptRunner;
  // The host's events; each is called only when bound.
  std::function<void()> OnNewDATAEvent, OnNewModelEvent, OnRastersChangeEvent, OnMapsCHangeEvent,
      OnVrsChangeEvent;
  std::function<void(bool& toSave)> OnSaveUserdataEvent;
  std::function<void(bool continual)> OnContinualChangeEvent;
  std::function<void(TElement* newObject, TElement* area, TElement* skupina, int32_t& userID,
                     int32_t& color, int32_t& symbol, int32_t& result)>
      OnUserLHCAreaDialog;
  // Fills the projection info model from the host's map before it is saved.
  std::function<void(TElement& info)> OnFillProjectionInfo;
  // The project dialogs, each shown modally (by default the project dialogs of the shell):
  // the new project's descriptor (the caller's) when the dialog ended with OK, else none;
  // the forest project dialog on the current project, OK storing what was entered; the
  // project manager with its caption.
  std::function<TULMARLHCProject*(TMainTool& main, const std::string& projectDirectory)>
      NewProjectDialog;
  std::function<int(TMainTool& main, TULMARLHCProject* project)> ProjectDialog;
  std::function<void(TMainTool& main, const std::string& caption)> ProjectManager;

  bool NoAutoSave = false;
  bool AutoSaveNeeded = false;
  bool DDEScript = false;
  int32_t ActualAction = 0;

  // Also binds the project dialogs of the shell.
  void AfterConstruction() override;
  void InstallProjectDialogs();
  // The project dialogs that host menus reach (the Do... commands): open or delete a
  // project of the registry, join another installation's projects (the result of
  // JoinProjects, -1 when the dialog was left), import into the current project.
  void OpenProjectByDialog();
  // The project file of the registry's project chosen in the open dialog, "" when none.
  std::string ChooseProjectByDialog();
  void DeleteProjectByDialog();
  int32_t JoinProjectsByDialog();
  void ImportByDialog();
  // The import dialog on the current project: OK stores the source path (true).
  bool ChooseImportSourceByDialog();
  // The project intro dialog with the last project: 1 posts tm_NewProject, 2
  // tm_OpenProject, 3 opens the last project; its two check boxes become the options.
  void ShowProjectIntroDialog();

  TOptions* GetNOptions() { return ElementAs<TOptions>(GetOptions()); }
  void SetNOptions(TOptions* options) { SetOptions(options); }
  TULMARLHCProject* GetProject() const { return project_.Get(); }
  void SetProject(TULMARLHCProject* project) { ReplaceHeld(project_, project); }
  TElement* GetScriptSender() const { return script_sender_.Get(); }
  void SetScriptSender(TElement* sender) { script_sender_ = sender; }
  bool GetContinual() const { return continual_; }
  void SetContinual(bool value);
  bool GetProjectChanged() const;
  void SetProjectChanged(bool value);
  void SetNoAutoSave(bool value);
  void SetActualAction(int32_t value) { ActualAction = value > 4 ? 4 : value; }

  std::string GetIniFileName() override;
  std::string GetWorkingDirectory() override;
  void ReadIniFile() { ReadParamsFromIni(); }
  std::string GetScriptDirectory();
  // Nothing for ""; else the file made absolute against the root directory runs, and the
  // application's messages are processed.
  void ExecScript(const std::string& fileName);
  // A line-script interpreter runs the file (an absolute path) from its directory.
  static void RunScriptFile(const std::string& path);
  // The file of the script directory, made absolute, runs when it exists; else the box
  // "Nelze nalézt soubor " + the path.
  void RunFixedScript(const std::string& name);
  virtual void ExecuteMacro() {}

  // Start-up.
  void DoIt() override;
  void RunStartScripts() override;

  // The data lifecycle.
  void LoadProjects();
  void SaveProjects();
  void LoadMaps();
  void SaveMaps();
  void LoadRasters();
  void LoadKatastrs();
  void LoadUserLayers();
  void LoadProjectFromFile(const std::string& fileName);
  void LoadProjectData();
  void SaveProjectData();
  void SaveProject();
  void CheckProjectForSave();
  // Before another project opens or the system ends: changed data saved or asked about, and
  // the project's view kept beside it.
  void LeaveProject();
  void CheckUserDataForSave();
  void LoadUserData(const std::string& fileName);
  void SaveUserData(const std::string& fileName);
  std::string GetUserDataFileName();
  TULMARLHCProject* CreateProjectByPath(const std::string& path);
  std::string FindProjectName();
  void DeleteProject(const std::string& name);
  // 0 all joined; 2 a data file was missing or could not be copied; 3 an entry whose name
  // could stand for another path was refused; 4 no registry here or there; 5 no directory.
  int32_t JoinProjects(const std::string& path);
  void CreateNewDATA();
  void CreateNewModel();
  void ImportData();
  void NewKatastr(const std::string& path, int32_t id);
  void LoadKatastr(int32_t id);
  void LoadKatastrData(const std::string& fileName);
  void SaveKatastrData(const std::string& fileName);
  std::string GetKatastrFileName(int32_t id);
  void LoadProjectionInfo();
  void SaveProjectionInfo();
  void CheckModelVersion();
  void SetEditorData();
  void CreateContinualProjects();
  void SaveProjectAsContinual();
  void PrintMap();
  void OpenLastProject();
  void ProcessUserLHCAreaDialog(TElement* newObject, TElement* area, TElement* skupina,
                                int32_t& userID, int32_t& color, int32_t& symbol, int32_t& result);
  // The fixed-script operations.
  void SaveRasters() { RunFixedScript("Rasters_Save.KEL"); }
  void CHeckProjectRasters() { RunFixedScript("Rasters_Project_Check.KEL"); }
  void SaveProjectRasters() { RunFixedScript("Rasters_Project_Save.KEL"); }
  void SetupProjectRasters() { RunFixedScript("Rasters_Project_Dialog.KEL"); }
  void SaveKatastrs() { RunFixedScript("Katastrs_Save.KEL"); }
  void CheckProjectVRS() { RunFixedScript("VRS_Project_Check.KEL"); }
  void SaveProjectVRS() { RunFixedScript("VRS_Project_Save.KEL"); }
  void SetupProjectVRS() { RunFixedScript("VRS_Project_Dialog.KEL"); }
  void SaveUserLayers() { RunFixedScript("UserLayers_Save.KEL"); }

  // The message handlers.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  void on_tm_QuitTask(TUlmarMessage*& message, bool& handled) override;
  virtual void on_tm_NewProject(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_Import(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_Export(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_ImportBlk(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_SetUpProject(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_ProjectManager(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_Explore(TUlmarMessage*& message, bool& handled, bool owners);
  virtual void On_tm_KEL(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_EditElement(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_SetPalette(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_Run(TUlmarMessage*& message, bool& handled);

  static void DescribeProperties(PropertyBuilder<TMainTool>& b);

private:
  // An entity of the object model by name.
  TElement* ModelElement(const std::string& name);
  void FreeModelElement(const std::string& name);
  // The file loaded with the model loader; none (and no error) when it cannot be read.
  TElement* LoadFile(const std::string& fileName);
  // The file's model added to the object model under the name (its own for ""); a load
  // that fails is written to the protocol.
  void LoadIntoModel(const std::string& fileName, const std::string& name);
  // The three renames of the recovery: the data file and its backup change places through
  // the swap name; false (every rename undone) when one fails.
  bool SwapWithBackup(const std::string& data, const std::string& backup, const std::string& swap);
  // The loaded data become "DATA"; false when the file cannot be loaded.
  bool LoadDataFile(const std::string& fileName);
  // Saves the element durably, the old file kept as ".UL_"; false (with a box) on failure.
  bool SaveWithBackup(TElement* element, const std::string& fileName);
  void Progress(const std::string& text);
  std::string ProjectDirectory();
  std::string StoreFile(const std::string& name);
  // A text message's text, "" for another message.
  static std::string MessageText(TUlmarMessage* message);

  TWeakRef<TULMARLHCProject> project_;
  std::string user_data_file_;  // the file the user data in memory were read from or saved to
  TWeakRef<TElement> script_sender_;
  bool continual_ = false;
};

// Registers the main tool's classes.
void RegisterMainToolClasses();

}  // namespace ulmar
