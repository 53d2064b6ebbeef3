/*
 * Checks the functions that list, delete and measure files and that start a text editor, all on
 * the scratch tree through D: paths. A listing with no match comes back as null, which Listed
 * turns into an empty vector for comparing. Files from one directory are sorted before the
 * comparison, whereas the order of a subtree listing is part of what is tested. Settings shared by
 * the whole program, such as the depth limit and the editor command, are put back after use.
 */
#include "model/files/file_functions.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "file_tree_fixture.h"
#include "platform/files/file_system.h"
#include "platform/text/utf8.h"

namespace ulmar::test {
namespace {

using FileFunctionsTest = FileTreeTest;

std::vector<std::string> Listed(const std::unique_ptr<TFileList>& list) {
  return list ? *list : std::vector<std::string>{};
}

TEST_F(FileFunctionsTest, FilesInOneDirectory) {
  struct Case {
    const char* directory;
    const char* mask;
    int32_t attributes;
    std::vector<std::string> expected;  // sorted; empty: null
  };
  // The directory text is put in front of the mask and of the results as it stands, so it needs
  // its closing backslash. Masks ignore letter case, and an entry is listed when it shares at
  // least one attribute bit: a plain file with faArchive does not match faReadOnly.
  const std::vector<Case> cases = {
      {"D:\\data\\mapy\\",
       "*.*",
       faArchive,
       {"D:\\data\\mapy\\List.KEL", "D:\\data\\mapy\\lesy.TXT"}},
      {"D:\\data\\mapy\\", "*.kel", faAnyFile, {"D:\\data\\mapy\\List.KEL"}},
      {"D:\\data\\", "*", faDirectory, {"D:\\data\\Loop", "D:\\data\\Mapy"}},
      {"D:\\data\\", "*.pas", faReadOnly, {}},   // no bit in common
      {"D:\\data\\mapy", "*.*", faArchive, {}},  // no backslash: searches "mapy*.*" in Data
      {"D:\\nowhere\\", "*.*", faAnyFile, {}},
  };
  for (const Case& c : cases) {
    const auto list = GetFilesInDir(c.directory, c.mask, c.attributes);
    EXPECT_EQ(list == nullptr, c.expected.empty()) << c.directory << c.mask;
    EXPECT_EQ(Sorted(Listed(list)), c.expected) << c.directory << c.mask;
  }
}

TEST_F(FileFunctionsTest, SubtreeIsSortedPerDirectoryAndDepthFirst) {
  Put("Data/Mapy/a.txt", "");
  std::filesystem::create_directories(root_ / "Data" / "Mapy" / "Hluboko");
  Put("Data/Mapy/Hluboko/z.txt", "z");
  // The files of a directory come first, in sorted order, then its subdirectories one after
  // another; that is why readme.txt stands before the contents of Mapy.
  const auto list = GetFilesInSubDirs("D:\\Data", "*.txt", faArchive);
  // Loop leads back to Data: it is not entered.
  EXPECT_EQ(Listed(list), (std::vector<std::string>{
                              "D:\\Data\\readme.txt",
                              "D:\\Data\\Mapy\\a.txt",
                              "D:\\Data\\Mapy\\lesy.TXT",
                              "D:\\Data\\Mapy\\Hluboko\\z.txt",
                          }));
  EXPECT_EQ(GetFilesInSubDirs("D:\\Data", "*.none", faAnyFile), nullptr);

  const int saved = TDirSurfer::MaxDepth;
  // Depth 2 covers Data and Mapy with three matching files; z.txt in Hluboko lies on the third
  // level and drops out.
  TDirSurfer::MaxDepth = 2;
  const auto shallow = GetFilesInSubDirs("D:\\Data", "*.txt", faArchive);
  TDirSurfer::MaxDepth = saved;
  EXPECT_EQ(Listed(shallow).size(), 3u);
}

class KelOnly : public TDirSurfer {
public:
  // Walk runs from this constructor, not from the base one, because virtual calls made during base
  // construction would not reach the OKFilter below.
  KelOnly() : TDirSurfer("D:\\Data", "*.*", faArchive, false) { Walk(); }
  bool OKFilter(const std::string& path) override {
    // The length is tested first, since size() - 4 would wrap round on a shorter path and make
    // substr throw. The comparison is exact, so ".kel" would not pass.
    return path.size() > 4 && path.substr(path.size() - 4) == ".KEL";
  }
};

TEST_F(FileFunctionsTest, WalkerFilterDecidesWhatIsListed) {
  KelOnly surfer;
  EXPECT_EQ(Listed(surfer.TakeResult()), (std::vector<std::string>{"D:\\Data\\Mapy\\List.KEL"}));
}

TEST_F(FileFunctionsTest, DeleteDirectory) {
  // A directory with a subdirectory loses its files, then reports that it stays.
  EXPECT_FALSE(DeleteDirectory("D:\\Data\\"));
  EXPECT_FALSE(HostExists("Data/readme.txt"));
  EXPECT_FALSE(HostExists("Data/Unit1.PAS"));
  EXPECT_TRUE(HostExists("Data/Mapy/List.KEL"));
  EXPECT_TRUE(HostExists("Data/Loop"));  // a link to a directory is no file to delete
  ASSERT_EQ(user->Texts(), (std::vector<std::string>{"Adresář D:\\Data nelze zrušit !"}));

  EXPECT_TRUE(DeleteDirectory("D:\\data\\MAPY"));
  EXPECT_FALSE(HostExists("Data/Mapy"));
  EXPECT_TRUE(HostExists("Data"));  // what a link points to is never touched
  // A directory that is not there counts as deleted and brings no message, so the record count
  // stays at 1.
  EXPECT_TRUE(DeleteDirectory("D:\\Data\\Nowhere\\"));
  EXPECT_EQ(user->Records().size(), 1u);
}

TEST_F(FileFunctionsTest, SizeOfFile) {
  EXPECT_EQ(SizeOfFile("D:\\data\\readme.TXT"), 5);
  EXPECT_EQ(SizeOfFile("D:\\data\\none.txt"), 0);
  // A directory gives 0 just like a missing file, so 0 does not prove that an empty file exists.
  EXPECT_EQ(SizeOfFile("D:\\data"), 0);
}

// The editor gets the file as one argument: blanks and shell characters in the name do
// nothing but name the file.
TEST_F(FileFunctionsTest, EditorStartsWithAnArgumentVector) {
  const std::string record = Host("argv.txt");
  // The script writes one argument per line to a temporary file and then renames it, so the
  // waiting loop below cannot see a half-written record.
  Put("editor.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record +
                       ".tmp\"\nmv \"" + record + ".tmp\" \"" + record + "\"\n");
  ASSERT_EQ(::chmod(Host("editor.sh").c_str(), 0755), 0);
  const std::string tricky = "a b;touch pwned$(touch pwned2).txt";
  Put("Data/" + tricky, "x");
  const std::string saved = TextEditorCommand();
  // The command is split at blanks, and the two blanks here must not produce an empty argument.
  SetTextEditorCommand(Host("editor.sh") + "  --new-window");
  UseNotePadFor("D:\\Data\\" + tricky);
  SetTextEditorCommand(saved);
  // UseNotePadFor need not wait for the editor, so the loop gives it up to 500 times 10 ms, five
  // seconds.
  for (int i = 0; i < 500 && !HostExists("argv.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::vector<std::string> args;
  for (std::string line; std::getline(in, line);) args.push_back(line);
  // The editor gets the host path, not the D: path, and the blanks in the name do not split it.
  EXPECT_EQ(args, (std::vector<std::string>{"--new-window", Host("Data/" + tricky)}));
  // Had a shell read the name, its touch commands would have left these files behind.
  EXPECT_FALSE(HostExists("pwned"));
  EXPECT_FALSE(HostExists("pwned2"));
  EXPECT_FALSE(HostExists("Data/pwned"));
}

TEST(TextEditorSetting, DefaultComesFromTheEnvironmentAndSplitsIntoWords) {
  const char* visual = std::getenv("VISUAL");
  const char* editor = std::getenv("EDITOR");
  // VISUAL goes before EDITOR, and a variable that is set but empty counts as not set.
  const std::string expected = visual && *visual ? visual : editor && *editor ? editor : "xdg-open";
  EXPECT_EQ(TextEditorCommand(), expected);
  // A missing editor is no error the caller sees.
  const std::string saved = TextEditorCommand();
  SetTextEditorCommand("/nonexistent/editor");
  // The call has to return normally although the program cannot be started.
  UseNotePadFor("C:\\tmp\\x.txt");
  SetTextEditorCommand("");
  UseNotePadFor("C:\\tmp\\x.txt");
  SetTextEditorCommand(saved);
}

}  // namespace
}  // namespace ulmar::test
