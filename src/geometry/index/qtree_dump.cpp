/*
 * Appends a readable outline of a region quad tree to a text file. VypisQTree gets a host path
 * from WritableTextFilePath, then WriteNode recurses depth first from the root, writing a parent
 * before its children. A refused name, a failed open and a failed write all end in the same
 * message.
 */
#include "geometry/index/qtree_dump.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "geometry/layers/geometry_elements.h"
#include "model/text/path_helpers.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/text/text_case.h"

namespace ulmar {

namespace {

bool IsDeviceName(std::string name) {
  // Cutting at the first dot comes before trimming, so "con .txt" becomes "con " and then "CON",
  // and is still recognised.
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
  name = AnsiUpperCase(name);
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CLOCK$")
    return true;
  return name.size() == 4 && (name.rfind("COM", 0) == 0 || name.rfind("LPT", 0) == 0) &&
         name[3] >= '0' && name[3] <= '9';
}

bool UnderSpecialTree(const std::filesystem::path& p) {
  const std::string s = p.generic_string();
  for (const char* root : {"/dev", "/proc", "/sys", "/run"}) {
    const std::string r = root;
    // The added slash keeps the match to whole path components: "/dev/null" matches, "/devices/a"
    // does not.
    if (s == r || s.rfind(r + "/", 0) == 0) return true;
  }
  return false;
}

void WriteNode(std::ofstream& out, TQTree* q) {
  const bool leaf = q->GetIsLeaf();
  char line[96];
  std::snprintf(line, sizeof line, "%5d %s%10.3E %10.3E %10d\n", q->ElementsCount(),
                leaf ? "=" : ">", q->SquareMinX(), q->SquareMinY(), q->QWidth);
  out << line;
  for (int i = 0; i < q->ElementsCount(); ++i) {
    TElement* child = q->Get(i);
    if (leaf) {
      // Other kinds of element get no line, though the count in the node's line includes them.
      if (auto* g = ElementAs<TGeometryElement>(child)) {
        std::snprintf(line, sizeof line, "%10d > ", g->GetSpaceID());
        out << line << g->GetPropertyStringByName("BlockDir") << '\n';
      }
    } else if (auto* sub = ElementAs<TQTree>(child)) {
      WriteNode(out, sub);
    }
  }
}

}  // namespace

std::string WritableTextFilePath(const std::string& file_name) {
  if (file_name.empty()) return "";
  if (file_name.rfind("\\\\.\\", 0) == 0 || file_name.rfind("\\\\?\\", 0) == 0) return "";
  const std::string internal = GetAbsolutePath(file_name);
  const size_t cut = internal.find_last_of("\\/");
  const std::string last = cut == std::string::npos ? internal : internal.substr(cut + 1);
  if (last.empty() || IsDeviceName(last)) return "";
  const std::optional<std::string> host = ToHostPath(internal);
  if (!host) return "";
  std::error_code ec;
  // Links are resolved before the tree check, so a link into /dev is judged by its target. A file
  // that does not exist yet is accepted here.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(*host, ec);
  if (ec || UnderSpecialTree(resolved)) return "";
  const std::filesystem::file_status status = std::filesystem::status(resolved, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return "";
  return resolved.string();
}

void VypisQTree(const std::string& file_name, TQTree* q) {
  bool written = false;
  const std::string host = WritableTextFilePath(file_name);
  if (!host.empty()) {
    std::ofstream out(host, std::ios::app | std::ios::binary);
    if (out) {
      out << std::string(51, '*') << '\n';
      // A null tree leaves only the asterisks and still counts as written.
      if (q) WriteNode(out, q);
      // Buffered output may fail only when flushed, so the stream state is read afterwards.
      out.flush();
      written = static_cast<bool>(out);
    }
  }
  if (!written) ShowMessage("Chyba při zápisu do souboru " + file_name);
}

}  // namespace ulmar
