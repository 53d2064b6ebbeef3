// hershey_to_bgi FONT.jhf OUTDIR BASENAME: writes BASENAME.CHR, .LVF and .KVF into OUTDIR.
// hershey_to_bgi --symbols FONT.jhf OUTFILE: writes a point-symbol font of FONT's glyphs.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "hershey/hershey_fonts.h"

namespace {

using namespace ulmar::hershey;

// Fills glyphs only on success; on failure it reports the path and leaves the caller's vector as
// it was.
bool ReadGlyphs(const std::string& path, std::vector<Glyph>& glyphs) {
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto parsed = ParseJhf(text);
  // The iterators read the stream's buffer directly, so a file that could not be opened shows up
  // as a failed stream and not as empty text.
  if ((!in.good() && !in.eof()) || !parsed) {
    std::cerr << "hershey_to_bgi: not a Hershey font: " << path << "\n";
    return false;
  }
  glyphs = std::move(*parsed);
  return true;
}

bool WriteFont(const std::vector<uint8_t>& bytes, const std::string& source,
               const std::string& out) {
  // Checked before the output is opened, so glyphs that do not fit leave an existing file
  // untouched.
  if (bytes.empty()) {
    std::cerr << "hershey_to_bgi: the glyphs do not fit the format: " << source << "\n";
    return false;
  }
  std::ofstream file(out, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!file) {
    std::cerr << "hershey_to_bgi: cannot write " << out << "\n";
    return false;
  }
  return true;
}

}  // namespace

// Both forms take exactly three arguments. The exit code is 2 for wrong usage, 1 for a failed read
// or write and 0 for success.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: hershey_to_bgi FONT.jhf OUTDIR BASENAME\n"
                 "       hershey_to_bgi --symbols FONT.jhf OUTFILE\n";
    return 2;
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<Glyph> glyphs;
  if (args[0] == "--symbols")
    return ReadGlyphs(args[1], glyphs) && WriteFont(WriteBgiSymbolFont(glyphs), args[1], args[2])
               ? 0
               : 1;
  if (!ReadGlyphs(args[0], glyphs)) return 1;
  const std::pair<FontCodePage, const char*> pages[] = {{FontCodePage::kIbm, ".CHR"},
                                                        {FontCodePage::kLatin2, ".LVF"},
                                                        {FontCodePage::kKamenicky, ".KVF"}};
  // The glyphs are read once and written for each code page in turn. The first failure ends the
  // run, and files already written stay in place.
  for (const auto& [page, extension] : pages)
    if (!WriteFont(WriteBgiFont(glyphs, page), args[0], args[1] + "/" + args[2] + extension))
      return 1;
  return 0;
}
