// The dump of a quad tree's shape: its lines, appending, and the paths it refuses.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "geometry/index/qtree_dump.h"
#include "geometry/layers/geometry_elements.h"
#include "index/index_test_support.h"
#include "model/text/string_settings.h"
#include "platform/files/paths.h"

namespace ulmar::test {
namespace {

// Gives each test its own directory and makes it the root for relative file names, so dumps land
// there and disappear with it.
class QTreeDump : public IndexTest {
protected:
  void SetUp() override {
    IndexTest::SetUp();
    // The test's name is part of the path, so tests run side by side with the same seed do not
    // share files.
    dir = std::filesystem::temp_directory_path() /
          ("qtree_dump_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    RootDirectory = FromHostPath(dir.string()) + "\\";
  }
  void TearDown() override {
    ResetStringSettings();
    std::filesystem::remove_all(dir);
    IndexTest::TearDown();
  }
  std::string Read(const std::string& name) {
    // A file that does not exist reads as an empty string, so a dump that was never written shows
    // up as a mismatch.
    std::ifstream in(dir / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path dir;
};

// With a limit of 1, the second element splits the 16-wide root into four quarters of 8. The first
// element falls in the quarter at (0, 0) and the second in the one at (8, 8), hence the counts 1,
// 0, 0, 1. Only the geometry element gets a line of its own; the plain box is merely counted.
TEST_F(QTreeDump, WritesOneLinePerNodeAndPerGeometryElementAndAppends) {
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  tree->SetQWidth(16);
  tree->MaxLeafCount = 1;
  auto* element = New<TGeometryElement>();
  element->SetByDoubleRect({1, 1, 2, 2});
  layer->AddElement(element);
  tree->Add(element);
  tree->Add(Box(9, 9, 10, 10));
  VypisQTree("strom.txt", tree.get());
  const std::string stars(51, '*');
  const std::string expected = stars + "\n" +
                               "    4 > 0.000E+00  0.000E+00         16\n"
                               "    1 = 0.000E+00  0.000E+00          8\n"
                               "        -1 > \n"
                               "    0 = 8.000E+00  0.000E+00          8\n"
                               "    0 = 0.000E+00  8.000E+00          8\n"
                               "    1 = 8.000E+00  8.000E+00          8\n";
  EXPECT_EQ(Read("strom.txt"), expected);
  VypisQTree("STROM.TXT", tree.get());  // letter case does not matter
  EXPECT_EQ(Read("strom.txt"), expected + expected);
  EXPECT_TRUE(user->Texts().empty());
}

TEST_F(QTreeDump, DeviceAndSpecialPathsAreRefusedWithTheWriteError) {
  ElementPtr<TRectEntityQTree> tree = MakeElement<TRectEntityQTree>();
  // Serves twice: as a refused name, being a directory, and as the parent of the accepted path at
  // the end.
  std::filesystem::create_directories(dir / "sub");
  for (const std::string name :
       {"NUL", "con.txt", "LPT1", "\\\\.\\COM1", "/dev/null", "/proc/self/status", "sub", ""}) {
    SCOPED_TRACE(name);
    // Emptied for each name, so the comparison below demands exactly one message per refusal.
    user->Clear();
    EXPECT_EQ(WritableTextFilePath(name), "");
    VypisQTree(name, tree.get());
    EXPECT_EQ(user->Texts(), (std::vector<std::string>{"Chyba při zápisu do souboru " + name}));
  }
  // On a host where NUL is an ordinary file name, a write that slipped through would leave this
  // file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "NUL"));
  EXPECT_EQ(WritableTextFilePath("sub\\a.txt"), (dir / "sub" / "a.txt").string());
}

}  // namespace
}  // namespace ulmar::test
