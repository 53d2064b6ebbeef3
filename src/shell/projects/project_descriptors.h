#pragma once
// Where a forest project's data lie, and which forest units and cadastral territories the
// system knows: the current project (TULMARLHCProject) and the project registry
// (TUlmar01Projects, "PROJECTS"), stored in model files and read back by the model loader.
#include <cstdint>
#include <string>

#include "geometry/elements/rect_entity.h"
#include "model/core/owner_entity.h"

namespace ulmar {

class TRasterCollection;
class Tgis_LHC;

// A name read from a registry that may stand in a path: not empty, and no separator, drive
// colon or "..", so that no entry can reach a file outside its directory.
bool IsPlainProjectName(const std::string& name);

class TUlmarProject : public TOwnerEntity {
  ULMAR_CLASS(TUlmarProject, TOwnerEntity)

  std::string Author;
  std::string Comment;  // the project's source kind

  static void DescribeProperties(PropertyBuilder<TUlmarProject>& b);
};

class TUlmarProjects : public TOwnerEntity {
  ULMAR_CLASS(TUlmarProjects, TOwnerEntity)
};

class TULMARLHCProject : public TUlmarProject {
  ULMAR_CLASS(TULMARLHCProject, TUlmarProject)

  std::string ExternalParcelDirectory;
  std::string ExternalDataDirectory;
  std::string ExportParcelDirectory;
  std::string ExportDataDirectory;
  std::string DataDirectory;
  std::string SymbolsDirectory;
  bool LastChangesExported = false;

  // The directory ExternalDataDirectory + "\DET.BLK" exists (the path as it stands).
  bool GetExternalDataExists() const;
  // DataDirectory + "\" + Name + ".ulm", made absolute.
  std::string GetDataFileName() const;
  bool GetDataFileExists() const;
  bool GetModified() const { return modified_; }
  // Either value also marks the last changes as not exported.
  void SetModified(bool value);

  static void DescribeProperties(PropertyBuilder<TULMARLHCProject>& b);

private:
  bool modified_ = false;
};

class TUlmar01Info : public TOwnerEntity {
  ULMAR_CLASS(TUlmar01Info, TOwnerEntity)

  std::string SourceTyp;
  std::string SourcePath;
  std::string ProjectName;

  static void DescribeProperties(PropertyBuilder<TUlmar01Info>& b);
};

class TUlmar01LHCInfo : public TUlmar01Info {
  ULMAR_CLASS(TUlmar01LHCInfo, TUlmar01Info)

  bool Continual = false;
  int32_t GetLHCNumber() const { return number_; }
  void SetLHCNumber(int32_t n);  // also the name, in decimal

  static void DescribeProperties(PropertyBuilder<TUlmar01LHCInfo>& b);

private:
  int32_t number_ = 0;
};

class TUlmar01KatastrInfo : public TUlmar01Info {
  ULMAR_CLASS(TUlmar01KatastrInfo, TUlmar01Info)

  int32_t GetKatastrNumber() const { return number_; }
  void SetKatastrNumber(int32_t n);  // also the name, in decimal

  static void DescribeProperties(PropertyBuilder<TUlmar01KatastrInfo>& b);

private:
  int32_t number_ = 0;
};

class TUlmar01LHCEntity : public TOwnerEntity {
  ULMAR_CLASS(TUlmar01LHCEntity, TOwnerEntity)

  TUlmar01LHCInfo* NewLHCInfo();
  TUlmar01LHCInfo* GetLHCInfo(int32_t n);  // the first with that number
};

class TUlmar01KatastrEntity : public TOwnerEntity {
  ULMAR_CLASS(TUlmar01KatastrEntity, TOwnerEntity)

  TUlmar01KatastrInfo* NewKatastrInfo();
  TUlmar01KatastrInfo* GetKatastrInfo(int32_t n);
};

class TULMARLHCProject;

class TUlmar01Projects : public TOwnerEntity {
  ULMAR_CLASS(TUlmar01Projects, TOwnerEntity)

  // The first container of its class, made and added on first use.
  TUlmar01LHCEntity* GetLHCs();
  TUlmar01KatastrEntity* GetKatastrs();
  TUlmar01LHCInfo* NewLHCInfo() { return GetLHCs()->NewLHCInfo(); }
  TUlmar01KatastrInfo* NewKatastrInfo() { return GetKatastrs()->NewKatastrInfo(); }
  TUlmar01LHCInfo* GetLHCInfo(int32_t n) { return GetLHCs()->GetLHCInfo(n); }
  TUlmar01KatastrInfo* GetKatastrInfo(int32_t n) { return GetKatastrs()->GetKatastrInfo(n); }

  // After a forest project was imported: a new info for the forest unit of "DATA" / "LHC";
  // the project name of an older info of the same unit is given back in oldName (the
  // caller deletes that project) and the older info freed.
  void AddProject(TULMARLHCProject* project, std::string& oldName);
  // After a cadastre import: an info for every territory of "DATA" / "PARCELY"; a
  // territory's former data file (Directory + old name) is deleted when its name changed.
  void AddKatastr(const std::string& sourcePath, const std::string& fileName,
                  const std::string& directory);

  static void DescribeProperties(PropertyBuilder<TUlmar01Projects>& b);
};

// The registry of the projects, the object model's "PROJECTS"; none before it is loaded.
TUlmar01Projects* ProjectRegistry();

// The forest unit of the project's data, the first of "DATA" / "LHC", which names the
// project's registry entry and user data; none without one.
Tgis_LHC* DataForestUnit();

class TUlmar01RasterEntity : public TOwnerEntity {
  ULMAR_CLASS(TUlmar01RasterEntity, TOwnerEntity)

  TRasterCollection* GetRC(int index);  // none past the last index
  // Taken from the raster entity that holds it, then inserted at index (added at the end
  // for an index outside the list); nothing for none.
  void SetRC(int index, TRasterCollection* collection);
};

class TUlmar01RasterInfo : public TOwnerEntity {
  ULMAR_CLASS(TUlmar01RasterInfo, TOwnerEntity)

  int32_t LHC = 0;
  bool Visible = false;
  // The child of that name, made when missing.
  TUlmar01RasterEntity* GetR1() { return Raster("R1"); }
  TUlmar01RasterEntity* GetR2() { return Raster("R2"); }

  static void DescribeProperties(PropertyBuilder<TUlmar01RasterInfo>& b);

private:
  TUlmar01RasterEntity* Raster(const char* name);
};

class TUlmar01LayerInfo : public TOwnerEntity {
  ULMAR_CLASS(TUlmar01LayerInfo, TOwnerEntity)

  int32_t LHC = 0;
  bool Visible = false;
  std::string Directory;

  static void DescribeProperties(PropertyBuilder<TUlmar01LayerInfo>& b);
};

class TUlmar01KRElement : public TRectEntity {
  ULMAR_CLASS(TUlmar01KRElement, TRectEntity)

  std::string Nazev;
  bool GetEmpty() { return ElementsCount() == 0; }
  // Whatever the value: the first parcel model's contents, then every child, freed.
  void SetEmpty(bool);

  static void DescribeProperties(PropertyBuilder<TUlmar01KRElement>& b);
};

class TUlmar01KatastrRepository : public TRectEntity {
  ULMAR_CLASS(TUlmar01KatastrRepository, TRectEntity)

  bool Visible = false;

  static void DescribeProperties(PropertyBuilder<TUlmar01KatastrRepository>& b);
};

// Registers the descriptor classes (all but TUlmar01Info) in the class registry.
void RegisterProjectClasses();

}  // namespace ulmar
