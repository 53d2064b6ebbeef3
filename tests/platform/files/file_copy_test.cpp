/*
 * Checks a file copy by its return value and by the bytes that end up on the host, for a source
 * named in other letter case, a missing source and a missing target directory.
 */
#include "platform/files/file_copy.h"

#include <gtest/gtest.h>

#include "platform/files/paths.h"
#include "support/scratch_dir.h"

namespace ulmar {
namespace {

using testing::ScratchDir;

TEST(FileCopy, CopiesAndReportsWhatItCouldNot) {
  ScratchDir dir;
  // The length is given so that the zero byte stays inside the string: 5 + 1 + 8 = 14 bytes.
  ScratchDir::Put(dir.File("a.ulm"), std::string("bytes\0and more", 14));
  ScratchDir::Put(dir.File("b.ulm"), "old");
  EXPECT_TRUE(CopyFileVerified(FromHostPath(dir.File("A.ULM")), FromHostPath(dir.File("b.ulm"))));
  EXPECT_EQ(ScratchDir::Contents(dir.File("b.ulm")), std::string("bytes\0and more", 14));
  EXPECT_FALSE(CopyFileVerified(FromHostPath(dir.File("none")), FromHostPath(dir.File("c"))));
  EXPECT_FALSE(std::filesystem::exists(dir.File("c")));
  EXPECT_FALSE(
      CopyFileVerified(FromHostPath(dir.File("a.ulm")), FromHostPath(dir.File("no/dir/c"))));
}

}  // namespace
}  // namespace ulmar
