/*
 * Entries are listed on internal backslash paths, either for one directory or, through TDirSurfer,
 * for a whole tree. A walk gathers each directory's entries in a list of its own, passes them
 * through the virtual AddToList and OKFilter, and joins that list to the shared result in
 * AddDirToPaths before going down. The rest deletes one directory, measures a file and starts an
 * editor, whose command is one process-wide setting.
 */
#include "model/files/file_functions.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "model/text/path_helpers.h"
#include "platform/application/process_launch.h"
#include "platform/application/user_service.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"

namespace ulmar {
namespace {

bool IsDots(const std::string& name) { return name == "." || name == ".."; }

std::unique_ptr<TFileList> NullWhenEmpty(std::unique_ptr<TFileList> list) {
  if (!list || list->empty()) return nullptr;
  return list;
}

// The environment is read once, at the first call; later changes to it have no effect. A variable
// set to an empty text counts as unset, so an empty VISUAL with EDITOR "vi" gives "vi".
std::string& EditorSetting() {
  static std::string command = [] {
    for (const char* variable : {"VISUAL", "EDITOR"}) {
      const char* value = std::getenv(variable);
      if (value && *value) return std::string(value);
    }
    return std::string("xdg-open");
  }();
  return command;
}

// A relative directory taken from the process's current directory, as the platform
// expands file names.
std::string ExpandDirectory(const std::string& directory) {
  // A colon in second place counts as absolute, so "C:data" stays as it is; "data" with C:\work as
  // the current directory becomes C:\work\data.
  const bool absolute = (directory.size() >= 2 && directory[1] == ':') ||
                        (!directory.empty() && (directory[0] == '\\' || directory[0] == '/'));
  if (absolute) return directory;
  std::error_code ec;
  const std::string cwd = std::filesystem::current_path(ec).string();
  if (ec) return directory;
  return CheckBackSlash(FromHostPath(cwd)) + directory;
}

}  // namespace

std::unique_ptr<TFileList> GetFilesInDir(const std::string& directory, const std::string& mask,
                                         int32_t attributes) {
  auto list = std::make_unique<TFileList>();
  for (const TSearchRec& entry : FindFiles(directory + mask, attributes))
    if (!IsDots(entry.Name) && (entry.Attr & attributes) != 0)
      list->push_back(directory + entry.Name);
  return NullWhenEmpty(std::move(list));
}

std::unique_ptr<TFileList> GetFilesInSubDirs(const std::string& directory, const std::string& mask,
                                             int32_t attributes) {
  TDirSurfer surfer(directory, mask, attributes);
  return NullWhenEmpty(surfer.TakeResult());
}

// ---- TDirSurfer ----

TDirSurfer::TDirSurfer(const std::string& directory, const std::string& mask, int32_t attributes)
    : TDirSurfer(directory, mask, attributes, true) {}

// The walk calls virtual methods, and during construction these resolve to this class's own
// versions. A subclass that overrides OKFilter therefore passes walk_now as false and calls Walk()
// once it is built.
TDirSurfer::TDirSurfer(const std::string& directory, const std::string& mask, int32_t attributes,
                       bool walk_now)
    : directory_(ExpandDirectory(directory)), mask_(mask), attributes_(attributes) {
  if (walk_now) Walk();
}

void TDirSurfer::Walk() {
  result_ = std::make_unique<TFileList>();
  WalkDirectory(CheckBackSlash(directory_), 0);
}

// Leaves result_ null, so a second take gives null until Walk() makes a new list.
std::unique_ptr<TFileList> TDirSurfer::TakeResult() { return std::move(result_); }

bool TDirSurfer::OKFilter(const std::string&) { return true; }

void TDirSurfer::AddToList(TFileList& list, const std::string& path) {
  if (OKFilter(path)) list.push_back(path);
}

void TDirSurfer::AddDirToPaths(TFileList& list) {
  std::sort(list.begin(), list.end());
  result_->insert(result_->end(), list.begin(), list.end());
}

// `directory` must end in a backslash because names are appended directly. With MaxDepth 32,
// depths 0 to 31 are read. Subdirectories need a search of their own, since a mask such as "*.txt"
// would hide them.
void TDirSurfer::WalkDirectory(const std::string& directory, int depth) {
  TFileList own;
  for (const TSearchRec& entry : FindFiles(directory + mask_, attributes_))
    if (!IsDots(entry.Name) && ((entry.Attr & attributes_) != 0 || entry.Attr == 0))
      AddToList(own, directory + entry.Name);
  AddDirToPaths(own);
  if (depth + 1 >= MaxDepth) return;
  for (const TSearchRec& entry : FindFiles(directory + "*.*", faDirectory))
    if (!IsDots(entry.Name) && (entry.Attr & faDirectory) && !entry.IsLink)
      WalkDirectory(directory + entry.Name + "\\", depth + 1);
}

// ---- the rest ----

bool DeleteDirectory(const std::string& directory) {
  const std::string dir = RemoveBackSlash(directory);
  if (!DirectoryExists(dir)) return true;
  // Only files are deleted; subdirectories are skipped, not entered. A failure stops at once, and
  // the files deleted before it stay deleted.
  for (const TSearchRec& entry : FindFiles(dir + "\\*.*", faAnyFile & ~faDirectory)) {
    if (IsDots(entry.Name) || (entry.Attr & faDirectory)) continue;
    if (!DeleteFile(dir + "\\" + entry.Name)) {
      ShowMessage("Při rušení adresáře nelze smazat soubor \r\n" + dir + "\\" + entry.Name);
      return false;
    }
  }
  if (!RemoveDir(dir)) {
    ShowMessage("Adresář " + dir + " nelze zrušit !");
    return false;
  }
  return true;
}

int32_t SizeOfFile(const std::string& file_name) {
  const int64_t size = FileSize(file_name);
  if (size < 0) return 0;
  // A file of 3 GiB reports 2147483647 instead of wrapping to a negative number.
  return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

std::string TextEditorCommand() { return EditorSetting(); }
void SetTextEditorCommand(const std::string& command) { EditorSetting() = command; }

void UseNotePadFor(const std::string& file_name) {
  std::vector<std::string> argv = SplitCommandWords(EditorSetting());
  const auto host = ToHostPath(file_name);
  if (argv.empty() || !host) return;
  // A relative name that begins with "-" must not read as an option of the editor.
  argv.push_back(!host->empty() && (*host)[0] == '-' ? "./" + *host : *host);
  LaunchDetached(argv);
}

}  // namespace ulmar
