#include "platform/application/process_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/scratch_dir.h"

namespace ulmar {
namespace {

using testing::ScratchDir;

TEST(ProcessLaunchTest, ArgumentsArriveAsGiven) {
  ScratchDir dir;
  const std::string out = dir.File("args");
  ScratchDir::Put(
      dir.File("p.sh"),
      "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$0.tmp\"\nmv \"$0.tmp\" " +
          out + "\n");
  ASSERT_EQ(::chmod(dir.File("p.sh").c_str(), 0755), 0);
  std::string error;
  ASSERT_TRUE(LaunchDetached({dir.File("p.sh"), "a b", "$(x)", ";", ""}, &error)) << error;
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ScratchDir::Contents(out), "[a b][$(x)][;][]");
}

// The program starts in the directory given; the caller's own directory stays.
TEST(ProcessLaunchTest, StartsInTheWorkingDirectoryGiven) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.File("work"));
  const std::string out = dir.File("where");
  ScratchDir::Put(dir.File("p.sh"), "#!/bin/sh\npwd > \"$0.tmp\"\nmv \"$0.tmp\" " + out + "\n");
  ASSERT_EQ(::chmod(dir.File("p.sh").c_str(), 0755), 0);
  const std::filesystem::path before = std::filesystem::current_path();
  std::string error;
  ASSERT_TRUE(LaunchDetached({dir.File("p.sh")}, &error, dir.File("work"))) << error;
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ScratchDir::Contents(out),
            std::filesystem::canonical(dir.File("work")).string() + "\n");
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_FALSE(LaunchDetached({dir.File("p.sh")}, &error, dir.File("none")));
}

TEST(ProcessLaunchTest, FailuresAreReported) {
  std::string error;
  EXPECT_FALSE(LaunchDetached({}, &error));
  EXPECT_FALSE(LaunchDetached({"/nonexistent/program"}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(LaunchDetached({"true"}));  // found in PATH
}

TEST(ProcessLaunchTest, CommandWords) {
  EXPECT_EQ(SplitCommandWords("  gedit\t--new-window  x "),
            (std::vector<std::string>{"gedit", "--new-window", "x"}));
  EXPECT_TRUE(SplitCommandWords(" ").empty());
}

}  // namespace
}  // namespace ulmar
