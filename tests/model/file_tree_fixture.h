/*
 * Gives each test a fresh directory tree on the host and maps it as D:, so that code working with
 * drive letters and backslashes meets real files. SetUp builds on the base fixture and TearDown
 * takes things down in the opposite order. Put, Host and HostExists take paths relative to the
 * root and go straight to the host, which lets a test check the disk without relying on the drive
 * mapping.
 */
#pragma once
// A scratch directory tree mapped as drive D:, with names in mixed letter case and a
// symbolic link that loops back to its own directory.
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model_test_support.h"
#include "platform/files/paths.h"

namespace ulmar::test {

class FileTreeTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "ulmar-files-XXXXXX").string();
    // mkdtemp writes the generated name over the X characters in place, so root_ can be taken from
    // pattern only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    namespace fs = std::filesystem;
    fs::create_directories(root_ / "Data" / "Mapy");
    Put("Data/Mapy/List.KEL", "abc");
    Put("Data/Mapy/lesy.TXT", "lesy");
    Put("Data/readme.txt", "12345");
    Put("Data/Unit1.PAS", "[Unit_Description]\r\nDescription=Popis jednotky\r\nVersion=1.2\r\n");
    fs::create_directory_symlink(root_ / "Data", root_ / "Data" / "Loop");
    SetDriveMapping('D', root_.string());
  }
  void TearDown() override {
    RemoveDriveMapping('D');
    std::error_code ignored;
    // Tests may leave entries read-only, so owner write is added back before the removal. The
    // iterator does not enter directory links, so Loop cannot make it run in circles.
    for (auto& e : std::filesystem::recursive_directory_iterator(root_, ignored))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
    ModelTest::TearDown();
  }

  void Put(const std::string& relative, const std::string& bytes) const {
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }
  std::string Host(const std::string& relative) const { return (root_ / relative).string(); }
  bool HostExists(const std::string& relative) const {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link counts as existing whatever becomes of
    // its target.
    return std::filesystem::exists(std::filesystem::symlink_status(root_ / relative, ec));
  }

  // For listings whose order depends on the host directory.
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  std::filesystem::path root_;
};

}  // namespace ulmar::test
