/*
 * Scripts are written to a temporary directory, run through RunScriptFile, and judged by exit
 * status, output stream and error stream. Line scripts print results and error lines to the
 * output, while message boxes and protocol texts go to the error stream. Scripts that start with
 * PROGRAM put all of these in the output. The fixture clears both streams before each run and
 * checks after each test that no element has stayed alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "model/core/element_handles.h"
#include "model/core/world_hooks.h"
#include "model/package.h"
#include "model/tools/tool.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "script/script_classes.h"
#include "script/script_runner.h"

namespace ulmar::test {
namespace {

namespace fs = std::filesystem;

// Says something in the protocol and in a message box.
class TTalker : public TTool {
  ULMAR_CLASS(TTalker, TTool)

  void DoIt() override {
    inherited::DoIt();
    PostProtocolText("do protokolu: žluťoučký kůň");
    ShowMessage("okno: úpěl ďábelské ódy");
  }
};
ULMAR_DEFINE_CLASS(TTalker, "script_runner_test")

class ScriptRunnerTest : public ::testing::Test {
protected:
  // The tool class is registered once per process, as the static initializer runs only for the
  // first test. The element count is taken afterwards, so whatever loading and registering create
  // is not held against the test.
  void SetUp() override {
    LoadPackage({RegisterScriptClasses});
    static const bool registered = [] {
      RegisterToolClass<TTalker>();
      return true;
    }();
    (void)registered;
    live_at_start_ = LiveElementCount();
    // Process id and test name together keep test processes that run at the same time out of each
    // other's files.
    dir = fs::temp_directory_path() /
          ("ulmar_runner_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Creating root creates dir as well, so Write can put files into either.
    fs::create_directories(dir / "root");
  }
  void TearDown() override {
    fs::remove_all(dir);
    EXPECT_EQ(LiveElementCount(), live_at_start_) << "elements leaked or freed twice";
  }
  // Bytes as they stand: scripts are Windows-1250 files.
  fs::path Write(const fs::path& name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a script is run. Writing the same name again replaces the old content, which the
    // table tests rely on.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  int RunScript(const fs::path& script, const std::string& root = "") {
    // Clearing both streams lets a test that runs several scripts compare the text of the latest
    // run alone.
    out.str("");
    err.str("");
    return RunScriptFile({script.string(), root}, out, err);
  }

  ScopedApplication app;
  fs::path dir;
  std::ostringstream out;
  std::ostringstream err;

private:
  size_t live_at_start_ = 0;
};

// The bytes above 0x7F differ between the two encodings, so the exact comparison shows that the
// value was converted on its way out. The element name D\xEDlec is used in a later path too, so
// names must survive the same reading.
TEST_F(ScriptRunnerTest, WindowsTwelveFiftyScriptPrintsItsCzechLettersInUtf8) {
  // "Žluťoučký kůň" and "Dílec" in Windows-1250 bytes.
  const fs::path script =
      Write("czech.kel",
            "ACTIVEELEMENT = WORLD.ObjectModel\r\n"
            "ACTIVEELEMENT.CREATEELEMENT(TStringElement, D\xEDlec)\r\n"
            "ACTIVEELEMENT.D\xEDlec.Value = '\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2'\r\n"
            "ACTIVEELEMENT.ELEMENT.Value\r\n");
  EXPECT_EQ(RunScript(script), 0);
  EXPECT_EQ(out.str(), std::string(reinterpret_cast<const char*>(u8"Žluťoučký kůň\n")));
  EXPECT_EQ(err.str(), "");
}

// The failing first line does not stop the script: the second still prints TWorld. The error text
// comes after that result in the output, although its line came first.
TEST_F(ScriptRunnerTest, ErrorLinesGoToTheOutputAndSetTheExitStatus) {
  const fs::path script = Write("bad.kel", "WORLD = 'a'\nACTIVEELEMENT.Name\n");
  EXPECT_EQ(RunScript(script), 1);
  EXPECT_EQ(out.str(), std::string(reinterpret_cast<const char*>(
                           u8"TWorld\nERROR 9: Chyba .. Chybný objekt nebo properta na levé "
                           u8"straně výrazu : WORLD = 'a'\n")));
}

// The report goes to the output stream, not the error stream. Only pieces of it are compared,
// because the full text may carry the temporary path.
TEST_F(ScriptRunnerTest, MissingScriptIsReportedAsCodeOne) {
  EXPECT_EQ(RunScript(dir / "none.kel"), 1);
  EXPECT_EQ(out.str().rfind("ERROR 1: Skriptov", 0), 0u) << out.str();
  EXPECT_NE(out.str().find("none.kel nenalezen !"), std::string::npos) << out.str();
}

// Neither kind of message counts as a failure, so the status stays 0.
TEST_F(ScriptRunnerTest, ProtocolAndMessageBoxesGoToTheErrorStream) {
  const fs::path script = Write("talk.kel", "TTalker()\n");
  EXPECT_EQ(RunScript(script), 0);
  EXPECT_NE(err.str().find(reinterpret_cast<const char*>(u8"do protokolu: žluťoučký kůň\n")),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find(reinterpret_cast<const char*>(u8"okno: úpěl ďábelské ódy\n")),
            std::string::npos)
      << err.str();
}

TEST_F(ScriptRunnerTest, RootDirectoryResolvesCalledScripts) {
  Write("root/sub.kel", "WORLD.ObjectModel.Name\n");
  // Two different files share the name sub.kel, one in root and one beside main.kel, so the result
  // depends on which directory the call is resolved against.
  Write("sub.kel", "'wrong directory'\n");
  const fs::path script = Write("main.kel",
                                "CALL(sub.kel)\nWORLD.ObjectModel.CREATEELEMENT(TStringElement, "
                                "x)\nWORLD.ObjectModel.x.Value = 'called'\n");
  EXPECT_EQ(RunScript(script, (dir / "root").string()), 0) << out.str();
  EXPECT_EQ(out.str(), "called\n");
  // Without a root the script's own directory is the root.
  Write("sub.kel", "NOSUCHCOMMAND()\n");
  // The copy in root is still valid, so status 1 can only come from the rewritten copy beside
  // main.kel.
  EXPECT_EQ(RunScript(script), 1);
  EXPECT_NE(out.str().find("chybn"), std::string::npos) << out.str();
}

// A file whose first line holds PROGRAM is compiled and run as the script window runs it:
// its report, boxes and protocol texts go to the output in the order they come.
TEST_F(ScriptRunnerTest, ProgramsRunAsTheScriptWindowRunsThem) {
  // Broken fails while compiling, so its output has no "Running..." line. Fails compiles and then
  // stops at the division by zero, so it has both stages. Talks expects the box text ahead of the
  // protocol text, although TTalker posts the protocol text first.
  struct Case {
    const char* text;
    int status;
    const char8_t* output;
  };
  const Case cases[] = {
      {"program Fine;\nBEGIN\n  x : INTEGER := 1;\nEND.\n", 0,
       u8"Compiling...\n    [OK]...\nRunning...\n    [OK]...Done\n"},
      {"PROGRAM Broken;\r\nBEGIN\r\n  x := 1\r\nEND.\r\n", 1,
       u8"Compiling...\n    [Error]...Očekávám ; 3 1\n"},
      {"PROGRAM Fails;\nBEGIN\n  x : INTEGER := 1 DIV 0;\nEND.\n", 1,
       u8"Compiling...\n    [OK]...\nRunning...\nTypová neshoda\n    [Error]...!\n"},
      {"PROGRAM Says;\nBEGIN\n  ShowMessage('Žluťoučký kůň');\n  ShowMessage(Text: "
       "\"done\");\nEND.\n",
       0, u8"Compiling...\n    [OK]...\nRunning...\nŽluťoučký kůň\ndone\n    [OK]...Done\n"},
      {"PROGRAM Talks;\nBEGIN\n  TTalker();\nEND.\n", 0,
       u8"Compiling...\n    [OK]...\nRunning...\nokno: úpěl ďábelské ódy\n"
       u8"do protokolu: žluťoučký kůň\n    [OK]...Done\n"},
  };
  for (const Case& c : cases) {
    const fs::path script = Write("program.kel", c.text);
    EXPECT_EQ(RunScript(script), c.status) << c.text;
    EXPECT_EQ(out.str(), std::string(reinterpret_cast<const char*>(c.output))) << c.text;
    // Even the texts of TTalker, which a line script sends to the error stream, must not appear
    // there for a program.
    EXPECT_EQ(err.str(), "") << c.text;
  }
  // only the first line decides
  const fs::path script = Write("lines.kel", "'first'\n'PROGRAM'\n");
  // PROGRAM stands on the second line here, so the file is run as a line script and the compiler's
  // report is absent.
  EXPECT_EQ(RunScript(script), 0);
  EXPECT_EQ(out.str().find("Compiling..."), std::string::npos) << out.str();
}

// Each program checks itself, and a run that ends in "Done" with status 0 means that its checks
// held.
TEST_F(ScriptRunnerTest, TheProgramsOfTheTestDataHoldTheirChecks) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ULMAR_TEST_DATA) / "programs")) {
    if (entry.path().extension() != ".kel") continue;
    ++count;
    EXPECT_EQ(RunScript(entry.path()), 0) << entry.path() << "\n" << out.str();
    EXPECT_NE(out.str().find("    [OK]...Done\n"), std::string::npos) << out.str();
  }
  // A floor on the count keeps the test from passing when the directory holds few or no scripts,
  // since the loop alone would then check nothing.
  EXPECT_GE(count, 5);
}

TEST_F(ScriptRunnerTest, PathThatIsNoRegularFileIsRefused) {
  fs::create_directories(dir / "scripts");
  // The list mixes existing directories, a missing path with a trailing slash, and a device that
  // exists but is no regular file.
  const std::string paths[] = {"/", (dir / "scripts").string(), (dir / "scripts").string() + "/",
                               (dir / "nothere").string() + "/", "/dev/null"};
  for (const std::string& path : paths) {
    EXPECT_EQ(RunScript(path), 1) << path;
    // The refusal is written to the error stream only, unlike the report of a missing script,
    // which goes to the output.
    EXPECT_EQ(out.str(), "") << path;
    EXPECT_NE(err.str().find("not a script file"), std::string::npos) << path << ": " << err.str();
  }
}

// Scripts that the script runs report in message boxes: such an error fails the run too.
TEST_F(ScriptRunnerTest, ErrorShownByAScriptInsideTheScriptFailsTheRun) {
  struct Case {
    const char* script;
    const char8_t* shown;  // in the error stream's UTF-8
  };
  // The first case fails on a missing file, the second inside a TCommandLine element that the
  // script creates and starts with DOIT. In both the error text reaches the error stream and the
  // status still becomes 1.
  const Case cases[] = {
      {"TCommandLine(FileName:'nosuch')\n", u8"nosuch nenalezen !"},
      {"ACTIVEELEMENT = WORLD.ObjectModel\n"
       "ACTIVEELEMENT.CREATEELEMENT(TCommandLine, I)\n"
       "ACTIVEELEMENT.I.Line = 'ACTIVEELEMENT'\n"
       "ACTIVEELEMENT.I.DOIT()\n",
       u8"Chyba .. nastavení aktivního elementu: ACTIVEELEMENT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunScript(Write("inner.kel", c.script)), 1) << c.script << err.str();
    EXPECT_NE(err.str().find(reinterpret_cast<const char*>(c.shown)), std::string::npos)
        << err.str();
  }
  // A plain message is no error.
  EXPECT_EQ(RunScript(Write("talk.kel", "TTalker()\n")), 0);
}

// AsString of a Boolean is its lower-case text, the same in every run.
TEST_F(ScriptRunnerTest, BooleanAsStringIsTheSameInEveryRun) {
  const fs::path script = Write("boolean.kel",
                                "ACTIVEELEMENT = WORLD.ObjectModel\n"
                                "ACTIVEELEMENT.CREATEELEMENT(TBooleanElement, B)\n"
                                "ACTIVEELEMENT.B.AsString\n");
  for (int run = 0; run < 3; ++run) {
    EXPECT_EQ(RunScript(script), 0) << err.str();
    EXPECT_EQ(out.str(), "false\n");
  }
}

}  // namespace
}  // namespace ulmar::test
