// The numbers of `ulmar render`'s options are read with their ranges: anything else is a
// usage error (exit status 2), never a number that wrapped, saturated or became infinite.
#include <gtest/gtest.h>

#include <string>

#include "program_support.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// Each bad option is run against a small model that does exist, so status 2 comes from the
// argument; the closing run with valid numbers must give 0, proving the command line itself works.
TEST(RenderArguments, NumbersOutOfTheirRangeOrFormAreUsageErrors) {
  ScratchDir dir;
  const std::string program = ULMAR_PROGRAM;
  const std::string model = SmallModel(dir);
  ASSERT_FALSE(model.empty());
  const std::string render =
      program + " render '" + dir.File("cesta") + "' --out '" + dir.File("x.png") + "' ";
  // Entries reach the shell as written, so inner quotes deliver a leading blank or an empty string
  // as one argument. 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits; -1e308 and 1e308 each
  // fit a double, but their difference, 2e308, does not.
  for (const char* args : {"--size 4294967297x10",
                           "--size 10x4294967297",
                           "--size 20001x10",
                           "--size 0x10",
                           "--size 1e3x10",
                           "--size 0x10x10",
                           "--size 10x10x",
                           "--size ' 10x10'",
                           "--extent -inf,-inf,inf,inf",
                           "--extent nan,0,1,1",
                           "--extent 0x10,0,1,1",
                           "--extent 0,0,1e400,1",
                           "--extent -1e308,0,1e308,1",
                           "--extent 0,0,1,1,",
                           "--extent 0,0,1,",
                           "--extent '0, 0,1,1'",
                           "--scale inf",
                           "--scale nan",
                           "--scale 1e999",
                           "--scale 0x10",
                           "--scale 0",
                           "--scale ''"})
    EXPECT_EQ(Shell(render + args), 2) << args;
  // Valid forms: capital X, exponent, plus sign, trailing point; x runs from -150 to 3.
  EXPECT_EQ(Shell(render + "--size 12X8 --extent -1.5e2,0,+3,4.25 --scale 500."), 0);
}

}  // namespace
}  // namespace ulmar::test
