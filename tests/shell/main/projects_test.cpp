// Free project names, projects made from a source path, and the join of another registry.
#include <gtest/gtest.h>

#include "exchange/stream/model_stream_saver.h"
#include "main/main_tool_fixture.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;
using ProjectsTest = MainToolTest;

// The name LHP comes first, then numbers are added: LHP.JPV takes LHP, lhp1.jpv takes LHP1, and
// LHP2 is the first one left.
TEST_F(ProjectsTest, FindProjectNameGivesTheFirstFreeName) {
  EXPECT_EQ(main->FindProjectName(), "LHP");
  ScratchDir::Put(Host("Projekty/LHP.JPV"), "x");
  ScratchDir::Put(Host("Projekty/lhp1.jpv"), "x");  // any letter case
  EXPECT_EQ(main->FindProjectName(), "LHP2");
}

// One source path and the kind expected in the project's Comment. An empty kind means that no
// project may be made.
struct ByPath {
  const char* name;
  const char* path;  // relative to the root copy
  const char* kind;  // "" none
};

class CreateProjectByPathTest : public ProjectsTest,
                                public ::testing::WithParamInterface<ByPath> {};

TEST_P(CreateProjectByPathTest, TakesTheSourceKindFromThePath) {
  // The kind depends on what lies at the path: a directory holding ULM000 gives ULM3, one holding
  // a BLK entry gives BLK, and an XML path is taken by its extension if the file exists.
  std::filesystem::create_directories(Host("zdroj/ULM000"));
  std::filesystem::create_directories(Host("bloky/DET.BLK"));
  // The file is written with an upper-case extension, so the case "plan.xml" passes only if the
  // file is found without regard to letter case.
  ScratchDir::Put(Host("plan.XML"), "<LHC/>");
  const ByPath& c = GetParam();
  // The caller owns the returned project; ElementPtr frees it on the early return as well.
  ElementPtr<TULMARLHCProject> project(main->CreateProjectByPath(Internal(c.path)));
  if (!*c.kind) {
    EXPECT_EQ(project, nullptr);
    return;
  }
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->Comment, c.kind);
  EXPECT_EQ(project->GetName(), "LHP");
  EXPECT_EQ(project->Author, "ULMAR01");
  // The path is kept as it was given: for "plan.xml" it stays in lower case although the file is
  // plan.XML.
  EXPECT_EQ(project->ExternalDataDirectory, Internal(c.path));
  EXPECT_EQ(project->DataDirectory, "Projekty\\");
}

const ByPath kByPath[] = {
    {"Xml", "plan.XML", "XML"},     {"XmlInLowerCase", "plan.xml", "XML"},
    {"MissingXml", "jiny.xml", ""}, {"Ulm3", "zdroj", "ULM3"},
    {"Blocks", "bloky", "BLK"},
};
// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, CreateProjectByPathTest, ::testing::ValuesIn(kByPath),
                         [](const auto& info) { return std::string(info.param.name); });

// A registry of another installation in `dir`: one project per (number, name), each with a
// descriptor and, when `data`, a data file.
class JoinTest : public ProjectsTest {
protected:
  void SetUp() override {
    ProjectsTest::SetUp();
    // DoIt loads the PROJECTS registry that Current() returns, so it has to run before a test adds
    // entries to it.
    main->DoIt();
    std::filesystem::create_directories(Host("cizi"));
  }
  // The descriptor is written from a temporary project that is freed on return, while the new
  // entry stays in the registry. With data false the entry points to a project whose data file is
  // missing.
  void AddForeign(TUlmar01Projects* registry, int32_t number, const std::string& name, bool data) {
    TUlmar01LHCInfo* info = registry->NewLHCInfo();
    info->SetLHCNumber(number);
    info->ProjectName = name;
    ElementPtr<TULMARLHCProject> project(New<TULMARLHCProject>());
    project->SetName(name);
    SaveModelStream(project.get(), Internal("cizi/" + name + ".jpv"));
    if (data) ScratchDir::Put(Host("cizi/" + name + ".ulm"), "data of " + name);
  }
  // Writes the registry as it stands, so it has to come after the last AddForeign.
  void SaveForeign(TUlmar01Projects* registry) {
    SaveModelStream(registry, Internal("cizi/PROJECTS.ulm"));
  }
  TUlmar01Projects* Current() { return ElementAs<TUlmar01Projects>(Model("PROJECTS")); }
};

TEST_F(JoinTest, ResultsForAMissingDirectoryOrRegistry) {
  EXPECT_EQ(main->JoinProjects(Internal("nikde")), 5);
  // SetUp has made the directory "cizi" but no PROJECTS.ulm in it, hence 4 and not 5.
  EXPECT_EQ(main->JoinProjects(Internal("cizi")), 4);
}

TEST_F(JoinTest, MovesEachProjectAndReplacesTheOneOfTheSameUnit) {
  // The current registry knows unit 7 as "LHP".
  ScratchDir::Put(Host("Projekty/LHP.jpv"), "old");
  ScratchDir::Put(Host("Projekty/LHP.ulm"), "old data");
  TUlmar01LHCInfo* mine = Current()->NewLHCInfo();
  mine->SetLHCNumber(7);
  mine->ProjectName = "LHP";
  ElementPtr<TUlmar01Projects> foreign(New<TUlmar01Projects>());
  AddForeign(foreign.get(), 7, "A", true);
  AddForeign(foreign.get(), 8, "B", true);
  SaveForeign(foreign.get());

  EXPECT_EQ(main->JoinProjects(Internal("cizi")), 0);
  // The foreign files are gone after the join, so they were moved and not copied.
  EXPECT_FALSE(std::filesystem::exists(Host("cizi/A.ulm")));
  EXPECT_FALSE(std::filesystem::exists(Host("cizi/B.jpv")));
  ASSERT_NE(Current()->GetLHCInfo(7), nullptr);
  ASSERT_NE(Current()->GetLHCInfo(8), nullptr);
  // The names under which the projects were taken over are read from the registry and not assumed,
  // since A may get the freed name LHP or another one.
  const std::string a = Current()->GetLHCInfo(7)->ProjectName;
  const std::string b = Current()->GetLHCInfo(8)->ProjectName;
  EXPECT_EQ(ScratchDir::Contents(Host("Projekty/" + a + ".ulm")), "data of A");
  EXPECT_EQ(ScratchDir::Contents(Host("Projekty/" + b + ".ulm")), "data of B");
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/" + a + ".JPV")));
  // Unit 7 was replaced and unit 8 added, so one entry plus two foreign ones gives two.
  EXPECT_EQ(Current()->GetLHCs()->ElementsCount(), 2);
  // A file LHP.ulm may be there only if A took over that name; under any other name the old data
  // must have been deleted.
  EXPECT_FALSE(std::filesystem::exists(Host("Projekty/LHP.ulm")) && a != "LHP");
  EXPECT_TRUE(std::filesystem::exists(Host("Sklad/PROJECTS.ulm")));
}

TEST_F(JoinTest, AMissingDataFileGivesTwoAndDeletesNothing) {
  ScratchDir::Put(Host("Projekty/LHP.ulm"), "old data");
  TUlmar01LHCInfo* mine = Current()->NewLHCInfo();
  mine->SetLHCNumber(7);
  mine->ProjectName = "LHP";
  ElementPtr<TUlmar01Projects> foreign(New<TUlmar01Projects>());
  AddForeign(foreign.get(), 7, "A", false);
  SaveForeign(foreign.get());
  // The missing A.ulm has to be noticed before anything is replaced: the foreign descriptor, the
  // old data and the old name of unit 7 are all still there.
  EXPECT_EQ(main->JoinProjects(Internal("cizi")), 2);
  EXPECT_TRUE(std::filesystem::exists(Host("cizi/A.jpv")));
  EXPECT_EQ(ScratchDir::Contents(Host("Projekty/LHP.ulm")), "old data");
  EXPECT_EQ(Current()->GetLHCInfo(7)->ProjectName, "LHP");
}

TEST_F(JoinTest, ANameThatReachesOutsideIsRefused) {
  ScratchDir::Put(Host("tajne.jpv"), "outside");
  ScratchDir::Put(Host("tajne.ulm"), "outside");
  ElementPtr<TUlmar01Projects> foreign(New<TUlmar01Projects>());
  TUlmar01LHCInfo* info = foreign->NewLHCInfo();
  info->SetLHCNumber(9);
  // From "cizi" this name leads to tajne.jpv and tajne.ulm in the root. Both exist, so the result
  // 3 comes from the name itself and not from a missing file.
  info->ProjectName = "..\\tajne";
  SaveForeign(foreign.get());
  EXPECT_EQ(main->JoinProjects(Internal("cizi")), 3);
  EXPECT_EQ(ScratchDir::Contents(Host("tajne.ulm")), "outside");
  EXPECT_EQ(Current()->GetLHCInfo(9), nullptr);
  // Taken from "Projekty" the name leads to the same files in the root, so deleting has to refuse
  // it as well.
  main->DeleteProject("..\\tajne");
  EXPECT_TRUE(std::filesystem::exists(Host("tajne.jpv")));
}

TEST_F(ProjectsTest, DeleteProjectDeletesItsThreeFilesInAnyCase) {
  // LHP1.ulm shows that the whole name is compared: a match on the beginning "LHP" would delete it
  // too.
  for (const char* name : {"LHP.JPV", "LHP.ULM", "lhp.ul_", "LHP1.ulm"})
    ScratchDir::Put(Host(std::string("Projekty/") + name), "x");
  main->DeleteProject("LHP");
  EXPECT_FALSE(std::filesystem::exists(Host("Projekty/LHP.JPV")));
  EXPECT_FALSE(std::filesystem::exists(Host("Projekty/LHP.ULM")));
  EXPECT_FALSE(std::filesystem::exists(Host("Projekty/lhp.ul_")));
  EXPECT_TRUE(std::filesystem::exists(Host("Projekty/LHP1.ulm")));
}

}  // namespace
}  // namespace ulmar::test
