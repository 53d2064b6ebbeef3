// The project descriptors: file names, the registry's infos, and what setters do besides
// storing.
#include <gtest/gtest.h>

#include "cartography/rasters/raster_collection.h"
#include "domain/cadastre/cadastral_elements.h"
#include "domain/cadastre/parcel_model.h"
#include "domain/forest/forest_model.h"
#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "platform/files/paths.h"
#include "shell/projects/project_descriptors.h"
#include "shell_test_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// Runs the project descriptors and their registry against real files in a scratch directory. SetUp
// points the global RootDirectory at that directory and hangs an entity named DATA in the world's
// object model; TearDown puts the old root back, as the global outlives the test. SetForestUnit
// and SetTerritories refill DATA. A test calls one of them before AddProject or AddKatastr,
// because those calls are given no number and take it from the loaded data.
class ProjectDescriptorsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    previous_root_ = RootDirectory;
    RootDirectory = FromHostPath(scratch.Path().string());
    data = New<TOwnerEntity>();
    data->SetName("DATA");
    World->GetObjectModel()->AddElement(data);
  }
  void TearDown() override {
    RootDirectory = previous_root_;
    ShellTest::TearDown();
  }
  void SetForestUnit(int32_t number) {
    // Whatever an earlier call left under DATA goes first, so the data describes one forest unit
    // at a time.
    data->FreeAll();
    auto* forest = New<Tgis_ForestModel>();
    forest->SetName("LHC");
    data->AddElement(forest);
    forest->CreateLHCCislo(number);
  }
  void SetTerritories(std::initializer_list<int32_t> numbers) {
    data->FreeAll();
    auto* parcels = New<Tgis_ParcelModel>();
    parcels->SetName("PARCELY");
    data->AddElement(parcels);
    for (int32_t n : numbers) {
      auto* territory = New<Tgis_Katastr>();
      territory->SetCislo(n);
      parcels->AddElement(territory);
    }
  }

  ScratchDir scratch;
  // Not freed here: SetUp adds it to the world's object model, and the helpers reach it through
  // this pointer.
  TOwnerEntity* data = nullptr;

private:
  std::string previous_root_;
};

TEST_F(ProjectDescriptorsTest, TheDataFileLiesInTheDataDirectory) {
  ElementPtr<TULMARLHCProject> project(New<TULMARLHCProject>());
  project->SetName("LHP");
  // With DataDirectory empty the name is taken from the root, and once it is set the directory
  // comes between root and name. The extension .ulm is added to the project's name in both cases.
  EXPECT_EQ(project->GetDataFileName(), GetAbsolutePath("\\LHP.ulm"));
  project->DataDirectory = "Projekty";
  EXPECT_EQ(project->GetDataFileName(), RootDirectory + "\\Projekty\\LHP.ulm");
  EXPECT_FALSE(project->GetDataFileExists());
  std::filesystem::create_directory(scratch.File("Projekty"));
  // The file on disk differs from LHP.ulm in case, so the check has to ignore case even on a host
  // file system that does not.
  ScratchDir::Put(scratch.File("Projekty/lhp.ULM"), "x");
  EXPECT_TRUE(project->GetDataFileExists());
}

TEST_F(ProjectDescriptorsTest, ExternalDataExistsAsksForTheDirectoryOfTheBlock) {
  ElementPtr<TULMARLHCProject> project(New<TULMARLHCProject>());
  project->ExternalDataDirectory = FromHostPath(scratch.Path().string());
  EXPECT_FALSE(project->GetExternalDataExists());
  // A plain file named DET.BLK is not enough, since the block is a directory. The file has to go
  // before a directory of the same name can be made.
  ScratchDir::Put(scratch.File("DET.BLK"), "a file");
  EXPECT_FALSE(project->GetExternalDataExists());
  std::filesystem::remove(scratch.File("DET.BLK"));
  std::filesystem::create_directory(scratch.File("DET.BLK"));
  EXPECT_TRUE(project->GetExternalDataExists());
}

TEST_F(ProjectDescriptorsTest, SettingModifiedMarksTheChangesNotExported) {
  ElementPtr<TULMARLHCProject> project(New<TULMARLHCProject>());
  for (bool value : {true, false}) {
    // Set again on each pass, otherwise the second pass would find the false left by the first and
    // prove nothing about SetModified(false).
    project->LastChangesExported = true;
    project->SetModified(value);
    EXPECT_EQ(project->GetModified(), value);
    EXPECT_FALSE(project->LastChangesExported);
  }
}

TEST_F(ProjectDescriptorsTest, NumbersNameTheInfos) {
  ElementPtr<TUlmar01Projects> registry(New<TUlmar01Projects>());
  // Looking up an unknown number gives null and makes no entry.
  EXPECT_EQ(registry->GetLHCInfo(5), nullptr);
  TUlmar01LHCInfo* info = registry->NewLHCInfo();
  // Setting the number through the property, as text, also names the info, and the lookup by the
  // integer 216401 then finds it.
  info->SetPropertyStringByName("LHCNumber", "216401");
  EXPECT_EQ(info->GetName(), "216401");
  EXPECT_EQ(registry->GetLHCInfo(216401), info);
  TUlmar01KatastrInfo* territory = registry->NewKatastrInfo();
  territory->SetKatastrNumber(600001);
  EXPECT_EQ(territory->GetName(), "600001");
  EXPECT_EQ(registry->GetKatastrInfo(600001), territory);
  EXPECT_EQ(registry->GetLHCs(), registry->GetLHCs()) << "made once";
  // The two elements are the list of forest units and the list of territories; the infos lie one
  // level lower, inside these lists.
  EXPECT_EQ(registry->ElementsCount(), 2);
}

TEST_F(ProjectDescriptorsTest, AddingTheSameForestUnitTwiceKeepsOneInfo) {
  ElementPtr<TUlmar01Projects> registry(New<TUlmar01Projects>());
  SetForestUnit(216401);
  ElementPtr<TULMARLHCProject> first(New<TULMARLHCProject>());
  first->SetName("LHP");
  // The project's comment ends up as the info's SourceTyp.
  first->Comment = "XML";
  ElementPtr<TULMARLHCProject> second(New<TULMARLHCProject>());
  second->SetName("LHP1");
  std::string old;
  registry->AddProject(first.get(), old);
  EXPECT_EQ(old, "");
  EXPECT_EQ(registry->GetLHCInfo(216401)->SourceTyp, "XML");
  // DATA still holds unit 216401, so the second project meets the first one's info: old receives
  // the replaced name "LHP", ProjectName becomes "LHP1" and the list stays at one entry.
  registry->AddProject(second.get(), old);
  EXPECT_EQ(old, "LHP");
  EXPECT_EQ(registry->GetLHCs()->ElementsCount(), 1);
  EXPECT_EQ(registry->GetLHCInfo(216401)->ProjectName, "LHP1");
}

TEST_F(ProjectDescriptorsTest, ReimportingATerritoryDeletesOnlyAFileOfAnotherName) {
  ElementPtr<TUlmar01Projects> registry(New<TUlmar01Projects>());
  const std::string directory = FromHostPath(scratch.Path().string());
  SetTerritories({600001});
  registry->AddKatastr("zdroj", "KATASTR_600001.ulm", directory);
  ScratchDir::Put(scratch.File("KATASTR_600001.ulm"), "x");
  // The old and new names differ only in case and so count as one file. Deleting the old one here
  // would remove the data just imported.
  registry->AddKatastr("zdroj", "katastr_600001.ULM", directory);  // another case only
  EXPECT_TRUE(std::filesystem::exists(scratch.File("KATASTR_600001.ulm")));
  EXPECT_EQ(registry->GetKatastrs()->ElementsCount(), 1);
  // Now the name really differs, so the replaced file is deleted and the same info takes the new
  // name.
  registry->AddKatastr("zdroj", "NOVY.ulm", directory);
  EXPECT_FALSE(std::filesystem::exists(scratch.File("KATASTR_600001.ulm")));
  EXPECT_EQ(registry->GetKatastrInfo(600001)->ProjectName, "NOVY.ulm");
  EXPECT_EQ(registry->GetKatastrInfo(600001)->SourceTyp, "SHP");
}

TEST_F(ProjectDescriptorsTest, AnEntryNamingAFileOutsideItsDirectoryDeletesNothing) {
  ElementPtr<TUlmar01Projects> registry(New<TUlmar01Projects>());
  std::filesystem::create_directory(scratch.File("dir"));
  ScratchDir::Put(scratch.File("outside.ulm"), "x");
  SetTerritories({600001});
  TUlmar01KatastrInfo* info = registry->NewKatastrInfo();
  info->SetKatastrNumber(600001);
  // Seen from "dir", this entry leads to outside.ulm, which exists. A deletion that merely joined
  // directory and name would hit it.
  info->ProjectName = "..\\outside.ulm";
  registry->AddKatastr("zdroj", "NOVY.ulm", FromHostPath(scratch.File("dir")));
  EXPECT_TRUE(std::filesystem::exists(scratch.File("outside.ulm")));
  // Refused are the empty name, both separators, a drive colon and any double dot, even in "a..b",
  // which would not climb anywhere.
  for (const char* bad : {"", "a\\b", "a/b", "C:x", "..", "a..b"})
    EXPECT_FALSE(IsPlainProjectName(bad)) << bad;
  EXPECT_TRUE(IsPlainProjectName("LHP1"));
}

TEST_F(ProjectDescriptorsTest, WritingEmptyFalseStillEmptiesTheElement) {
  ElementPtr<TUlmar01KRElement> element(New<TUlmar01KRElement>());
  auto* parcels = New<Tgis_ParcelModel>();
  parcels->AddElement(New<Tgis_Katastr>());
  element->AddElement(parcels);
  element->AddElement(New<TOwnerEntity>());
  EXPECT_FALSE(element->GetEmpty());
  // The written value does not matter: the write itself empties the element, so Empty reads back
  // as true.
  element->SetPropertyBooleanByName("Empty", false);
  EXPECT_TRUE(element->GetEmpty());
}

TEST_F(ProjectDescriptorsTest, RasterInfosMakeTheirTwoEntitiesAndMoveCollections) {
  ElementPtr<TUlmar01RasterInfo> info(New<TUlmar01RasterInfo>());
  TUlmar01RasterEntity* r1 = info->GetR1();
  EXPECT_EQ(r1->GetName(), "R1");
  EXPECT_EQ(info->GetR1(), r1);
  TUlmar01RasterEntity* r2 = info->GetR2();
  auto* a = New<TRasterCollection>();
  auto* b = New<TRasterCollection>();
  r1->SetRC(0, a);
  // Index 7 lies past the end, so the collection is appended and is found at index 1, not at 7.
  r1->SetRC(7, b);
  EXPECT_EQ(r1->GetRC(0), a);
  EXPECT_EQ(r1->GetRC(1), b);
  EXPECT_EQ(r1->GetRC(2), nullptr);
  // A collection has one owner at a time, so giving it to R2 takes it out of R1, where only b
  // remains.
  r2->SetRC(0, a);  // leaves R1
  EXPECT_EQ(r1->ElementsCount(), 1);
  EXPECT_EQ(r2->GetRC(0), a);
  // Setting null neither removes nor replaces what is at the index; R2 keeps its one collection.
  r2->SetRC(0, nullptr);
  EXPECT_EQ(r2->ElementsCount(), 1);
}

}  // namespace
}  // namespace ulmar::test
