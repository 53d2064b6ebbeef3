// ".." in internal paths, read as the platform reads it: it takes back the component before
// it and stops at the root, so a path given by a script or a model cannot leave the host
// directory its drive is mapped to.
#include <gtest/gtest.h>

#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "support/scratch_dir.h"

namespace ulmar {
namespace {

class PathParentStepsTest : public ::testing::Test {
protected:
  // <scratch>/outside.txt beside the drive's directory <scratch>/drive/Data/in.txt
  void SetUp() override {
    std::filesystem::create_directories(scratch.Path() / "drive" / "Data");
    testing::ScratchDir::Put(scratch.File("outside.txt"), "secret");
    testing::ScratchDir::Put(scratch.File("drive/Data/in.txt"), "x");
    SetDriveMapping('X', scratch.File("drive"));
  }
  void TearDown() override { ResetDriveMappings(); }

  testing::ScratchDir scratch;
};

TEST_F(PathParentStepsTest, ParentStepsStayBelowTheDriveRoot) {
  const std::string drive = scratch.File("drive");
  struct Case {
    const char* internal;
    std::string host;
  } cases[] = {
      {"X:\\..\\outside.txt", drive + "/outside.txt"},
      {"X:\\Data\\..\\..\\..\\outside.txt", drive + "/outside.txt"},
      {"X:\\Data\\..\\Data\\in.txt", drive + "/Data/in.txt"},
      {"X:\\data\\sub\\..\\IN.TXT", drive + "/Data/in.txt"},
      {"X:\\..", drive},
      {"\\..\\etc", "/etc"},
      {"a\\..\\..\\b", "../b"},  // relative paths keep the steps they cannot take back
  };
  for (const Case& c : cases) {
    const auto host = ToHostPath(c.internal);
    ASSERT_TRUE(host) << c.internal;
    EXPECT_EQ(*host, c.host) << c.internal;
  }
  EXPECT_FALSE(FileExists("X:\\..\\outside.txt"));
  EXPECT_TRUE(FileExists("X:\\Data\\..\\Data\\in.txt"));
}

TEST_F(PathParentStepsTest, ARenameCannotMoveAFileOutOfItsDrive) {
  EXPECT_TRUE(RenameFile("X:\\Data\\in.txt", "X:\\..\\..\\moved.txt"));
  EXPECT_TRUE(std::filesystem::exists(scratch.File("drive/moved.txt")));
  EXPECT_FALSE(std::filesystem::exists(scratch.File("moved.txt")));
}

}  // namespace
}  // namespace ulmar
