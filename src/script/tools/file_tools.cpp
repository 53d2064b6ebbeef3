#include "script/tools/file_tools.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>

#include "model/core/world_hooks.h"
#include "model/files/file_elements.h"
#include "model/text/path_helpers.h"
#include "platform/application/process_launch.h"
#include "platform/application/user_service.h"
#include "platform/exception.h"
#include "platform/files/file_handle.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/text/utf8.h"
#include "script/tools/tool_support.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRunProcess, "procedure_tools")
ULMAR_DEFINE_CLASS(TDeleteFile, "procedure_tools")
ULMAR_DEFINE_CLASS(TCopyFile, "procedure_tools")
ULMAR_DEFINE_CLASS(TFileExists, "procedure_tools")
ULMAR_DEFINE_CLASS(TDirectoryExists, "procedure_tools")
ULMAR_DEFINE_CLASS(TCopyDirectory, "procedure_tools")
ULMAR_DEFINE_CLASS(TForceDirectories, "procedure_tools")
ULMAR_DEFINE_CLASS(THTMLHelp, "procedure_tools")

namespace {

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Lets pending messages run; false when one of them freed the tool.
bool PumpAndSurvive(TElement* tool) {
  const THandle self = HandleOf(tool);
  ProcessPendingMessages();
  return ElementByHandle(self) == tool;
}

// The host program for a program name: a name with a directory part below the root
// directory, a bare name in the root directory when it is there, else as it stands for the
// search along PATH.
std::string HostProgram(const std::string& name) {
  const std::string local = GetAbsolutePath(name);
  if (name.find_first_of("\\/:") == std::string::npos && !FileExists(local))
    return AnsiToUtf8(name);
  return ToHostPath(local).value_or(std::string());
}

}  // namespace

// ---- programs, documents, help ----

void TRunProcess::DescribeProperties(PropertyBuilder<TRunProcess>& b) {
  b.String("FileName", &TRunProcess::FileName, &TRunProcess::FileName);
  b.String("Params", &TRunProcess::Params, &TRunProcess::Params);
}

std::string TRunProcess::PositionalName(int n) { return PositionIn({"FileName", "Params"}, n); }

void TRunProcess::DoIt() {
  inherited::DoIt();
  if (!FileName.empty()) {
    const std::string program = HostProgram(FileName);
    if (program.empty()) return;
    std::vector<std::string> argv{program};
    if (!Params.empty()) argv.push_back(AnsiToUtf8(Params));
    LaunchDetached(argv);
  } else if (!Params.empty()) {
    User().OpenDocument(GetAbsolutePath(Params));
  }
}

void THTMLHelp::DescribeProperties(PropertyBuilder<THTMLHelp>& b) {
  b.String("FileName", &THTMLHelp::FileName, &THTMLHelp::FileName);
}

std::string THTMLHelp::PositionalName(int n) { return PositionIn({"FileName"}, n, true); }

void THTMLHelp::DoIt() {
  inherited::DoIt();
  if (!FileName.empty()) User().ShowHelpFile(GetAbsolutePath(FileName));
}

// ---- files ----

void TDeleteFile::DescribeProperties(PropertyBuilder<TDeleteFile>& b) {
  b.String("FileName", &TDeleteFile::FileName, &TDeleteFile::FileName);
}

std::string TDeleteFile::PositionalName(int n) { return PositionIn({"FileName"}, n, true); }

void TDeleteFile::DoIt() {
  inherited::DoIt();
  if (FileName.empty()) return;
  const std::string path = GetAbsolutePath(FileName);
  if (FileExists(path)) DeleteFile(path);
}

void TFileExists::DoIt() {
  TResultTool::DoIt();
  Result = !FileName.empty() && FileExists(GetAbsolutePath(FileName)) ? "true" : "false";
}

void TDirectoryExists::DoIt() {
  TResultTool::DoIt();
  Result = !FileName.empty() && DirectoryExists(GetAbsolutePath(FileName)) ? "true" : "false";
}

void TCopyFile::DescribeProperties(PropertyBuilder<TCopyFile>& b) {
  b.String("FileName1", &TCopyFile::FileName1, &TCopyFile::FileName1);
  b.Integer("ProgressSize", &TCopyFile::ProgressSize, &TCopyFile::ProgressSize);
}

std::string TCopyFile::PositionalName(int n) {
  return PositionIn({"FileName", "FileName1", "ProgressSize"}, n);
}

void TCopyFile::DoIt() {
  TResultTool::DoIt();
  auto fail = [this](int32_t code) {
    Error = code;
    Result = IntToStr(code);
  };
  Error = 0;
  const std::string source = GetAbsolutePath(FileName);
  const std::string target = GetAbsolutePath(FileName1);
  if (FileName.empty() || !FileExists(source)) return fail(1);
  const std::optional<std::string> source_host = ToHostPath(source);
  FileHandle in(source_host ? ::open(source_host->c_str(), O_RDONLY | O_CLOEXEC) : -1);
  struct stat source_stat {};
  if (!in.Valid() || ::fstat(in.Get(), &source_stat) != 0) return fail(2);
  // The target is opened without truncating, so that the source is never emptied through
  // another name of it.
  const std::optional<std::string> target_host = ToHostPath(target);
  struct stat target_stat {};
  if (FileName1.empty() || !target_host ||
      (::stat(target_host->c_str(), &target_stat) == 0 && SameFile(source_stat, target_stat)))
    return fail(3);
  FileHandle out(::open(target_host->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
  if (!out.Valid() || ::fstat(out.Get(), &target_stat) != 0 || SameFile(source_stat, target_stat) ||
      ::ftruncate(out.Get(), 0) != 0)
    return fail(3);

  const int64_t size = source_stat.st_size;
  const int64_t threshold = ProgressSize == 0 ? kBlock : ProgressSize;
  const bool progress = size > threshold;
  if (progress) {
    StartProgress("Copy " + FileName, 0, ClampToInt32(size));
    SetProgressText(FileName1);
    SetProgress(0);
  }
  if (!PumpAndSurvive(this)) return;
  char block[kBlock];
  int64_t copied = 0;
  for (;;) {
    ssize_t got;
    do {
      got = ::read(in.Get(), block, sizeof block);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw EInOutError("Chyba čtení souboru: " + DisplayPath(FileName));
    if (!PumpAndSurvive(this)) return;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out.Get(), block + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) throw EInOutError("Chyba zápisu souboru: " + DisplayPath(FileName1));
      done += put;
    }
    if (!PumpAndSurvive(this)) return;
    copied += got;
    if (progress) SetProgress(ClampToInt32(copied));
    if (got < kBlock) break;
  }
  if (progress) EndProgress();
  Result = "0";
}

// ---- directories ----

bool ForceDirectories(const std::string& directory) {
  if (directory.empty()) return false;
  const std::string path = GetAbsolutePath(directory);
  if (DirectoryExists(path)) return true;
  const std::optional<std::string> host = ToHostPath(path);
  if (!host) return false;
  std::error_code error;
  std::filesystem::create_directories(*host, error);
  return DirectoryExists(path);
}

void TForceDirectories::DescribeProperties(PropertyBuilder<TForceDirectories>& b) {
  b.String("Directory", &TForceDirectories::Directory, &TForceDirectories::Directory);
}

std::string TForceDirectories::PositionalName(int n) { return PositionIn({"Directory"}, n, true); }

void TForceDirectories::DoIt() {
  inherited::DoIt();
  Result = ForceDirectories(Directory) ? "0" : "1";
}

void TCopyDirectory::DescribeProperties(PropertyBuilder<TCopyDirectory>& b) {
  b.String("Directory", &TCopyDirectory::Directory, &TCopyDirectory::Directory);
  b.String("Directory1", &TCopyDirectory::Directory1, &TCopyDirectory::Directory1);
}

std::string TCopyDirectory::PositionalName(int n) {
  return PositionIn({"Directory", "Directory1"}, n);
}

namespace {

int32_t CountTree(TEntity* entity) {
  int32_t count = 0;
  const int children = entity->ElementsCount();
  for (int i = 0; i < children; ++i) {
    TElement* child = entity->Get(i);
    if (!child) continue;
    ++count;
    if (auto* directory = dynamic_cast<TDirectoryElement*>(child)) count += CountTree(directory);
  }
  return count;
}

}  // namespace

int TCopyDirectory::CopyLevel(TEntity* directory, const std::string& target, int32_t& position) {
  int failed = 0;
  const std::string level = target + directory->GetName() + "\\";
  ForceDirectories(level);
  const int children = directory->ElementsCount();
  for (int i = 0; i < children; ++i) {
    auto* child = dynamic_cast<TFileElement*>(directory->Get(i));
    if (!child) continue;
    SetProgress(++position);
    SetProgressText(child->GetName());
    if (auto* subdirectory = dynamic_cast<TDirectoryElement*>(child)) {
      failed += CopyLevel(subdirectory, level, position);
      continue;
    }
    ElementPtr<TCopyFile> copy(New<TCopyFile>());
    copy->SetNoProgress(GetNoProgress());
    copy->FileName = child->GetFileName();
    copy->FileName1 = level + child->GetName();
    copy->ProgressSize = 500000;
    copy->DoIt();
    if (copy->Result != "0") {
      ++failed;
      PostProtocolText("Soubor " + copy->FileName + " nebyl zkopírován do " + copy->FileName1 +
                       " (chyba " + copy->Result + ")");
    }
  }
  return failed;
}

void TCopyDirectory::DoIt() {
  inherited::DoIt();
  Result = "0";
  const std::string source = RemoveBackSlash(GetAbsolutePath(Directory));
  std::string target = GetAbsolutePath(Directory1);
  if (Directory.empty() || !DirectoryExists(source)) {
    Result = "1";
    return;
  }
  if (Directory1.empty() || !DirectoryExists(target)) {
    Result = "2";
    return;
  }
  CheckBackSlash(target);
  StartProgress("copy Dir " + Directory + " to " + CheckBackSlash(std::as_const(Directory1)), 0, 0);
  SetProgressText("Čtení složky ...");
  ElementPtr<TDirectoryElement> tree(New<TDirectoryElement>());
  tree->SetFileName(source);
  SetMaxProgress(CountTree(tree.get()));
  int32_t position = 0;
  const int failed = CopyLevel(tree.get(), target, position);
  EndProgress();
  if (failed > 0) {
    Error = 3;
    Result = "3";
  }
}

void RegisterFileToolClasses() {
  RegisterToolClass<TRunProcess>();
  RegisterToolClass<TDeleteFile>();
  RegisterToolClass<TCopyFile>();
  RegisterToolClass<TFileExists>();
  RegisterToolClass<TDirectoryExists>();
  RegisterToolClass<TCopyDirectory>();
  RegisterToolClass<TForceDirectories>();
  RegisterToolClass<THTMLHelp>();
}

}  // namespace ulmar
