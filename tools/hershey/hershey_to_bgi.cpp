// hershey_to_bgi FONT.jhf OUTDIR BASENAME: writes BASENAME.CHR, .LVF and .KVF into OUTDIR.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "hershey/hershey_fonts.h"

int main(int argc, char** argv) {
  using namespace ulmar::hershey;
  if (argc != 4) {
    std::cerr << "usage: hershey_to_bgi FONT.jhf OUTDIR BASENAME\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto glyphs = ParseJhf(text);
  if (!in.good() && !in.eof()) return 1;
  if (!glyphs) {
    std::cerr << "hershey_to_bgi: not a Hershey font: " << argv[1] << "\n";
    return 1;
  }
  const std::pair<FontCodePage, const char*> pages[] = {
      {FontCodePage::kIbm, ".CHR"}, {FontCodePage::kLatin2, ".LVF"},
      {FontCodePage::kKamenicky, ".KVF"}};
  for (const auto& [page, extension] : pages) {
    const auto bytes = WriteBgiFont(*glyphs, page);
    if (bytes.empty()) {
      std::cerr << "hershey_to_bgi: the glyphs do not fit the format: " << argv[1] << "\n";
      return 1;
    }
    const std::string out = std::string(argv[2]) + "/" + argv[3] + extension;
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) {
      std::cerr << "hershey_to_bgi: cannot write " << out << "\n";
      return 1;
    }
  }
  return 0;
}
