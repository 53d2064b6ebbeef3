// `ulmar render --out` writes its picture as models are saved: a temporary file, flushed and
// renamed over the old one, so that a disk that fills up leaves the old picture whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_support.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

TEST(RenderOutput, AFullDiskLeavesTheOldPictureWhole) {
  ScratchDir dir;
  const std::string program = ULMAR_PROGRAM;
  const std::string model = SmallModel(dir);
  ASSERT_FALSE(model.empty());
  for (const char* name : {"old.png", "old.pdf"}) {
    const std::string out = dir.File(name);
    const std::string old(3000, 'o');
    ScratchDir::Put(out, old);
    // The disk is full after 512 bytes: writes beyond them fail (the signal ignored).
    EXPECT_EQ(Shell("trap '' XFSZ; ulimit -f 1; exec " + program + " render '" + model +
                    "' --out '" + out + "' --size 2000x2000"),
              1)
        << name;
    EXPECT_EQ(ScratchDir::Contents(out), old) << name;
  }
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    ++entries;
  EXPECT_EQ(entries, 3) << "the model and the two old pictures, no temporary file";
}

}  // namespace
}  // namespace ulmar::test
