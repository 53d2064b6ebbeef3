#pragma once
// File listings, directory removal, file sizes and the text editor, on internal paths.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ulmar {

using TFileList = std::vector<std::string>;

// directory + mask as they are joined (the directory must end in "\"): every entry but "."
// and ".." whose attributes share a bit with `attributes`, as directory + name, in the
// host's order. Null when nothing matches.
std::unique_ptr<TFileList> GetFilesInDir(const std::string& directory, const std::string& mask,
                                         int32_t attributes);
// The same over the whole subtree (entries with no attribute bits count too): each
// directory's own entries sorted, then its subdirectories' in the host's order.
std::unique_ptr<TFileList> GetFilesInSubDirs(const std::string& directory, const std::string& mask,
                                             int32_t attributes);

// The walker behind GetFilesInSubDirs. It walks when made; the caller takes the result.
// Symbolic links to directories are not entered, and the walk goes MaxDepth levels down
// at most.
class TDirSurfer {
public:
  static inline int MaxDepth = 32;

  TDirSurfer(const std::string& directory, const std::string& mask, int32_t attributes);
  virtual ~TDirSurfer() = default;
  // Walks the tree; subclasses call it after their own construction when they filter.
  void Walk();
  std::unique_ptr<TFileList> TakeResult();

  virtual bool OKFilter(const std::string& path);
  virtual void AddToList(TFileList& list, const std::string& path);
  virtual void AddDirToPaths(TFileList& list);

protected:
  TDirSurfer(const std::string& directory, const std::string& mask, int32_t attributes,
             bool walk_now);

private:
  void WalkDirectory(const std::string& directory, int depth);

  std::string directory_;
  std::string mask_;
  int32_t attributes_ = 0;
  std::unique_ptr<TFileList> result_ = std::make_unique<TFileList>();
};

// Deletes the directory's files, then the directory. A file or directory that cannot be
// removed is reported in a message box and gives false; a missing directory gives true.
bool DeleteDirectory(const std::string& directory);

// Size in bytes of a file opened for reading; 0 when it cannot be opened.
int32_t SizeOfFile(const std::string& file_name);

// The text editor that UseNotePadFor starts: words of a command, split at blanks. Its
// default is $VISUAL, else $EDITOR, else "xdg-open".
std::string TextEditorCommand();
void SetTextEditorCommand(const std::string& command);
// Starts the editor for the file, without a shell and without waiting; the file's host path
// is one argument of its own.
void UseNotePadFor(const std::string& file_name);

}  // namespace ulmar
