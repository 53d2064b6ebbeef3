/*
 * Keeps the descriptors of forest projects and the registry that links forest unit and cadastral
 * territory numbers to project files. An import ends in AddProject or AddKatastr, which read the
 * numbers from the loaded "DATA" parts, so those must be in place before the call. Infos live as
 * children of per-kind containers that are created on first access, and they are found by a linear
 * search on their number. The DescribeProperties methods expose the fields to the model files,
 * with derived values marked as never stored.
 */
#include "shell/projects/project_descriptors.h"

#include "cartography/rasters/raster_collection.h"
#include "domain/cadastre/cadastral_elements.h"
#include "domain/cadastre/parcel_model.h"
#include "domain/forest/forest_units.h"
#include "model/core/class_registry.h"
#include "model/text/path_helpers.h"
#include "model/world/data_root.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TUlmarProject, "projects")
ULMAR_DEFINE_CLASS(TUlmarProjects, "projects")
ULMAR_DEFINE_CLASS(TULMARLHCProject, "projects")
ULMAR_DEFINE_CLASS(TUlmar01Info, "projects")
ULMAR_DEFINE_CLASS(TUlmar01LHCInfo, "projects")
ULMAR_DEFINE_CLASS(TUlmar01KatastrInfo, "projects")
ULMAR_DEFINE_CLASS(TUlmar01LHCEntity, "projects")
ULMAR_DEFINE_CLASS(TUlmar01KatastrEntity, "projects")
ULMAR_DEFINE_CLASS(TUlmar01Projects, "projects")
ULMAR_DEFINE_CLASS(TUlmar01RasterEntity, "projects")
ULMAR_DEFINE_CLASS(TUlmar01RasterInfo, "projects")
ULMAR_DEFINE_CLASS(TUlmar01LayerInfo, "projects")
ULMAR_DEFINE_CLASS(TUlmar01KRElement, "projects")
ULMAR_DEFINE_CLASS(TUlmar01KatastrRepository, "projects")

namespace {

// Takes the number getter as a member pointer, so one search serves both kinds of info. Children
// of another class are skipped, and of several with the same number the earliest in the list wins,
// which AddProject relies on.
template <class Info>
Info* FirstWithNumber(TEntity& container, int32_t n, int32_t (Info::*number)() const) {
  for (int i = 0; i < container.ElementsCount(); ++i)
    if (auto* info = ElementAs<Info>(container.Get(i)); info && (info->*number)() == n) return info;
  return nullptr;
}

// The lookup goes by class, not by name. A mere read through this function can therefore change
// the owner, by adding the missing child.
template <class T>
T* FirstChildOrNew(TEntity& owner) {
  if (auto* found = ElementAs<T>(owner.FindElementClass(T::StaticClass()))) return found;
  T* made = New<T>();
  owner.AddElement(made);
  return made;
}

}  // namespace

TUlmar01Projects* ProjectRegistry() {
  return ElementAs<TUlmar01Projects>(ObjectModelEntity("PROJECTS"));
}

Tgis_LHC* DataForestUnit() {
  TEntity* forest = DataPart("LHC");
  return forest ? ElementAs<Tgis_LHC>(forest->FindElementClass(Tgis_LHC::StaticClass())) : nullptr;
}

// The test is stricter than a path check: "Les1" passes, while "C:x", "a\b" and also "a..b" are
// refused.
bool IsPlainProjectName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos &&
         name.find("..") == std::string::npos;
}

void TUlmarProject::DescribeProperties(PropertyBuilder<TUlmarProject>& b) {
  b.String("Author", &TUlmarProject::Author, &TUlmarProject::Author);
  b.String("Comment", &TUlmarProject::Comment, &TUlmarProject::Comment);
}

// DET.BLK has to be a directory; a plain file of that name does not count.
bool TULMARLHCProject::GetExternalDataExists() const {
  return DirectoryExists(ExternalDataDirectory + "\\DET.BLK");
}

// The path follows the object's name: with DataDirectory "Data" and the name "Les" it is
// "Data\Les.ulm" before it is made absolute, and renaming the object points it at another file.
std::string TULMARLHCProject::GetDataFileName() const {
  return GetAbsolutePath(CheckBackSlash(DataDirectory) + GetName() + ".ulm");
}

bool TULMARLHCProject::GetDataFileExists() const { return FileExists(GetDataFileName()); }

// Even SetModified(false) clears LastChangesExported, so code that records an export must set that
// flag after this call, not before.
void TULMARLHCProject::SetModified(bool value) {
  modified_ = value;
  LastChangesExported = false;
}

// The computed properties have no setter and are never stored, so a model file cannot carry a
// stale answer. Modified is not stored either, which also keeps its setter from clearing a
// LastChangesExported value read from the file.
void TULMARLHCProject::DescribeProperties(PropertyBuilder<TULMARLHCProject>& b) {
  using P = TULMARLHCProject;
  b.String("ExternalParcelDirectory", &P::ExternalParcelDirectory, &P::ExternalParcelDirectory);
  b.String("ExternalDataDirectory", &P::ExternalDataDirectory, &P::ExternalDataDirectory);
  b.String("ExportParcelDirectory", &P::ExportParcelDirectory, &P::ExportParcelDirectory);
  b.String("ExportDataDirectory", &P::ExportDataDirectory, &P::ExportDataDirectory);
  b.Boolean("ExternalDataExists", &P::GetExternalDataExists, nullptr).StoredNever();
  b.String("DataDirectory", &P::DataDirectory, &P::DataDirectory);
  b.String("SymbolsDirectory", &P::SymbolsDirectory, &P::SymbolsDirectory);
  b.String("DataFileName", &P::GetDataFileName, nullptr).StoredNever();
  b.Boolean("DataFileExists", &P::GetDataFileExists, nullptr).StoredNever();
  b.Boolean("Modified", &P::GetModified, &P::SetModified).StoredNever();
  b.Boolean("LastChangesExported", &P::LastChangesExported, &P::LastChangesExported);
}

void TUlmar01Info::DescribeProperties(PropertyBuilder<TUlmar01Info>& b) {
  b.String("SourceTyp", &TUlmar01Info::SourceTyp, &TUlmar01Info::SourceTyp);
  b.String("SourcePath", &TUlmar01Info::SourcePath, &TUlmar01Info::SourcePath);
  b.String("ProjectName", &TUlmar01Info::ProjectName, &TUlmar01Info::ProjectName);
}

// Number and name are kept in step: 42 also names the info "42". Assigning the name alone would
// break that pairing without affecting the search, which compares numbers.
void TUlmar01LHCInfo::SetLHCNumber(int32_t n) {
  number_ = n;
  SetName(std::to_string(n));
}

void TUlmar01LHCInfo::DescribeProperties(PropertyBuilder<TUlmar01LHCInfo>& b) {
  b.Integer("LHCNumber", &TUlmar01LHCInfo::GetLHCNumber, &TUlmar01LHCInfo::SetLHCNumber);
  b.Boolean("Continual", &TUlmar01LHCInfo::Continual, &TUlmar01LHCInfo::Continual);
}

void TUlmar01KatastrInfo::SetKatastrNumber(int32_t n) {
  number_ = n;
  SetName(std::to_string(n));
}

void TUlmar01KatastrInfo::DescribeProperties(PropertyBuilder<TUlmar01KatastrInfo>& b) {
  b.Integer("KatastrNumber", &TUlmar01KatastrInfo::GetKatastrNumber,
            &TUlmar01KatastrInfo::SetKatastrNumber);
}

// The info joins the list with number 0 and no project data; until the caller sets its number, a
// search for 0 can find it.
TUlmar01LHCInfo* TUlmar01LHCEntity::NewLHCInfo() {
  auto* info = New<TUlmar01LHCInfo>();
  AddElement(info);
  return info;
}

TUlmar01LHCInfo* TUlmar01LHCEntity::GetLHCInfo(int32_t n) {
  return FirstWithNumber(*this, n, &TUlmar01LHCInfo::GetLHCNumber);
}

TUlmar01KatastrInfo* TUlmar01KatastrEntity::NewKatastrInfo() {
  auto* info = New<TUlmar01KatastrInfo>();
  AddElement(info);
  return info;
}

TUlmar01KatastrInfo* TUlmar01KatastrEntity::GetKatastrInfo(int32_t n) {
  return FirstWithNumber(*this, n, &TUlmar01KatastrInfo::GetKatastrNumber);
}

TUlmar01LHCEntity* TUlmar01Projects::GetLHCs() { return FirstChildOrNew<TUlmar01LHCEntity>(*this); }

TUlmar01KatastrEntity* TUlmar01Projects::GetKatastrs() {
  return FirstChildOrNew<TUlmar01KatastrEntity>(*this);
}

// The new info is appended before the search, so a match other than itself is an older entry. With
// units 12 and 15 registered, importing 15 makes the list 12, 15, 15; the search stops at the
// older 15, whose name is handed back before it is freed. Without a forest unit the number stays
// 0, and an older entry numbered 0 is the one replaced. An empty oldName leaves the caller no
// project to delete.
void TUlmar01Projects::AddProject(TULMARLHCProject* project, std::string& oldName) {
  oldName.clear();
  TUlmar01LHCEntity* lhcs = GetLHCs();
  TUlmar01LHCInfo* info = lhcs->NewLHCInfo();
  if (Tgis_LHC* lhc = DataForestUnit()) info->SetLHCNumber(lhc->Cislo);
  if (project) {
    info->SourceTyp = project->Comment;
    info->SourcePath = project->ExternalDataDirectory;
    info->ProjectName = project->GetName();
  }
  TUlmar01LHCInfo* first = lhcs->GetLHCInfo(info->GetLHCNumber());
  if (first && first != info) {
    oldName = first->ProjectName;
    lhcs->FreeElement(first);
  }
}

// Unlike AddProject, this updates an existing info in place, so a repeated import adds no second
// entry for a territory. All territories of one import share the same source path and file name.
void TUlmar01Projects::AddKatastr(const std::string& sourcePath, const std::string& fileName,
                                  const std::string& directory) {
  // Without the parcel part the registry stays as it was.
  TEntity* parcels = DataPart("PARCELY");
  if (!parcels) return;
  for (int i = 0; i < parcels->ElementsCount(); ++i) {
    auto* territory = ElementAs<Tgis_Katastr>(parcels->Get(i));
    if (!territory) continue;
    const int32_t number = territory->GetCislo();
    TUlmar01KatastrInfo* info = GetKatastrInfo(number);
    // Case is ignored in the comparison: where file names ignore case, a name differing only in
    // case is the same file, and deleting it would remove the new data.
    if (info && !AnsiSameText(info->ProjectName, fileName)) {
      // A registry entry names a file only within its directory.
      if (IsPlainProjectName(info->ProjectName)) {
        const std::string old = GetAbsolutePath(CheckBackSlash(directory) + info->ProjectName);
        // Several territories may name the same former file. If 7 and 8 both held "old.ulm", the
        // turn of 7 deletes it and the turn of 8 finds it gone, hence the existence test.
        if (FileExists(old)) DeleteFile(old);
      }
    }
    if (!info) info = NewKatastrInfo();
    // Set for a reused info too, where it only restores the same number and name.
    info->SetKatastrNumber(number);
    info->SourceTyp = "SHP";
    info->SourcePath = sourcePath;
    info->ProjectName = fileName;
  }
}

void TUlmar01Projects::DescribeProperties(PropertyBuilder<TUlmar01Projects>& b) {
  // Both containers are ordinary children of the registry, and these properties are just another
  // way to reach them; reading one creates its container when missing.
  b.Element<TUlmar01LHCEntity>("LHCs", &TUlmar01Projects::GetLHCs, nullptr).StoredNever();
  b.Element<TUlmar01KatastrEntity>("Katastrs", &TUlmar01Projects::GetKatastrs, nullptr)
      .StoredNever();
}

TRasterCollection* TUlmar01RasterEntity::GetRC(int index) {
  if (index < 0 || index > GetLastIndex()) return nullptr;
  return ElementAs<TRasterCollection>(Get(index));
}

// A collection may have several owners. Only the first raster entity among them lets go of it;
// owners of other classes keep it.
void TUlmar01RasterEntity::SetRC(int index, TRasterCollection* collection) {
  if (!collection) return;
  for (int i = 0; i < collection->GetOwnersCount(); ++i) {
    if (auto* from = ElementAs<TUlmar01RasterEntity>(collection->GetOwnerEntity(i))) {
      from->RemoveElement(collection);
      // The walk must stop here, because the removal alters the owner list being walked.
      break;
    }
  }
  // The index is judged after the removal, which matters for a move within the same entity: in A,
  // B, C, moving A to 2 leaves B, C with last index 1, so A is added at the end and the result is
  // B, C, A.
  if (index >= 0 && index <= GetLastIndex())
    InsertElement(index, collection);
  else
    AddElement(collection);
}

// The name is the key: once a child is renamed, the next call makes a fresh, empty one under the
// old name.
TUlmar01RasterEntity* TUlmar01RasterInfo::Raster(const char* name) {
  if (auto* found = ElementAs<TUlmar01RasterEntity>(FindElementName(name))) return found;
  auto* made = New<TUlmar01RasterEntity>();
  made->SetName(name);
  AddElement(made);
  return made;
}

void TUlmar01RasterInfo::DescribeProperties(PropertyBuilder<TUlmar01RasterInfo>& b) {
  b.Integer("LHC", &TUlmar01RasterInfo::LHC, &TUlmar01RasterInfo::LHC);
  b.Boolean("Visible", &TUlmar01RasterInfo::Visible, &TUlmar01RasterInfo::Visible);
  b.Element<TUlmar01RasterEntity>("R1", &TUlmar01RasterInfo::GetR1, nullptr).StoredNever();
  b.Element<TUlmar01RasterEntity>("R2", &TUlmar01RasterInfo::GetR2, nullptr).StoredNever();
}

void TUlmar01LayerInfo::DescribeProperties(PropertyBuilder<TUlmar01LayerInfo>& b) {
  b.Integer("LHC", &TUlmar01LayerInfo::LHC, &TUlmar01LayerInfo::LHC);
  b.Boolean("Visible", &TUlmar01LayerInfo::Visible, &TUlmar01LayerInfo::Visible);
  b.String("Directory", &TUlmar01LayerInfo::Directory, &TUlmar01LayerInfo::Directory);
}

// The parcel model is itself one of the children, so its contents are freed first; after the
// second FreeAll it could no longer be reached.
void TUlmar01KRElement::SetEmpty(bool) {
  if (auto* parcels =
          ElementAs<Tgis_ParcelModel>(FindElementClass(Tgis_ParcelModel::StaticClass())))
    parcels->FreeAll();
  FreeAll();
}

void TUlmar01KRElement::DescribeProperties(PropertyBuilder<TUlmar01KRElement>& b) {
  b.String("Nazev", &TUlmar01KRElement::Nazev, &TUlmar01KRElement::Nazev);
  // Never stored for good reason: assigning either value while a model is read would free the
  // children.
  b.Boolean("Empty", &TUlmar01KRElement::GetEmpty, &TUlmar01KRElement::SetEmpty).StoredNever();
}

void TUlmar01KatastrRepository::DescribeProperties(PropertyBuilder<TUlmar01KatastrRepository>& b) {
  b.Boolean("Visible", &TUlmar01KatastrRepository::Visible, &TUlmar01KatastrRepository::Visible);
}

// A new descriptor class needs a line here as well as its ULMAR_DEFINE_CLASS above. TUlmar01Info
// is left out, serving here only as the base of the two numbered infos.
void RegisterProjectClasses() {
  RegisterUlmarClass(TUlmarProject::StaticClass());
  RegisterUlmarClass(TUlmarProjects::StaticClass());
  RegisterUlmarClass(TULMARLHCProject::StaticClass());
  RegisterUlmarClass(TUlmar01LHCInfo::StaticClass());
  RegisterUlmarClass(TUlmar01KatastrInfo::StaticClass());
  RegisterUlmarClass(TUlmar01LHCEntity::StaticClass());
  RegisterUlmarClass(TUlmar01KatastrEntity::StaticClass());
  RegisterUlmarClass(TUlmar01Projects::StaticClass());
  RegisterUlmarClass(TUlmar01RasterEntity::StaticClass());
  RegisterUlmarClass(TUlmar01RasterInfo::StaticClass());
  RegisterUlmarClass(TUlmar01LayerInfo::StaticClass());
  RegisterUlmarClass(TUlmar01KRElement::StaticClass());
  RegisterUlmarClass(TUlmar01KatastrRepository::StaticClass());
}

}  // namespace ulmar
