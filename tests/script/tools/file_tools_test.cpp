/*
 * Runs script tools on real files in a test directory and checks both the codes they report and
 * what is left on disk. Make builds a tool from its name and positional values, DoIt runs it, and
 * the outcome is read as text from the Result property. Most expectations are then confirmed with
 * std::filesystem or a fresh read of the file, so a wrong result code cannot hide a wrong effect.
 * Table-driven cases share one directory, and in some tables a row depends on the rows before it.
 * The process test also needs a marker file, because the started program writes its output on its
 * own schedule.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "model/core/world_hooks.h"
#include "model/text/string_settings.h"
#include "tools/tool_test_support.h"

namespace ulmar::test {
namespace {

namespace fs = std::filesystem;

class FileToolTest : public ToolTest {
protected:
  // Runs the tool; its Result.
  std::string Run(TTool& tool) {
    tool.DoIt();
    return tool.GetPropertyStringByName("Result");
  }
  // The tool is local to this call. A test that also checks Error, or runs the tool twice, keeps
  // its own pointer and uses the other overload.
  std::string Run(const std::string& tool_name, const std::vector<std::string>& positions) {
    ElementPtr<TTool> tool = Make(tool_name, positions);
    return Run(*tool);
  }
};

TEST_F(FileToolTest, CopyFileCopiesInBlocksAndReportsSuccess) {
  std::string bytes;
  // The cast keeps the low byte of i * 7, and as 7 shares no factor with 256, all 256 byte values
  // turn up, zero and line ends included. A copy that treated the data as text would differ.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7);
  Write("big.bin", bytes);
  Write("exact.bin", std::string(2048, 'x'));  // the last block comes back empty
  Write("empty.bin", "");
  for (const char* name : {"big.bin", "exact.bin", "empty.bin"}) {
    SCOPED_TRACE(name);
    ElementPtr<TTool> copy = Make("TCopyFile", {name, std::string("copy of ") + name});
    EXPECT_EQ(Run(*copy), "0");
    EXPECT_EQ(copy->Error, 0);
    EXPECT_EQ(Read(std::string("copy of ") + name), Read(name));
  }
}

TEST_F(FileToolTest, CopyFileShowsTheProgressOfAFileLargerThanProgressSize) {
  Write("big.bin", std::string(5000, 'b'));
  Write("small.bin", std::string(1024, 's'));
  struct Case {
    const char* from;
    const char* size;
    bool shown;
  };
  // The limit is strict: 5000 bytes exceed 4999 but not 5000. A size of 0 stands for 1024, so the
  // 5000-byte file shows progress and the 1024-byte file, exactly at the limit, does not.
  const Case cases[] = {{"big.bin", "4999", true},
                        {"big.bin", "5000", false},
                        {"big.bin", "0", true},  // 1024
                        {"small.bin", "0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.size);
    // The main object outlives the pass, so the state and the counter are cleared or an earlier
    // case would count for this one.
    main->ProgressState = {};
    main->ProgressMessages = 0;
    ElementPtr<TTool> copy = Make("TCopyFile", {c.from, "copy.bin", c.size});
    EXPECT_EQ(Run(*copy), "0");
    // Pending messages are handled before the counter is read, so progress still waiting in the
    // queue is counted too.
    ProcessPendingMessages();
    EXPECT_EQ(main->ProgressMessages > 0, c.shown);
    // Without progress the state is still the cleared one, and the checks below would not apply.
    if (!c.shown) continue;
    EXPECT_EQ(main->ProgressState.ProcessName, std::string("Copy ") + c.from);
    EXPECT_EQ(main->ProgressState.MaxProgress, 5000);
    EXPECT_EQ(main->ProgressState.Progress, 5000);
    EXPECT_EQ(main->ProgressState.Text, "copy.bin");
    EXPECT_FALSE(main->ProgressState.Active) << "ended";
  }
}

TEST_F(FileToolTest, CopyFileErrorCodes) {
  Write("a.txt", "source");
  // Longer than the six bytes of "source", so a copy that failed to cut the old content off would
  // leave a tail behind.
  Write("old.txt", "a longer text that the copy replaces");
  fs::create_symlink(dir / "a.txt", dir / "link.txt");
  struct Case {
    std::string from;
    std::string to;
    std::string result;
  };
  // Code 1 means that no source was found, 3 that the target cannot be written or is the source
  // itself. The same file has to be recognised through letter case, absolute path and link, in
  // both directions.
  const Case cases[] = {
      {"missing.txt", "b.txt", "1"},
      {"", "b.txt", "1"},
      {"a.txt", "no such dir\\b.txt", "3"},
      {"a.txt", "", "3"},
      {"a.txt", "a.txt", "3"},            // the same file: the source stays
      {"a.txt", "A.TXT", "3"},            // another spelling of it
      {"a.txt", Internal("a.txt"), "3"},  // its absolute path
      {"a.txt", "link.txt", "3"},         // a link to it
      {"link.txt", "a.txt", "3"},
      {"a.txt", "old.txt", "0"},  // an existing file is replaced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " -> " + c.to);
    ElementPtr<TTool> copy = Make("TCopyFile", {c.from, c.to});
    EXPECT_EQ(Run(*copy), c.result);
    EXPECT_EQ(copy->Error, std::stoi(c.result));
    // Read again after each row: opening the target for writing before noticing that it is the
    // source would have emptied it.
    EXPECT_EQ(Read("a.txt"), "source");
  }
  EXPECT_EQ(Read("old.txt"), "source");
}

TEST_F(FileToolTest, CopyFileReusedAfterAnErrorReportsSuccess) {
  Write("a.txt", "x");
  ElementPtr<TTool> copy = Make("TCopyFile", {"missing.txt", "b.txt"});
  EXPECT_EQ(Run(*copy), "1");
  // Position 0 is the source name. The second run must clear the code 1 left by the first, in
  // Result and in Error.
  copy->SetPropertyNumber(0, "a.txt");
  EXPECT_EQ(Run(*copy), "0");
  EXPECT_EQ(copy->Error, 0);
}

TEST_F(FileToolTest, CopyFileOfAnUnreadableFileIsErrorTwo) {
  // Permission bits do not stop root from reading, so the copy would succeed there and the
  // expected code could not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Write("locked.txt", "x");
  fs::permissions(dir / "locked.txt", fs::perms::none);
  EXPECT_EQ(Run("TCopyFile", {"locked.txt", "b.txt"}), "2");
  // A source that cannot be opened leaves no empty target behind.
  EXPECT_FALSE(fs::exists(dir / "b.txt"));
}

TEST_F(FileToolTest, CopyFileOfAPipeFindsNoFileAndDoesNotWait) {
  // Opening a pipe for reading normally blocks until a writer appears, and none does here. The
  // tool has to see that this is no regular file before it opens it, or the test would hang.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(Run("TCopyFile", {"pipe", "b.txt"}), "1");
  EXPECT_FALSE(fs::exists(dir / "b.txt"));
}

TEST_F(FileToolTest, ExistsDeleteAndForceDirectories) {
  Write("Data\\Mapa.kel", "m");
  struct Case {
    const char* tool;
    std::string path;
    const char* result;
  };
  // The rows run in order on one directory: the created directory is looked up by the next row,
  // and the deletion shows in the row after it. TDeleteFile gives an empty Result whether or not
  // the file was there, so that later lookup is what proves the deletion.
  const Case cases[] = {
      {"TFileExists", "Data\\Mapa.kel", "true"},
      {"TFileExists", "DATA\\mapa.KEL", "true"},  // letter case of data from elsewhere
      {"TFileExists", "Data", "false"},
      {"TFileExists", "", "false"},
      {"TDirectoryExists", "data", "true"},
      {"TDirectoryExists", "Data\\Mapa.kel", "false"},
      {"TForceDirectories", "new\\deep\\dir", "0"},
      {"TDirectoryExists", "new\\deep\\dir", "true"},
      {"TForceDirectories", "new", "0"},  // already there
      {"TForceDirectories", "", "1"},
      {"TForceDirectories", "Data\\Mapa.kel\\sub", "1"},  // below a file
      {"TDeleteFile", "data\\mapa.kel", ""},
      {"TFileExists", "Data\\Mapa.kel", "false"},
      {"TDeleteFile", "Data\\Mapa.kel", ""},  // no longer there: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " " + c.path);
    EXPECT_EQ(Run(c.tool, {c.path}), c.result);
  }
  EXPECT_TRUE(fs::is_directory(dir / "new" / "deep" / "dir"));
  EXPECT_FALSE(fs::exists(dir / "Data" / "Mapa.kel"));
}

TEST_F(FileToolTest, CopyDirectoryCopiesTheTreeUnderItsOwnName) {
  Write("src\\tree\\a\\x.txt", "x");
  Write("src\\tree\\b.txt", "b");
  fs::create_directories(dir / "src" / "tree" / "empty");
  fs::create_directories(dir / "out");
  // The last part of the source path is appended to the target: src\tree copied to out becomes
  // out\tree. Directories without files come along too.
  EXPECT_EQ(Run("TCopyDirectory", {"src\\tree", "out"}), "0");
  EXPECT_EQ(Read("out/tree/a/x.txt"), "x");
  EXPECT_EQ(Read("out/tree/b.txt"), "b");
  EXPECT_TRUE(fs::is_directory(dir / "out" / "tree" / "empty"));
  EXPECT_EQ(Run("TCopyDirectory", {"src\\nothing", "out"}), "1");
  // The target directory must already exist; it is not created on demand, and the code differs
  // from that of a missing source.
  EXPECT_EQ(Run("TCopyDirectory", {"src\\tree", "nowhere"}), "2");
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(FileToolTest, CopyDirectoryCountsAndNamesTheFilesItCouldNotCopy) {
  Write("src\\tree\\a.txt", "a");
  Write("src\\tree\\b.txt", "b");
  // A directory in the way makes the copy of b.txt fail even for root, which removed permissions
  // would not do.
  fs::create_directories(dir / "out" / "tree" / "b.txt");  // a directory in the file's place
  std::vector<std::string> protocol;
  SetProtocolHook([&](const std::string& text) { protocol.push_back(text); });
  ElementPtr<TTool> copy = Make("TCopyDirectory", {"src\\tree", "out"});
  // The 3 is a code and not a count, since just one file fails here. That failure gives one
  // protocol line, and a.txt is still copied.
  EXPECT_EQ(Run(*copy), "3");
  EXPECT_EQ(copy->Error, 3);
  EXPECT_EQ(Read("out/tree/a.txt"), "a") << "the others are copied";
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_NE(protocol[0].find("b.txt"), std::string::npos) << protocol[0];
}

// Waits for the file the child writes.
std::string AwaitFile(const fs::path& path) {
  // Waits for the marker and not for the output, which exists from the first echo on and could be
  // read half written. The wait ends after 500 rounds of 10 ms, about five seconds; a file still
  // missing then reads as an empty string, which matches no expected output and fails the test
  // instead of hanging it.
  for (int i = 0; i < 500 && !fs::exists(path.string() + ".done"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(FileToolTest, RunProcessHandsParamsToTheProgramAsOneLiteralArgument) {
  // The program writes how many arguments it got and each on a line of its own.
  const std::string program =
      Write("args.sh",
            "#!/bin/sh\nout=\"$0.out\"\necho \"$#\" > \"$out\"\nfor a in \"$@\"; do printf '%s\\n' "
            "\"$a\" >> \"$out\"; done\ntouch \"$out.done\"\n");
  fs::permissions(dir / "args.sh", fs::perms::owner_all);
  struct Case {
    std::string params;
    std::string received;  // what the program wrote (UTF-8)
  };
  // The first case is full of shell syntax: had a shell seen it, the count would differ from 1 or
  // a file named pwned would appear. Spaces do not split the text either, and empty params give no
  // argument at all, not one empty argument.
  const Case cases[] = {
      {"a \"b\" c; echo injected > pwned $(touch pwned) `touch pwned` 'q' | x && y",
       "1\na \"b\" c; echo injected > pwned $(touch pwned) `touch pwned` 'q' | x && y\n"},
      {"soubor č. 1", "1\nsoubor \xC4\x8D. 1\n"},
      {"", "0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    // Both names are reused by each case. A marker left from the case before would end the wait at
    // once and hand over the old output.
    fs::remove(dir / "args.sh.out");
    fs::remove(dir / "args.sh.out.done");
    ElementPtr<TTool> run = Make("TRunProcess", {"args.sh", c.params});
    run->DoIt();
    EXPECT_EQ(AwaitFile(dir / "args.sh.out"), c.received);
  }
  // Looked for in the test directory and in the current one, so the check does not depend on where
  // the child ran.
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_TRUE(user->Documents().empty());
  (void)program;
}

TEST_F(FileToolTest, RunProcessWithoutProgramOpensTheDocumentAndHelpOpensTheHelpFile) {
  // With an empty program name the second value is taken as a document, placed below the root
  // directory and handed to the user object.
  ElementPtr<TTool> open = Make("TRunProcess", {"", "docs\\návod.pdf"});
  open->DoIt();
  ElementPtr<TTool> help = Make("THTMLHelp", {"ulmar.chm"});
  help->DoIt();
  EXPECT_EQ(user->Documents(), std::vector<std::string>{RootDirectory + "docs\\návod.pdf"});
  EXPECT_EQ(user->HelpFiles(), std::vector<std::string>{Internal("ulmar.chm")});
  // With neither a program nor a document nothing is opened, so the count stays at one.
  ElementPtr<TTool> nothing = Make("TRunProcess");
  nothing->DoIt();
  EXPECT_EQ(user->Documents().size(), 1u);
}

}  // namespace
}  // namespace ulmar::test
