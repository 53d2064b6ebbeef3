// `ulmar` and `ulmar run` on the command line: the help on standard output, usage errors on
// standard error only, and the exit statuses that the README and the help texts give.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "platform/text/utf8.h"
#include "program_support.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

namespace ulmar::test {
namespace {

using ulmar::testing::RunTool;
using ulmar::testing::ScratchDir;

struct Outcome {
  int status = -1;
  std::string out;  // standard output alone
};

struct Case {
  std::string args;
  int status;
  bool output;
};

Outcome Ulmar(const std::string& args) {
  const ulmar::testing::ToolResult r =
      RunTool("(" + std::string(ULMAR_PROGRAM) + " " + args + " 2>/dev/null)");
  return {WIFEXITED(r.Status) ? WEXITSTATUS(r.Status) : -1, r.Output};
}

TEST(RunCommand, HelpUsageErrorsAndExitStatus) {
  ScratchDir dir;
  const std::string bad = dir.File("bad.kel");
  ScratchDir::Put(bad, "X = NEEXISTUJICI()\n");
  const Case cases[] = {
      {"", 2, false},
      {"--help", 0, true},
      {"nothing", 2, false},
      {"run", 2, false},
      {"run --help", 0, true},
      {"run --root", 2, false},
      {"run --quiet " + bad, 2, false},
      {"run " + bad + " " + bad, 2, false},
      {"run " + dir.Path().string(), 1, false},  // a directory is no script
      {"run " + bad, 1, true},                   // its error line
  };
  for (const Case& c : cases) {
    const Outcome o = Ulmar(c.args);
    EXPECT_EQ(o.status, c.status) << c.args;
    EXPECT_EQ(!o.out.empty(), c.output) << c.args << "\n" << o.out;
  }
  EXPECT_EQ(Ulmar("run " + bad).out.rfind("ERROR ", 0), 0u);
}

// A dialog built by the script is shown (headless, the user presses Enter: OK) and its show
// script, run while it shows, fills the values that the script reads afterwards.
TEST(RunCommand, AScriptBuiltDialogAndItsShowScript) {
  ScratchDir dir;
  ScratchDir::Put(dir.File("ukaz.kel"),
                  "WORLD.ObjectModel.dotaz.TTools.jmeno.Text = 'Smrk ztepilý'\n"
                  "WORLD.ObjectModel.dotaz.TTools.zalozit.Checked = 'True'\n");
  const std::string script = dir.File("dialog.kel");
  ScratchDir::Put(script,
                  "ACTIVEELEMENT = WORLD.ObjectModel\n"
                  "ACTIVEELEMENT.CREATEELEMENT(TStringListElement, Zprava)\n"
                  "ZPRAVA:TStringListElement\n"
                  "ZPRAVA = ACTIVEELEMENT.Zprava\n"
                  "ACTIVEELEMENT.CREATEELEMENT(TUlmarDialog, dotaz)\n"
                  "D:TUlmarDialog\n"
                  "D = ACTIVEELEMENT.dotaz\n"
                  "D.CREATETOOL(TUlmar_Edit, jmeno)\n"
                  "D.CREATETOOL(TUlmar_CheckBox, zalozit)\n"
                  "D.OnShowScript = 'ukaz.kel'\n"
                  "D.DOIT()\n"
                  "ZPRAVA.NextValue = {'výsledek ' + TOSTRING(D.Result)}\n"
                  "ZPRAVA.NextValue = D.TTools.jmeno.Text\n"
                  "ZPRAVA.NextValue = D.TTools.zalozit.Checked\n"
                  "ZPRAVA.ELEMENT.Value\n");
  const Outcome o = Ulmar("run " + script);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, AnsiToUtf8("výsledek 1\nSmrk ztepilý\nTrue\n"));
}

TEST(RunCommand, TheHelpNamesEveryCommandForm) {
  const std::string help = Ulmar("--help").out;
  for (const char* form : {"run SCRIPT [--root DIR]", "edit SCRIPT", "render MODEL --out FILE",
                           "render --layers FILE --out FILE"})
    EXPECT_NE(help.find(form), std::string::npos) << form;
  const std::string run = Ulmar("run --help").out;
  for (const char* part : {"--root DIR", "TWCSWorld", "PROGRAM", "[Error]...!", "Exit status"})
    EXPECT_NE(run.find(part), std::string::npos) << part;
}

// The script window's command refuses what it cannot open before any window shows.
TEST(EditCommand, UsageAndFilesThatAreNoScripts) {
  ScratchDir dir;
  ScratchDir::Put(dir.File("mapa.png"), "x");
  const Case cases[] = {
      {"edit", 2, false},
      {"edit --help", 0, true},
      {"edit a.kel b.kel", 2, false},
      {"edit " + dir.File("chybi.kel"), 1, false},
      {"edit " + dir.File("mapa.png"), 1, false},
      {"edit " + dir.Path().string(), 1, false},
  };
  for (const Case& c : cases) {
    const Outcome o = Ulmar(c.args);
    EXPECT_EQ(o.status, c.status) << c.args;
    EXPECT_EQ(!o.out.empty(), c.output) << c.args << "\n" << o.out;
  }
  EXPECT_NE(Ulmar("edit --help").out.find("PROGRAM"), std::string::npos);
}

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
  const std::string help = Ulmar("run --help").out;
  for (const char* said : {"taken from DIR", "TSave, TLoad, TSaver and\nTLoader open a relative",
                           "from the working directory"})
    EXPECT_NE(help.find(said), std::string::npos) << said;
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

// A renderer in a model that a script loads runs the script file set on it only with
// --trust-scripts; the user's own script, which sets it, is not held back.
TEST(RunCommand, ScriptFilesOfLoadedRenderersRunOnlyWhenTrusted) {
  ScratchDir dir;
  ScratchDir::Put(dir.File("make.kel"),
                  "ACTIVEELEMENT = WORLD.ObjectModel\r\n"
                  "ACTIVEELEMENT.CREATEELEMENT(TGeneralTextInterpret, R)\r\n"
                  "ACTIVEELEMENT = ACTIVEELEMENT.R\r\n"
                  "TSave('r.ulm')\r\n");
  ScratchDir::Put(dir.File("nastav.kel"), "TSave('marker.ulm')\r\n");
  ScratchDir::Put(dir.File("use.kel"),
                  "ACTIVEELEMENT = TLoad('r.ulm')\r\n"
                  "ACTIVEELEMENT.FileName = {'nastav.kel'}\r\n");
  const std::string in = dir.Path().string();
  ASSERT_EQ(Status("run make.kel", in), 0);
  ASSERT_EQ(Status("run use.kel", in), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "marker.ulm"));
  ASSERT_EQ(Status("run use.kel --trust-scripts", in), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "marker.ulm"));
}

}  // namespace
}  // namespace ulmar::test
