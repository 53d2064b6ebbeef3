/*
 * Binds the option fields to published property names, which is how generic property code reads
 * and writes them. Most names lead straight to a field of the object. ServiceDirectory and RASTER
 * also reach process-wide variables, so with several TOptions objects the last write decides what
 * the rest of the program sees.
 */
#include "shell/main/options.h"

#include "model/text/path_helpers.h"
#include "render/colors/color_palette.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TBaseOptions, "options")
ULMAR_DEFINE_CLASS(TOptions, "options")

std::string ServiceDirectoryPath;
bool RasterSwitch = false;

// Keeps the text as given in the object, so reading the option back returns what was set, while
// the global gets the absolute form. Assigning service_directory_ directly would leave
// ServiceDirectoryPath stale.
void TOptions::SetServiceDirectory(const std::string& directory) {
  service_directory_ = directory;
  std::string absolute = GetAbsolutePath(directory);
  ServiceDirectoryPath = RemoveBackSlash(absolute);
}

std::string TOptions::GetPaletteFile() const { return PaletFile; }
void TOptions::SetPaletteFile(const std::string& file) { PaletFile = file; }

// Looks for the inherited "LastIndex" by name and returns the position after it: found at index 3,
// the result is 4. Without such a property the result is 0, the start of the list.
int TOptions::FirstOptionIndex() {
  const auto& properties = StaticClass()->Properties();
  for (size_t i = 0; i < properties.size(); ++i)
    if (properties[i]->Name == "LastIndex") return static_cast<int>(i) + 1;
  return 0;
}

// The order of the calls is the order of the keys in the ini file, and the quoted names are the
// keys. After a renaming, values stored under the old name are no longer found.
void TOptions::DescribeProperties(PropertyBuilder<TOptions>& b) {
  using O = TOptions;
  // The same member pointer serves as getter and setter, so these options are plain storage with
  // no side effect.
  auto text = [&b](const char* name, std::string O::*field) { b.String(name, field, field); };
  text("StartScript", &O::StartScript);
  text("EndScript", &O::EndScript);
  text("ImportScript", &O::ImportScript);
  text("ImportXMLScript", &O::ImportXMLScript);
  text("ImportSkupinParcelScript", &O::ImportSkupinParcelScript);
  text("ImportParcelScript", &O::ImportParcelScript);
  text("SaveContinualScript", &O::SaveContinualScript);
  text("CreateContinualProjectsScript", &O::CreateContinualProjectsScript);
  text("AfterLoadKatastrScript", &O::AfterLoadKatastrScript);
  text("BeforeSaveUserDataScript", &O::BeforeSaveUserDataScript);
  text("AfterLoadUserDataScript", &O::AfterLoadUserDataScript);
  text("ImportREVScript", &O::ImportREVScript);
  text("ImportZAKScript", &O::ImportZAKScript);
  text("ImportDETScript", &O::ImportDETScript);
  text("ImportDetLinesScript", &O::ImportDetLinesScript);
  text("ImportSLUScript", &O::ImportSLUScript);
  text("ImportSRFScript", &O::ImportSRFScript);
  text("ImportTEZScript", &O::ImportTEZScript);
  text("ExportParScript", &O::ExportParScript);
  text("ExportSKPScript", &O::ExportSKPScript);
  text("ExportZAKScript", &O::ExportZAKScript);
  text("ExportDETScript", &O::ExportDETScript);
  text("ExportSLUScript", &O::ExportSLUScript);
  text("ExportSRFScript", &O::ExportSRFScript);
  text("ExportTEZScript", &O::ExportTEZScript);
  text("ExportScript", &O::ExportScript);
  text("EditorScript", &O::EditorScript);
  text("EditorDataScript", &O::EditorDataScript);
  text("ExportControlDirectory", &O::ExportControlDirectory);
  // Goes through the accessors because the setter must also refresh ServiceDirectoryPath.
  b.String("ServiceDirectory", &O::GetServiceDirectory, &O::SetServiceDirectory);
  text("DataDirectory", &O::DataDirectory);
  text("ScriptDirectory", &O::ScriptDirectory);
  text("StoreDirectory", &O::StoreDirectory);
  text("TemplateDirectory", &O::TemplateDirectory);
  text("ProjectDirectory", &O::ProjectDirectory);
  b.String("PaletteFile", &O::GetPaletteFile, &O::SetPaletteFile);
  text("ProjectFile", &O::ProjectFile);
  auto flag = [&b](const char* name, bool O::*field) { b.Boolean(name, field, field); };
  flag("DontViewProjectIntroDialog", &O::DontViewProjectIntroDialog);
  flag("AutoOpenLastProject", &O::AutoOpenLastProject);
  flag("EditorOn", &O::EditorOn);
  flag("NewEditor", &O::NewEditor);
  flag("AutoSave", &O::AutoSave);
  // There is no field behind this one: the accessors work on RasterSwitch, so reading the options
  // switches it for the whole process.
  b.Boolean("RASTER", &O::GetRASTER, &O::SetRASTER);
  flag("AutoSaveUserData", &O::AutoSaveUserData);
  flag("AllowContinual", &O::AllowContinual);
  flag("AutoSaveContinual", &O::AutoSaveContinual);
  flag("Continual", &O::Continual);
  flag("NoQuestions", &O::NoQuestions);
  b.Integer("AutoSaveInterval", &O::AutoSaveInterval, &O::AutoSaveInterval);
  b.Integer("ActualKatastr", &O::ActualKatastr, &O::ActualKatastr);
}

}  // namespace ulmar
