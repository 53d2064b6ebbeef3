/*
 * Checks how file paths are completed from a base directory and how trailing backslashes are added
 * or removed. GetAbsolutePath takes its base from an argument, from the global RootDirectory or
 * from the program's own directory. Since that global is shared by the tests, the fixture resets
 * the string settings after each of them.
 */
#include "model/text/path_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "model/text/string_settings.h"
#include "platform/files/paths.h"

namespace ulmar {
namespace {

class PathHelpersTest : public ::testing::Test {
protected:
  // Runs after a failed assertion too, so a RootDirectory set by one test does not reach the next.
  void TearDown() override { ResetStringSettings(); }
};

TEST_F(PathHelpersTest, ExecPathIsTheDirectoryOfThisProgram) {
  const std::string exec = ExecPath();
  // Calling back() on an empty string is undefined, so the test has to stop here if the path is
  // empty.
  ASSERT_FALSE(exec.empty());
  EXPECT_EQ(exec.back(), '\\');
  const auto host = ToHostPath(exec);
  ASSERT_TRUE(host);
  // Appending "" to the parent directory adds a trailing slash, which matches the final backslash
  // of ExecPath; without it the two normalized paths would differ.
  EXPECT_EQ(
      std::filesystem::path(*host).lexically_normal(),
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "").lexically_normal());
}

TEST_F(PathHelpersTest, GetAbsolutePathTable) {
  struct Case {
    const char* root;
    const char* path;
    std::string result;
  };
  const std::string exec = ExecPath();
  // With an empty root the program's directory is the base. A drive letter with a colon is enough
  // to count as absolute, even in "x:y", and an empty path gives the base itself with a final
  // backslash.
  const Case cases[] = {
      {"", "C:\\data\\a.kel", "C:\\data\\a.kel"},
      {"", "x:y", "x:y"},
      {"", "data\\a.kel", exec + "data\\a.kel"},
      {"", "", exec},
      {"D:\\root", "data\\a.kel", "D:\\root\\data\\a.kel"},
      {"D:\\root\\", "data\\a.kel", "D:\\root\\data\\a.kel"},
      {"D:\\root", "", "D:\\root\\"},
      {"D:\\root", "C:\\x", "C:\\x"},
      {"D:\\root", "/srv/data/a.kel", "/srv/data/a.kel"},            // host absolute
      {"D:\\root", "\\\\server\\share\\a", "\\\\server\\share\\a"},  // network path
      {"D:\\root", "\\data\\a.kel", "D:\\root\\\\data\\a.kel"},      // joined as it always was
  };
  for (const Case& c : cases) {
    RootDirectory = c.root;
    EXPECT_EQ(GetAbsolutePath(std::string(c.path)), c.result) << c.root << " + " << c.path;
    // The backslash missing from "D:\root" is added to the result only, not to the shared global.
    EXPECT_EQ(RootDirectory, c.root) << "the setting itself stays as it was";
  }
}

// A path written from the drive's root ("\data") has always been joined to the base, and
// the doubled separator collapses when the file is opened: it names a file below the base.
TEST_F(PathHelpersTest, PathFromTheDriveRootOpensBelowTheBase) {
  // The expected host path depends on where C: points, so the mapping is put into a known state
  // first.
  ResetDriveMappings();  // C: is the host root
  RootDirectory = "C:\\srv\\root";
  const auto host = ToHostPath(GetAbsolutePath(std::string("\\data\\a.kel")));
  ASSERT_TRUE(host);
  EXPECT_EQ(*host, "/srv/root/data/a.kel");
}

TEST_F(PathHelpersTest, GetAbsolutePathWithBase) {
  RootDirectory = "D:\\root";
  struct Case {
    const char* base;
    const char* path;
    const char* result;
  };
  // A given base wins over RootDirectory, an empty one falls back to it, and an absolute path
  // ignores both.
  const Case cases[] = {
      {"E:\\b", "x.txt", "E:\\b\\x.txt"}, {"E:\\b\\", "x.txt", "E:\\b\\x.txt"},
      {"E:\\b", "", "E:\\b\\"},           {"E:\\b", "C:\\x", "C:\\x"},
      {"", "x.txt", "D:\\root\\x.txt"},   {"", "", "D:\\root\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetAbsolutePath(c.base, c.path), c.result) << c.base;
}

TEST_F(PathHelpersTest, BackSlashes) {
  struct Case {
    const char* in;
    const char* result;
    const char* after;
  };
  // Both functions change their argument as well as returning it, except for an empty text: the
  // result is a backslash but the argument stays empty. Each call therefore gets its own copy.
  const Case check[] = {{"", "\\", ""}, {"a", "a\\", "a\\"}, {"a\\", "a\\", "a\\"}};
  for (const Case& c : check) {
    std::string s = c.in;
    EXPECT_EQ(CheckBackSlash(s), c.result) << c.in;
    EXPECT_EQ(s, c.after) << c.in;
    std::string t = c.in;
    EXPECT_EQ(AddBackSlash(t), c.result) << c.in;
    EXPECT_EQ(t, c.after) << c.in;
  }
  // One backslash is removed per call, so "a\\" keeps the first of its two.
  const Case remove[] = {{"", "", ""}, {"a\\", "a", "a"}, {"a\\\\", "a\\", "a\\"}, {"a", "a", "a"}};
  for (const Case& c : remove) {
    std::string s = c.in;
    EXPECT_EQ(RemoveBackSlash(s), c.result) << c.in;
    EXPECT_EQ(s, c.after) << c.in;
  }
}

TEST_F(PathHelpersTest, WindowsDirectoryFitsTheSystemBuffer) {
  SetWinDir(std::string(150, 'w'));
  // The 150 characters are cut to 99; the shorter name below comes back whole.
  EXPECT_EQ(WinDirStr().size(), 99u);
  SetWinDir("C:\\WINDOWS");
  EXPECT_EQ(WinDirStr(), "C:\\WINDOWS");
}

TEST_F(PathHelpersTest, SettingsAtLoadAndUnload) {
  EXPECT_EQ(_USR, "USR");
  EXPECT_FALSE(DBTransLiterate);
  RootDirectory = "D:\\r";
  DBTransLiterate = true;
  // Clearing empties the texts but leaves the boolean as it was set, so it is not the same as the
  // reset in TearDown, after which _USR is expected to hold "USR" again.
  ClearStringSettings();
  EXPECT_EQ(RootDirectory, "");
  EXPECT_EQ(_USR, "");
  EXPECT_TRUE(DBTransLiterate);
}

}  // namespace
}  // namespace ulmar
