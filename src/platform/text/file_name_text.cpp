/*
 * Cuts a path at one of two offsets, the start of the name or of the extension, so both sides of a
 * cut join back to the path.
 */
#include "platform/text/file_name_text.h"

namespace ulmar {
namespace {

size_t NameStart(std::string_view path) {
  const size_t last = path.find_last_of("\\/:");
  return last == std::string_view::npos ? 0 : last + 1;
}

// The end of the path stands for no extension: in "C:\a.b\c" the dot at 4 lies before the name at
// 7.
size_t ExtStart(std::string_view path) {
  const size_t dot = path.rfind('.');
  return dot == std::string_view::npos || dot < NameStart(path) ? path.size() : dot;
}

}  // namespace

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, NameStart(path)));
}
std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}
std::string ExtractFileExt(std::string_view path) {
  return std::string(path.substr(ExtStart(path)));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  return std::string(path.substr(0, ExtStart(path))) + std::string(extension);
}

}  // namespace ulmar
