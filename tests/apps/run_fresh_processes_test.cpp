// `ulmar run` gives the same bytes in every fresh process: nothing it prints depends on the
// memory, the clock or the environment a process starts with.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// Standard output of the command, in a shell of its own with an empty environment.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(("env -i /bin/sh -c '" + command + "' 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

TEST(RunFreshProcesses, ABooleansTextIsTheSameInEveryProcess) {
  ScratchDir dir;
  ScratchDir::Put(dir.File("b.kel"),
                  "ACTIVEELEMENT = WORLD.ObjectModel\n"
                  "ACTIVEELEMENT.CREATEELEMENT(TStringListElement, L)\n"
                  "ACTIVEELEMENT.CREATEELEMENT(TBooleanElement, B)\n"
                  "L:TStringListElement\n"
                  "L = ACTIVEELEMENT.L\n"
                  "L.NextValue = ACTIVEELEMENT.B.AsString\n");
  const std::string command = std::string(ULMAR_PROGRAM) + " run " + dir.File("b.kel");
  for (int run = 0; run < 25; ++run) ASSERT_EQ(Output(command), "false\n") << "run " << run;
}

}  // namespace
}  // namespace ulmar::test
