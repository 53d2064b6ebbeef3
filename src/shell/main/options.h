#pragma once
// The main tool's options: 50 published properties, each one key of the ini section
// "Options" under its own name, read and written in declaration order (after the inherited
// "LastIndex"). No option has a default of its own: a key missing from the file keeps the
// value the options object holds.
#include <cstdint>
#include <string>

#include "model/core/owner_entity.h"

namespace ulmar {

// The system-wide service directory (absolute, no trailing backslash).
extern std::string ServiceDirectoryPath;
// The raster switch that the RASTER option reads and writes.
extern bool RasterSwitch;

class TBaseOptions : public TOwnerEntity {
  ULMAR_CLASS(TBaseOptions, TOwnerEntity)
};

class TOptions : public TBaseOptions {
  ULMAR_CLASS(TOptions, TBaseOptions)

  std::string StartScript, EndScript, ImportScript, ImportXMLScript, ImportSkupinParcelScript,
      ImportParcelScript, SaveContinualScript, CreateContinualProjectsScript,
      AfterLoadKatastrScript, BeforeSaveUserDataScript, AfterLoadUserDataScript, ImportREVScript,
      ImportZAKScript, ImportDETScript, ImportDetLinesScript, ImportSLUScript, ImportSRFScript,
      ImportTEZScript, ExportParScript, ExportSKPScript, ExportZAKScript, ExportDETScript,
      ExportSLUScript, ExportSRFScript, ExportTEZScript, ExportScript, EditorScript,
      EditorDataScript, ExportControlDirectory, DataDirectory, ScriptDirectory, StoreDirectory,
      TemplateDirectory, ProjectDirectory, ProjectFile;
  bool DontViewProjectIntroDialog = false, AutoOpenLastProject = false, EditorOn = false,
       NewEditor = false, AutoSave = false, AutoSaveUserData = false, AllowContinual = false,
       AutoSaveContinual = false, Continual = false, NoQuestions = false;
  int32_t AutoSaveInterval = 0, ActualKatastr = 0;

  const std::string& GetServiceDirectory() const { return service_directory_; }
  // Also the system-wide service directory, made absolute.
  void SetServiceDirectory(const std::string& directory);
  std::string GetPaletteFile() const;
  void SetPaletteFile(const std::string& file);
  bool GetRASTER() const { return RasterSwitch; }
  void SetRASTER(bool on) { RasterSwitch = on; }

  // The index of the first option in the class's property list.
  static int FirstOptionIndex();

  static void DescribeProperties(PropertyBuilder<TOptions>& b);

private:
  std::string service_directory_;
};

}  // namespace ulmar
