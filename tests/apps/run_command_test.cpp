// `ulmar run` end to end: where the stream tools of a script write and read their files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scratch_dir.h"
#include "program_test_support.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// The stream tools open a relative file name as given, from the working directory, whatever
// --root says; TSaver and TLoader take it as their positional parameter.
TEST(RunCommand, StreamToolsOpenRelativeNamesFromTheWorkingDirectory) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.Path() / "root");
  std::filesystem::create_directories(dir.Path() / "work");
  const std::string script = dir.File("root/uloz.kel");
  ScratchDir::Put(script,
                  "X = TSave({'novy.ulm'})\r\n"
                  "Y = TSaver({'stary.ulm'})\r\n"
                  "Z = TLoader({'stary.ulm'})\r\n"
                  "W = TLoad({'novy.ulm'})\r\n");
  ASSERT_EQ(Status("run " + script + " --root " + dir.File("root"), dir.File("work")), 0);
  for (const char* name : {"novy.ulm", "stary.ulm"}) {
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "work" / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "root" / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "work" / "ULMAR.ULM"));
}

TEST(RunCommand, HelpSaysWhereRelativePathsComeFrom) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(
      ::popen((std::string(ULMAR_PROGRAM) + " run --help").c_str(), "r"), ::pclose);
  ASSERT_TRUE(pipe);
  std::string help;
  char buffer[512];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
    help.append(buffer, got);
  for (const char* said : {"taken from DIR", "TSave, TLoad, TSaver and\nTLoader open a relative",
                           "from the working directory"})
    EXPECT_NE(help.find(said), std::string::npos) << said;
}

}  // namespace
}  // namespace ulmar::test
