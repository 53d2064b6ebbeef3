#pragma once
// A forest plan in the exchange XML for the benchmarks: `compartments` compartments of
// `groups` stand groups each, every group a square of 90 m on a 100 m grid of the national
// grid (so that no two share a line) with two storeys.
#include <cstdio>
#include <filesystem>

namespace ulmar::bench {

inline void WriteForestPlan(const std::filesystem::path& file, int compartments, int groups) {
  std::filesystem::create_directories(file.parent_path());
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (!out) return;
  std::fputs(
      "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
      "<LHC LHC_KOD=\"216401\" LHC_NAZ=\"Horn\xED les\" LHC_IC=\"12345678\">\r\n",
      out);
  for (int c = 0; c < compartments; ++c) {
    std::fprintf(out, " <ODD ODD=\"%d\">\r\n  <DIL DIL=\"a\">\r\n", c + 1);
    for (int g = 0; g < groups; ++g) {
      const double x = 1050000 + 100.0 * g, y = 700000 + 100.0 * c;
      std::fprintf(out,
                   "   <POR POR=\"%d\">\r\n    <PSK PSK=\"1\" PSK_P0=\"0.81\" PSK_KATEG=\"10\">\r\n"
                   "     <PSK_OBRAZ><P><L>",
                   g + 1);
      const double ring[5][2] = {{x, y}, {x + 90, y}, {x + 90, y + 90}, {x, y + 90}, {x, y}};
      for (const auto& v : ring) std::fprintf(out, "<B S=\"%.2f$%.2f\"/>", v[1], v[0]);
      std::fprintf(out,
                   "</L></P></PSK_OBRAZ>\r\n"
                   "     <ETZ ETAZ=\"1\" VEK=\"%d\" ZAKM=\"8\"/>\r\n"
                   "     <ETZ ETAZ=\"2\" VEK=\"%d\" ZAKM=\"4\"/>\r\n"
                   "    </PSK>\r\n   </POR>\r\n",
                   10 + (g * 7) % 130, 5 + (c * 3) % 60);
    }
    std::fputs("  </DIL>\r\n </ODD>\r\n", out);
  }
  std::fputs("</LHC>\r\n", out);
  std::fclose(out);
}

}  // namespace ulmar::bench
