/*
 * Checks the translation between internal paths, with drive letters and backslashes, and host
 * paths. A new directory tree is mapped as drive D: before each test; the tests then resolve names
 * against it in other letter case, ask whether they exist, and turn host paths back. ToHostPath
 * looks up the real spelling on disk, while ToHostPathLiteral changes only the form. The drive
 * table outlives the fixture, so TearDown resets it.
 */
#include "platform/files/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/text/utf8.h"

namespace ulmar {
namespace {

namespace fs = std::filesystem;

// A scratch tree mapped as drive D:, with names in the case the host happens to hold them.
class PathsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so it needs a buffer of its own that
    // may be changed, and pattern holds the real directory afterwards.
    std::string pattern = (fs::temp_directory_path() / "ulmar-paths-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "Data" / "Mapy");
    std::ofstream(root_ / "Data" / "Mapy" / "List.KEL") << "x";
    std::ofstream(root_ / "Data" / U8(u8"Lesní Úsek.txt")) << "x";
    // The drive is mapped by a small letter while the tests use both "D:" and "d:", so the
    // letter's case must not matter.
    SetDriveMapping('d', root_.string());
  }
  void TearDown() override {
    // Resetting the whole table also drops the E: drive that one test adds.
    ResetDriveMappings();
    fs::remove_all(root_);
  }
  // In C++20 a u8 literal is made of char8_t and does not convert to std::string, so its bytes are
  // read as char.
  static std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
  std::string Host(const std::string& rel) const { return (root_ / rel).string(); }

  fs::path root_;
};

TEST_F(PathsTest, ComponentsResolveWithoutRegardToCase) {
  struct Case {
    const char* internal;
    std::string host;
  };
  // Each component is matched on its own against the disk. For the file still to be created,
  // "data" becomes "Data", while "Nový" and "soubor.txt" match nothing and keep the caller's
  // spelling.
  const Case cases[] = {
      {"D:\\Data\\Mapy\\List.KEL", Host("Data/Mapy/List.KEL")},
      {"d:\\DATA\\mapy\\list.kel", Host("Data/Mapy/List.KEL")},
      {"D:/data/MAPY/List.kel", Host("Data/Mapy/List.KEL")},
      {"D:\\data\\LESNÍ ÚSEK.TXT", Host(U8(u8"Data/Lesní Úsek.txt"))},
      {"D:\\data\\lesní úsek.txt", Host(U8(u8"Data/Lesní Úsek.txt"))},
      {"D:\\data\\.\\mapy\\", Host("Data/Mapy/")},
      {"D:\\data\\Nový\\soubor.txt", Host(U8(u8"Data/Nový/soubor.txt"))},  // to be created
      {"D:\\", root_.string()},
  };
  for (const Case& c : cases) {
    const auto host = ToHostPath(c.internal);
    ASSERT_TRUE(host.has_value()) << c.internal;
    // Both sides are normalised so that a leftover "." step does not make equal paths differ.
    EXPECT_EQ(fs::path(*host).lexically_normal(), fs::path(c.host).lexically_normal())
        << c.internal;
  }
}

TEST_F(PathsTest, ExistenceTests) {
  EXPECT_TRUE(FileExists("D:\\DATA\\MAPY\\LIST.KEL"));
  EXPECT_FALSE(FileExists("D:\\data\\mapy"));
  EXPECT_TRUE(DirectoryExists("d:\\data\\mapy"));
  EXPECT_TRUE(DirectoryExists("D:\\data\\mapy\\"));
  EXPECT_FALSE(DirectoryExists("D:\\data\\mapy\\list.kel"));
  EXPECT_FALSE(FileExists("D:\\data\\chybí.kel"));
  EXPECT_FALSE(FileExists("Q:\\data\\mapy\\list.kel"));  // no such drive
  EXPECT_FALSE(FileExists(""));
}

TEST_F(PathsTest, SeveralMatchesTakeTheFirstByBytes) {
  std::ofstream(root_ / "Data" / "mapy") << "";  // a file beside the directory "Mapy"
  const auto host = ToHostPath("D:\\data\\MAPY");
  ASSERT_TRUE(host);
  // "MAPY" is neither name exactly, so the byte order decides: 'M' is 0x4D and 'm' is 0x6D.
  EXPECT_EQ(*host, Host("Data/Mapy"));                          // "Mapy" < "mapy"
  EXPECT_EQ(*ToHostPath("D:\\data\\mapy"), Host("Data/mapy"));  // the exact name wins
}

TEST_F(PathsTest, RootAndDriveForms) {
  // The literal form does not look at the disk: C: stands for the host root and "LIB" keeps its
  // letters. A drive that is not mapped gives no value rather than a guess.
  EXPECT_EQ(ToHostPathLiteral("C:\\usr\\LIB"), "/usr/LIB");
  EXPECT_EQ(ToHostPathLiteral("\\usr\\lib"), "/usr/lib");
  EXPECT_EQ(ToHostPathLiteral("/usr/lib"), "/usr/lib");
  EXPECT_EQ(ToHostPathLiteral("\\\\server\\share\\x"), "/server/share/x");
  EXPECT_EQ(ToHostPathLiteral("a\\b.txt"), "a/b.txt");
  EXPECT_FALSE(ToHostPathLiteral("E:\\x").has_value());
  EXPECT_FALSE(ToHostPath("").has_value());
  EXPECT_EQ(*ToHostPath("c:\\USR"), "/usr");
}

TEST_F(PathsTest, BackToTheInternalForm) {
  EXPECT_EQ(FromHostPath(Host(U8(u8"Data/Lesní Úsek.txt"))), "D:\\Data\\Lesní Úsek.txt");
  EXPECT_EQ(FromHostPath(root_.string()), "D:\\");
  EXPECT_EQ(FromHostPath("/etc/passwd"), "C:\\etc\\passwd");
  EXPECT_EQ(FromHostPath("rel/x"), "rel\\x");
  SetDriveMapping('E', root_.string() + "/Data");
  // Data/Mapy lies below both D: and E:, and E: wins because its root takes up more of the path.
  EXPECT_EQ(FromHostPath(Host("Data/Mapy")), "E:\\Mapy");  // the deepest drive root wins
  // A sibling whose name merely begins with the drive root is not on that drive.
  std::string sibling = "C:" + root_.string() + "x\\y";
  for (char& c : sibling)
    if (c == '/') c = '\\';
  // The text begins with the root of D:, but the next character is "x" and not a separator, so the
  // path falls back to C:.
  EXPECT_EQ(FromHostPath(root_.string() + "x/y"), sibling);
}

}  // namespace
}  // namespace ulmar
