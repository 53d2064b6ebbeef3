// The mending in front of expat: what it makes of faulty input, and the same bytes whether a
// file comes whole or in pieces of any size.
#include "exchange/xml/lenient_xml_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ulmar::test {
namespace {

struct Collect : LenientXmlInput::Sink {
  std::string out;
  std::vector<std::string> drops;
  void Pass(const char* data, size_t size) override { out.append(data, size); }
  void DroppedAttribute(const std::string& name, bool no_quote, int64_t line) override {
    drops.push_back(name + (no_quote ? " no quote" : " open") + " line " + std::to_string(line));
  }
};

// The input handed over `piece` bytes at a time, what was not taken coming again in front.
Collect Mend(const std::string& input, size_t piece) {
  LenientXmlInput mending;
  Collect sink;
  std::string buffer;
  size_t at = 0;
  for (;;) {
    const size_t add = std::min(piece, input.size() - at);
    buffer.append(input, at, add);
    at += add;
    // True in the round that adds the last bytes, and at once for an empty input, so there is
    // exactly one final Scan.
    const bool final = at == input.size();
    const size_t taken = mending.Scan(buffer.data(), buffer.size(), final, sink);
    // Scan may take less than it was given; the rest stays in front and the next piece is put
    // behind it.
    buffer.erase(0, taken);
    if (final) break;
  }
  return sink;
}

TEST(LenientXmlInput, MendsWhatExpatWouldStopAt) {
  // In the first pair a=1 goes but the blanks on both sides of it stay, hence two blanks before b.
  // Elements still open at the end get their closing tags.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<r a=1 b=\"2\"/>", "<r  b=\"2\"/>"},
      {"<r a b='2'>", "<r b='2'></r>"},
      {"<r>x</y>", "<r>x</r>"},
      {"<r>x</r></r>", "<r>x</r>"},
      {"<r><c>t</c >", "<r><c>t</c ></r>"},
      {"<r>a & b &LT; &foo; &#0; &#233;</r>", "<r>a &amp; b &lt; &amp;foo; &amp;#0; &#233;</r>"},
      {"<r>1 < 2</r>", "<r>1 &lt; 2</r>"},
      {"<r q=\"a<b\"/>", "<r q=\"a&lt;b\"/>"},
      {"junk<r/>junk", "<r/>"},
      {"<r><![CDATA[<&>]]><!-- <x> --><?p <y>?></r>",
       "<r><![CDATA[<&>]]><!-- <x> --><?p <y>?></r>"},
      {"<!DOCTYPE r [<!ENTITY e \"x>\">]><r>&e;</r>",
       "<!DOCTYPE r [<!ENTITY e \"x>\">]><r>&e;</r>"},
      {"<r x=\"open", "<r />"},
      {"<r", "<r/>"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Mend(in, in.size()).out, out) << in;
}

TEST(LenientXmlInput, PiecesOfAnySizeMendAlike) {
  std::string input = "\xEF\xBB\xBF<?xml version=\"1.0\"  encoding=\"UTF-8\"?>\n<r>";
  for (int i = 0; i < 40; ++i)
    input += "<e n=" + std::to_string(i) +
             " v='a&amp;b &X; <'>t &lt; &Gt; 1<2</f>\n"
             "<![CDATA[ <x> ]]><!-- - --><?pi ?><s/>\n";
  input += "<u k=\"open";
  const Collect whole = Mend(input, input.size());
  EXPECT_EQ(whole.drops.size(), 41u);
  EXPECT_EQ(whole.drops.front(), "n no quote line 2");
  EXPECT_EQ(whole.drops.back(), "k open line 82");
  for (size_t piece : {1, 2, 3, 5, 7, 16, 61, 200}) {
    const Collect pieces = Mend(input, piece);
    const auto differ =
        std::mismatch(pieces.out.begin(), pieces.out.end(), whole.out.begin(), whole.out.end());
    EXPECT_TRUE(pieces.out == whole.out)
        << piece << ": from " << (differ.first - pieces.out.begin()) << " on";
    EXPECT_EQ(pieces.drops, whole.drops) << piece;
  }
}

TEST(LenientXmlInput, KeepsTheDeclaration) {
  LenientXmlInput mending;
  Collect sink;
  const std::string input = "<?xml version=\"1.0\"\r\n   encoding='UTF-8' ?><r/>";
  mending.Scan(input.data(), input.size(), true, sink);
  // The line end and three blanks after the version read as one blank here, while the bytes passed
  // on keep them.
  EXPECT_EQ(mending.Declaration(), "<?xml version=\"1.0\" encoding='UTF-8' ?>");
  EXPECT_EQ(sink.out, input);
}

}  // namespace
}  // namespace ulmar::test
