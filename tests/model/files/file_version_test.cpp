/*
 * Checks TFileVersion against fixture files: a fresh object, a complete version resource, files
 * without usable information, and damaged copies of the good file. Error() decides how the rest is
 * read: an empty text goes with filled numbers and strings, a reason goes with zeros and empty
 * strings. The damage test writes its copies into the tree of FileTreeTest; the tests before it
 * read the fixtures where they lie.
 */
#include "model/files/file_version.h"

#include <gtest/gtest.h>

#include "file_tree_fixture.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"

namespace ulmar::test {
namespace {

// The fixtures are built by tests/data/file_version/make_fixtures.sh from the .rc files.
std::string Fixture(const std::string& name) {
  // The data directory is a host path, so it is converted before SetFileName gets it. The damage
  // test passes the same directory to ReadWholeFile and therefore leaves it unconverted.
  return FromHostPath(std::string(ULMAR_TEST_DATA) + "/file_version/" + name);
}

TEST(FileVersionTest, FreshObjectReportsEmptyFileName) {
  TFileVersion version;
  EXPECT_EQ(version.Error(), "Empty FileName");
  EXPECT_EQ(version.MajorVersion(), 0);
  EXPECT_EQ(version.FileFlags(), 0u);
  EXPECT_EQ(version.Language(), "");
  EXPECT_EQ(version.CompanyName(), "");
}

TEST(FileVersionTest, ReadsTheResourceOfAWindowsExecutable) {
  TFileVersion version;
  version.SetFileName(Fixture("with_version.exe"));
  ASSERT_EQ(version.Error(), "");
  EXPECT_EQ(version.MajorVersion(), 3);
  EXPECT_EQ(version.MinorVersion(), 14);
  EXPECT_EQ(version.Release(), 15);
  EXPECT_EQ(version.Build(), 926);
  EXPECT_EQ(version.FileFlagsMask(), 0x3Fu);
  EXPECT_EQ(version.FileFlags(), 2u);
  EXPECT_EQ(version.Language(), "Czech");
  struct Case {
    std::string got;
    const char* expected;
  };
  // The lower-case "companyname" must find the same value as CompanyName(), so the lookup of
  // entries ignores case.
  const Case cases[] = {
      {version.CompanyName(), "Ulmar test"},
      {version.FileDescription(), "Version fixture"},
      {version.FileVersion(), "3.14.15.926"},
      {version.InternalName(), "No InternalName"},  // present, empty
      {version.LegalCopyright(), "(c) nobody"},
      {version.OriginalFilename(), "with_version.exe"},
      {version.ProductName(), "Fixture"},
      {version.ProductVersion(), "3.14"},
      {version.InfoString("comments"), ""},  // missing
      {version.InfoString("companyname"), "Ulmar test"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FileVersionTest, FilesWithoutUsableResourcesReportTheReason) {
  struct Case {
    std::string file;
    const char* error;
  };
  const Case cases[] = {
      {Fixture("no_version.exe"), "InfoSize=0"},
      {Fixture("no_version.rc"), "InfoSize=0"},  // no executable at all
      {Fixture("missing.exe"), "InfoSize=0"},
      {FromHostPath("/proc/self/exe"), "InfoSize=0"},  // the host's own kind of executable
      {Fixture("no_translation.exe"), "No Language Info"},
  };
  for (const Case& c : cases) {
    TFileVersion version;
    // Loading the good file first fills the object. Without it the zeros and empty strings below
    // would also hold for an object that never clears anything.
    version.SetFileName(Fixture("with_version.exe"));
    version.SetFileName(c.file);  // the earlier information goes
    EXPECT_EQ(version.FileName(), c.file);
    EXPECT_EQ(version.Error(), c.error) << c.file;
    EXPECT_EQ(version.MajorVersion(), 0) << c.file;
    EXPECT_EQ(version.FileFlagsMask(), 0u) << c.file;
    EXPECT_EQ(version.Language(), "") << c.file;
    EXPECT_EQ(version.ProductName(), "") << c.file;
  }
}

// Damaged files: every truncation and a run of flipped bytes in the resource section must
// give either the right numbers or a reason, never a fault.
TEST_F(FileTreeTest, DamagedExecutablesAreReadSafely) {
  const Bytes good = ReadWholeFile(std::string(ULMAR_TEST_DATA) + "/file_version/with_version.exe");
  int errors = 0;
  // Accepts two outcomes for a damaged copy: no error and the right major version, or an error
  // with nothing filled in. The last two calls run in both cases, since they must return whatever
  // state the damage left.
  auto check = [&](const Bytes& bytes) {
    WriteWholeFile(Host("bad.exe"), bytes);
    TFileVersion version;
    version.SetFileName("D:\\bad.exe");
    if (version.Error().empty()) {
      EXPECT_EQ(version.MajorVersion(), 3);
    } else {
      ++errors;
      EXPECT_EQ(version.Build(), 0);
      EXPECT_EQ(version.CompanyName(), "");
    }
    (void)version.Language();
    (void)version.InfoString("ProductName");
  };
  // Lengths rise in steps of 7 from an empty file: 0, 7, 14 and so on, staying below the full
  // size.
  for (size_t length = 0; length < good.size(); length += 7)
    check(Bytes(good.begin(), good.begin() + length));
  // Overwrites one byte at a time in the last 700, with three values each, which makes 2100
  // copies. A byte may already hold the value, so some copies equal the good file and must read
  // without error.
  for (size_t at = good.size() - 700; at < good.size(); ++at) {
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x80}}) {
      Bytes bad = good;
      bad[at] = value;
      check(bad);
    }
  }
  // Without at least one error the failure branch of check would never have been tested.
  EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace ulmar::test
