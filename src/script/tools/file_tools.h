#pragma once
// The file and system procedure tools of line scripts: deleting, copying and testing files
// and directories, starting programs and opening documents and help. Relative paths are
// taken against the root directory. Error codes go to Error and, as text, to Result; a
// failure to write that the platform raises goes on to the interpreter.
#include <cstdint>
#include <string>

#include "model/tools/tool.h"

namespace ulmar {

// With FileName: starts that program with Params as its one argument (none when Params is
// empty), from an argument vector and without waiting, so that no character of Params can
// split into further arguments or commands. Without FileName: opens the document Params with
// the desktop's opener.
class TRunProcess : public TTool {
  ULMAR_CLASS(TRunProcess, TTool)

  std::string FileName;
  std::string Params;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TRunProcess>& b);
};

// Deletes FileName when it exists.
class TDeleteFile : public TResultTool {
  ULMAR_CLASS(TDeleteFile, TResultTool)

  std::string FileName;

  void DoIt() override;
  static std::string PositionalName(int n);  // every position

  static void DescribeProperties(PropertyBuilder<TDeleteFile>& b);
};

// Copies FileName to FileName1 in blocks of 1024 bytes. Result "0" on success; 1 when the
// source does not exist, 2 when it cannot be read, 3 when the target cannot be created or
// is the source itself (under another spelling or through a link), which then stays as it
// was. A file larger than ProgressSize (1024 for 0) shows its progress.
class TCopyFile : public TDeleteFile {
  ULMAR_CLASS(TCopyFile, TDeleteFile)

  static constexpr int32_t kBlock = 1024;

  std::string FileName1;
  int32_t ProgressSize = 0;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TCopyFile>& b);
};

class TFileExists : public TDeleteFile {
  ULMAR_CLASS(TFileExists, TDeleteFile)

  void DoIt() override;  // "true" or "false"
};

class TDirectoryExists : public TDeleteFile {
  ULMAR_CLASS(TDirectoryExists, TDeleteFile)

  void DoIt() override;  // "true" or "false"
};

// Copies the tree of Directory into Directory1 + the last name of Directory. Result "0";
// "1" for a missing Directory and "2" for a missing Directory1 (nothing is copied then);
// "3" when some files could not be copied, each of them named in the protocol.
class TCopyDirectory : public TResultTool {
  ULMAR_CLASS(TCopyDirectory, TResultTool)

  std::string Directory;
  std::string Directory1;

  void DoIt() override;
  static std::string PositionalName(int n);

  static void DescribeProperties(PropertyBuilder<TCopyDirectory>& b);

private:
  // Copies the children of a directory element into the target directory (with "\");
  // the number of files that failed.
  int CopyLevel(TEntity* directory, const std::string& target, int32_t& position);
};

// Creates Directory with every missing parent: Result "0", or "1" when Directory is empty or
// cannot be created.
class TForceDirectories : public TResultTool {
  ULMAR_CLASS(TForceDirectories, TResultTool)

  std::string Directory;

  void DoIt() override;
  static std::string PositionalName(int n);  // every position

  static void DescribeProperties(PropertyBuilder<TForceDirectories>& b);
};

// Opens the compiled help file FileName in the help viewer.
class THTMLHelp : public TResultTool {
  ULMAR_CLASS(THTMLHelp, TResultTool)

  std::string FileName;

  void DoIt() override;
  static std::string PositionalName(int n);  // every position

  static void DescribeProperties(PropertyBuilder<THTMLHelp>& b);
};

// Creates every missing directory of an internal path; false when it cannot.
bool ForceDirectories(const std::string& directory);

void RegisterFileToolClasses();

}  // namespace ulmar
