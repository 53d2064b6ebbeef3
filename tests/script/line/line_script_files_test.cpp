/*
 * Runs scripts from files kept in a directory that the fixture makes for each test and removes
 * afterwards, and checks how interpreters find files, call one another and stop at a nesting
 * limit. Further tests cover the directory and positional parameters, and the two cases where work
 * waits for the application's message loop: smart mode and CLOSE().
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "line/line_script_test_support.h"
#include "model/world/world.h"
#include "platform/files/paths.h"

namespace ulmar::test {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class LineScriptFileTest : public LineScriptTest {
protected:
  void SetUp() override {
    LineScriptTest::SetUp();
    // The process id and the test name keep tests apart when several test processes run at the
    // same time, so one's TearDown cannot delete another's files.
    dir = fs::temp_directory_path() /
          ("ulmar_line_script_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    LineScriptTest::TearDown();
  }
  // Writes the file and gives its internal path.
  std::string Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends as the test wrote them, both \r\n and \n. The temporary
    // stream is closed at the end of the statement, so the file is complete before its path is
    // handed out.
    std::ofstream(dir / name, std::ios::binary) << text;
    return FromHostPath((dir / name).string());
  }

  fs::path dir;
};

TEST_F(LineScriptFileTest, CallRunsASecondFileWithItsOwnVariables) {
  // The called script sets N to 9, yet the caller still reads its own 4. The active element is
  // shared, so the change to S stays.
  const std::string sub = Write("sub.kel", "ACTIVEELEMENT.S = 'sub'\r\nN = {9}\r\n");
  const Lines result = Run({"N:INTEGER", "N = {4}", "CALL(" + sub + ")", "N"});
  EXPECT_EQ(result, Lines{"4"});
  EXPECT_EQ(R->S, "sub");
}

TEST_F(LineScriptFileTest, CallNestingIsLimited) {
  // The path is worked out before the file exists, because the script has to contain its own path.
  const std::string self = FromHostPath((dir / "self.kel").string());
  Write("self.kel", "ACTIVEELEMENT.I = {I + 1}\nCALL(" + self + ")\n");
  const Lines result = Run({"CALL(" + self + ")", "ACTIVEELEMENT.S = 'after'"});
  ASSERT_EQ(result.size(), 2u);
  // The value of the last statement comes first and the error line follows it, although the error
  // happened earlier.
  EXPECT_EQ(result[0], "after");
  EXPECT_EQ(result[1].rfind("ERROR 2: Soubor " + self, 0), 0u) << result[1];
  EXPECT_NE(result[1].find("Příliš hluboké vnoření CALL"), std::string::npos) << result[0];
  EXPECT_EQ(R->I, TCommandLine::kMaxCallDepth);
  EXPECT_EQ(R->S, "after") << "the caller goes on";
}

TEST_F(LineScriptFileTest, FileRunsFromTheActualDirectory) {
  Write("main.kel", "// a script\r\nACTIVEELEMENT.S = 'from file'\r\n\r\nACTIVEELEMENT.S\r\n");
  ElementPtr<TCommandLine> interpreter(NewInterpreter());
  interpreter->SetActualDirectory(FromHostPath(dir.string()));
  // The directory was given without a backslash; the setter adds it, so that a bare file name can
  // follow.
  EXPECT_EQ(interpreter->GetActualDirectory().back(), '\\');
  interpreter->SetFileName("main.kel");
  interpreter->DoIt();
  EXPECT_EQ(interpreter->GetResultLines(), Lines{"from file"});
  EXPECT_EQ(R->S, "from file");
}

TEST_F(LineScriptFileTest, MissingFileReportsCodeOne) {
  ElementPtr<TCommandLine> interpreter(NewInterpreter());
  const std::string directory = FromHostPath(dir.string()) + "\\";
  interpreter->SetActualDirectory(directory);
  interpreter->SetFileName("nosuch.kel");
  interpreter->DoIt();
  EXPECT_EQ(interpreter->GetResultLines(),
            Lines{"ERROR 1: Skriptový soubor " + directory + "nosuch.kel nenalezen !"});
}

TEST_F(LineScriptTest, ActualDirectoryKeepsOneTrailingBackslash) {
  ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
  for (auto [given, stored] :
       {std::pair{"C:\\data", "C:\\data\\"}, {"C:\\data\\", "C:\\data\\"}, {"", "\\"}}) {
    interpreter->SetPropertyStringByName("ActualDirectory", given);
    EXPECT_EQ(interpreter->GetActualDirectory(), stored) << given;
  }
}

TEST_F(LineScriptTest, PositionalParametersOfTheInterpreter) {
  ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
  interpreter->SetPropertyNumber(0, "a.kel");
  interpreter->SetPropertyNumber(1, "C:\\x");
  EXPECT_EQ(interpreter->GetFileName(), "a.kel");
  EXPECT_EQ(interpreter->GetActualDirectory(), "C:\\x\\");
  // With no active element set, the interpreter works on World.
  EXPECT_EQ(interpreter->GetActiveElement(), World);
}

// Counts the done messages and passes each one on, so that counting does not replace the inherited
// handling.
class TDoneCounter : public TBasicMainTool {
  ULMAR_CLASS(TDoneCounter, TBasicMainTool)

  int Done = 0;
  void on_tm_Done(TUlmarMessage*& message, bool& handled) override {
    ++Done;
    inherited::on_tm_Done(message, handled);
  }
};
ULMAR_DEFINE_CLASS(TDoneCounter, "line_script_test")

TEST_F(LineScriptTest, SmartModeRunsOneLinePerMessage) {
  auto* counter = New<TDoneCounter>();
  ElementPtr<TCommandLine> interpreter(NewInterpreter());
  interpreter->SmartMode = true;
  interpreter->SetLines(
      {"ACTIVEELEMENT.I = {1}", "", "ACTIVEELEMENT.I = {2}", "ACTIVEELEMENT.I = {3}"});
  // In smart mode DoIt only starts the run: the interpreter is busy, but no line has run yet.
  interpreter->DoIt();
  EXPECT_TRUE(interpreter->GetBusy());
  EXPECT_EQ(R->I, 0);
  // Four lines need only three messages up to I = 3, so the empty line takes no message of its
  // own. The interpreter is still busy after the last line; the end comes with the messages
  // processed below.
  for (int expected : {1, 2, 3}) {
    app->ProcessMessage();
    EXPECT_EQ(R->I, expected);
    EXPECT_TRUE(interpreter->GetBusy());
  }
  app->ProcessMessages();
  EXPECT_FALSE(interpreter->GetBusy());
  EXPECT_EQ(counter->Done, 1);
}

TEST_F(LineScriptTest, CloseAsksTheApplicationToEnd) {
  ElementPtr<TCommandLine> interpreter(NewInterpreter());
  interpreter->SetLine("CLOSE()");
  interpreter->DoIt();
  EXPECT_FALSE(main->QuitRequested) << "posted, not sent";
  app->ProcessMessages();
  EXPECT_TRUE(main->QuitRequested);
}

// Interpreters that run inside one another are limited like CALL, and none runs itself.
TEST_F(LineScriptFileTest, InterpretersRunningInsideOneAnotherAreLimited) {
  const std::string self = FromHostPath((dir / "again.kel").string());
  Write("again.kel", "ACTIVEELEMENT.I = {I + 1}\nF:STRING\nF = {'" + self + "'}\nCommandLine(F)\n");
  const Lines result =
      Run({"F:STRING", "F = {'" + self + "'}", "CommandLine(F)", "ACTIVEELEMENT.S = 'after'"});
  EXPECT_EQ(R->I, TCommandLine::kMaxCallDepth);
  EXPECT_EQ(R->S, "after");
  ASSERT_FALSE(user->Records().empty());
  EXPECT_NE(user->Records().back().text.find("Příliš hluboké vnoření skriptů"), std::string::npos)
      << user->Records().back().text;

  R->S.clear();
  const Lines refused = Run({"SELF.DOIT()", "ACTIVEELEMENT.S = 'not reached'"});
  ASSERT_FALSE(refused.empty());
  EXPECT_NE(refused.back().find("Skript tohoto interpretu už běží"), std::string::npos)
      << refused.back();
  EXPECT_EQ(R->S, "");

  // An interpreter in the tree that runs itself reports it on its own.
  Run({"ACTIVEELEMENT.CREATEELEMENT(TCommandLine, X)", "ACTIVEELEMENT.X.ByDDE = 'TRUE'",
       "ACTIVEELEMENT.X.Line = {'WORLD.ObjectModel.R.X.DOIT()'}", "ACTIVEELEMENT.X.DOIT()"});
  // X belongs to R, so it outlives the interpreter that created it and its error lines can still
  // be read here. It is freed at the end of the test.
  auto* x = dynamic_cast<TCommandLine*>(R->FindElementName("X"));
  ASSERT_NE(x, nullptr);
  ASSERT_EQ(x->GetErrorLines().size(), 1u);
  EXPECT_NE(x->GetErrorLines()[0].find("Skript tohoto interpretu už běží"), std::string::npos);
  x->Free();
}

}  // namespace
}  // namespace ulmar::test
