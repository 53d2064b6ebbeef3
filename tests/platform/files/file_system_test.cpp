/*
 * Exercises mask matching, directory search, attributes, renaming, dates and deletion. Apart from
 * the mask table, the tests go in through drive S:, which the fixture maps onto a new scratch
 * directory, and some then look at that directory with host calls, so both sides of the mapping
 * are compared. The mapping is state outside the fixture: SetUp makes it and TearDown takes it
 * away again.
 */
#include "platform/files/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/paths.h"
#include "support/scratch_dir.h"

namespace ulmar {
namespace {

using testing::ScratchDir;

TEST(MatchesMaskTest, WindowsMasks) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  // "*.*" takes names without a dot too, so "README" and "dir" match. A "?" needs exactly one
  // character: "a?.txt" takes "ab.txt" but not "a.txt".
  const Case cases[] = {
      {"a.txt", "*.*", true},      {"README", "*.*", true},    {"README", "*.txt", false},
      {"List.KEL", "*.kel", true}, {"Čáp.txt", "čÁP.*", true}, {"ab.txt", "a?.txt", true},
      {"a.txt", "a?.txt", false},  {"dir", "dir*.*", true},    {"x.tar.gz", "*.gz", true},
      {"x.tar.gz", "x.*", true},   {"abc", "a*c", true},       {"abcd", "a*c", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

class FileSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directory(dir.Path() / "Sub");
    ScratchDir::Put(dir.File("plain.txt"), "12");
    ScratchDir::Put(dir.File(".hidden"), "");
    SetDriveMapping('S', dir.Path().string());
  }
  void TearDown() override { RemoveDriveMapping('S'); }

  // Sorting makes the comparison independent of the order of the search. It goes by bytes, so the
  // expected lists put "." first and "Sub" before "plain.txt".
  static std::vector<std::string> Names(const std::vector<TSearchRec>& found) {
    std::vector<std::string> names;
    for (const auto& e : found) names.push_back(e.Name);
    std::sort(names.begin(), names.end());
    return names;
  }
  ScratchDir dir;
};

TEST_F(FileSystemTest, SearchAttributesFilterSpecialEntries) {
  struct Case {
    int32_t attributes;
    std::vector<std::string> names;
  };
  // Hidden files and directories appear only when their bit is asked for, while an ordinary file
  // is found even with 0. The read-only and archive bits do not narrow the result.
  const Case cases[] = {
      {0, {"plain.txt"}},
      {faReadOnly | faArchive, {"plain.txt"}},
      {faHidden, {".hidden", "plain.txt"}},
      {faDirectory, {".", "..", "Sub", "plain.txt"}},
      {faAnyFile, {".", "..", ".hidden", "Sub", "plain.txt"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(FindFiles("S:\\*.*", c.attributes)), c.names) << c.attributes;
  const auto found = FindFiles("s:\\PLAIN.TXT", 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Size, 2);
  EXPECT_EQ(found[0].Attr, faArchive);
  EXPECT_TRUE(FindFiles("S:\\nowhere\\*.*", faAnyFile).empty());
}

TEST_F(FileSystemTest, ReadOnlyBitIsTheWritePermission) {
  EXPECT_EQ(FileGetAttr("S:\\plain.txt"), faArchive);
  EXPECT_EQ(FileGetAttr("S:\\sub"), faDirectory);
  EXPECT_EQ(FileGetAttr("S:\\none"), -1);
  // The system bit is accepted but not kept: FileGetAttr below gives back only archive and
  // read-only.
  ASSERT_TRUE(FileSetAttr("S:\\plain.txt", faArchive | faReadOnly | faSysFile));
  struct stat st;
  ASSERT_EQ(::stat(dir.File("plain.txt").c_str(), &st), 0);
  // 0222 covers the write bits of owner, group and others, so all three must be gone.
  EXPECT_EQ(st.st_mode & 0222, 0u);
  EXPECT_EQ(FileGetAttr("S:\\plain.txt"), faArchive | faReadOnly);
  ASSERT_TRUE(FileSetAttr("S:\\plain.txt", faArchive));
  EXPECT_EQ(FileGetAttr("S:\\plain.txt"), faArchive);
  EXPECT_FALSE(FileSetAttr("S:\\none", 0));
}

TEST_F(FileSystemTest, RenameNeverReplacesAnotherEntry) {
  ScratchDir::Put(dir.File("Other.txt"), "o");
  EXPECT_FALSE(RenameFile("S:\\plain.txt", "S:\\other.TXT"));  // exists in other letters
  EXPECT_EQ(ScratchDir::Contents(dir.File("Other.txt")), "o");
  // On a host that tells letter case apart, the new name still finds the old entry. That entry is
  // the file itself, so it must not count as a name already taken.
  EXPECT_TRUE(RenameFile("S:\\plain.txt", "S:\\Plain.TXT"));  // letter case only
  EXPECT_TRUE(std::filesystem::exists(dir.File("Plain.TXT")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("plain.txt")));
  EXPECT_FALSE(RenameFile("S:\\none.txt", "S:\\x.txt"));
}

TEST_F(FileSystemTest, DatesDeleteAndSize) {
  // A packed DOS date: years from 1980, month, day, hour, minute and seconds halved. Here 1980 +
  // 41, 6, 15, 13, 45 and 15 * 2 give 2021-06-15 13:45:30. The seconds must be even to come back
  // unchanged.
  const int32_t date =
      static_cast<int32_t>((41u << 25) | (6u << 21) | (15u << 16) | (13u << 11) | (45u << 5) | 15u);
  ASSERT_TRUE(FileSetDate("S:\\plain.txt", date));
  EXPECT_EQ(FileAge("S:\\PLAIN.txt"), date);
  EXPECT_FALSE(FileSetDate("S:\\plain.txt", 0));  // no valid date
  EXPECT_EQ(FileSize("S:\\plain.txt"), 2);
  EXPECT_EQ(FileSize("S:\\none"), -1);
  // DeleteFile takes files only; a directory goes through RemoveDir, which fails the second time
  // because nothing is left to remove.
  EXPECT_FALSE(DeleteFile("S:\\Sub"));
  EXPECT_TRUE(DeleteFile("S:\\PLAIN.TXT"));
  EXPECT_EQ(FileSize("S:\\plain.txt"), -1);
  EXPECT_TRUE(RemoveDir("S:\\sub"));
  EXPECT_FALSE(RemoveDir("S:\\sub"));
}

}  // namespace
}  // namespace ulmar
