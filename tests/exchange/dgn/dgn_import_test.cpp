/*
 * Builds design files in memory, imports them and checks the entities, one for each level, that
 * come out. The Put functions write single values in the file's byte order, the element builders
 * place them at fixed offsets, and the fixture joins the elements into a file, runs the tool and
 * takes over the resulting levels. The value decoders are first tested alone, since the import
 * cases rest on them. A control block has to come before the drawing elements because it gives the
 * units and the origin. The last cases read files written by GDAL and compare them with what
 * ogrinfo lists.
 */
#include "exchange/dgn/dgn_import.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>

#include "../stream_test_support.h"
#include "exchange/dgn/dgn_values.h"
#include "exchange/sister/fenra_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/files/paths.h"
#include "render/text/text_documents.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

// ---- the value encodings ----

std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
  // Each word goes out low byte first, so 0x4080 becomes the bytes 80 40.
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

// The first word holds the sign, eight exponent bits with a bias of 128 and the top of the
// fraction, whose leading 1 is not stored. For 0x4080 the exponent is 129 and the fraction 0.5, so
// the value is 0.5 * 2 = 1. The tolerance is relative, which makes it 0 for the last row: zero
// must come out exactly.
TEST(DgnValues, VaxDFloats) {
  struct Case {
    std::vector<uint8_t> vax;
    double ieee;
  } cases[] = {
      {Words({0x4080, 0, 0, 0}), 1.0},
      {Words({0xC080, 0, 0, 0}), -1.0},
      {Words({0x4000, 0, 0, 0}), 0.5},
      {Words({0x4140, 0, 0, 0}), 3.0},
      {Words({0x4149, 0x0FDA, 0xA221, 0x68C2}), std::numbers::pi},  // the VAX D constant
      {Words({0x4C18, 0x9680, 0, 0}), 10000000.0},
      {Words({0, 0, 0, 0}), 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(VaxToIeee(c.vax.data()), c.ieee, 1e-15 * std::fabs(c.ieee));
}

TEST(DgnValues, LongsAreStoredHighWordFirst) {
  // Two byte orders meet here: the high word comes first, but inside a word the low byte does.
  // 0x00010002 is therefore stored as 01 00 02 00.
  const std::vector<uint8_t> bytes = Words({0x0001, 0x0002});
  EXPECT_EQ(DgnLong(bytes.data()), 0x00010002);
  const std::vector<uint8_t> minus = Words({0xFFFF, 0xFFFE});
  EXPECT_EQ(DgnLong(minus.data()), -2);
  // Exchanges the 16-bit halves and leaves the bytes inside them alone.
  EXPECT_EQ(SwapLong(0x12345678u), 0x56781234u);
}

// A word packs three characters as c1 * 1600 + c2 * 40 + c3. Letters start at 1 and digits at 30,
// so 3, 5, 12 is CEL and 12, 31, 0 is L, 1 and a blank. Two words give six characters, and
// trailing blanks are kept in the name.
TEST(DgnValues, Radix50Names) {
  struct Case {
    uint16_t first, second;
    const char* text;
  } cases[] = {
      {3 * 1600 + 5 * 40 + 12, 12 * 1600 + 31 * 40, "CELL1 "},
      {27 * 1600 + 28 * 40 + 39, 0, "$.9   "},
      {29 * 1600 + 29 * 40 + 29, 40 * 1600, "      "},  // 29 and codes above 39
  };
  for (const Case& c : cases) EXPECT_EQ(RadixToAscii(c.first, c.second), c.text);
}

TEST(DgnValues, ColoursAndFonts) {
  struct Colour {
    int index, palette;
  } colours[] = {{0, 15},  {1, 8},    {9, 0},    {13, 5},  {24, 15},  {48, 0},  {69, 5}, {112, 7},
                 {145, 5}, {160, 13}, {182, 14}, {253, 5}, {247, 10}, {254, 0}, {255, 0}};
  for (const Colour& c : colours) EXPECT_EQ(DgnColor(uint8_t(c.index)), c.palette) << c.index;
  struct Font {
    int dgn, fenra;
    double slant;
  } fonts[] = {{0, 5, 0},    {1, 8, 0},   {2, 4, 0},  {3, 8, 0},  {7, 9, 0},  {23, 8, 8},
               {30, 5, -15}, {31, 5, 15}, {32, 8, 0}, {42, 1, 0}, {43, 6, 0}, {99, 5, 0}};
  for (const Font& f : fonts) {
    // No row expects 0 here or 1 for the slant, so an output that DgnFont left unset would fail.
    uint8_t fenra = 0;
    double slant = 1;
    DgnFont(f.dgn, fenra, slant);
    EXPECT_EQ(fenra, f.fenra) << f.dgn;
    EXPECT_EQ(slant, f.slant) << f.dgn;
  }
}

// ---- design files built byte by byte ----

void PutVax(std::vector<uint8_t>& b, size_t at, double value) {  // IEEE to VAX D
  uint64_t v;
  std::memcpy(&v, &value, sizeof v);
  // The sign is set aside because the shift by 3 would push it out of the number.
  const uint64_t sign = v & (1ull << 63);
  v &= ~(1ull << 63);
  // Changes the exponent bias: 1023 for 1.f against 128 for 0.1f is a difference of 894, or 0x37E.
  // Zero is left alone, as the subtraction would wrap round.
  if (v != 0) v -= uint64_t(0x37E0) << 48;
  // The three top exponent bits are 0 by now, so the shift loses nothing and leaves the exponent
  // right behind the sign.
  v = (v << 3) | sign;
  for (int w = 0; w < 4; ++w) {
    // The highest word goes first, each one low byte first.
    const uint16_t word = static_cast<uint16_t>(v >> (48 - 16 * w));
    b[at + 2 * w] = static_cast<uint8_t>(word);
    b[at + 2 * w + 1] = static_cast<uint8_t>(word >> 8);
  }
}

void PutShort(std::vector<uint8_t>& b, size_t at, uint16_t value) {
  b[at] = static_cast<uint8_t>(value);
  b[at + 1] = static_cast<uint8_t>(value >> 8);
}

void PutLong(std::vector<uint8_t>& b, size_t at, int32_t value) {
  // Unsigned, so that splitting a negative value is plain bit work: -2 gives the words 0xFFFF and
  // 0xFFFE.
  const auto u = static_cast<uint32_t>(value);
  PutShort(b, at, static_cast<uint16_t>(u >> 16));
  PutShort(b, at + 2, static_cast<uint16_t>(u));
}

// An element's bytes with the header filled in. The size is rounded up to an even number because
// the header gives the length in words. The first word holds the level in its low byte, the type
// above it and the deleted flag in bit 15.
struct DgnElement {
  std::vector<uint8_t> b;
  DgnElement(int type, int level, size_t size, int colour = 0, int cls = 0, bool deleted = false)
      : b((size + 1) / 2 * 2, 0) {
    PutShort(b, 0, static_cast<uint16_t>(level | (type << 8) | (deleted ? 0x8000 : 0)));
    // Counts the words after the first two: a line of 52 bytes stores (52 - 4) / 2 = 24.
    PutShort(b, 2, static_cast<uint16_t>((b.size() - 4) / 2));
    // Shorter elements have no room for class and colour. The colour goes into the high byte of
    // its word, which is byte 35.
    if (b.size() >= 36) {
      PutShort(b, 32, static_cast<uint16_t>(cls));
      PutShort(b, 34, static_cast<uint16_t>(colour << 8));
    }
  }
};

// sub * uor is the number of file units in a master unit, and the origin is given here in master
// units: 500 with 10 and 100 is stored as 500000. The bit 0x40 in byte 1214 marks a
// three-dimensional file.
DgnElement ControlBlock(int32_t sub, int32_t uor, double ox, double oy, bool three_d = false) {
  DgnElement e(9, 0, 1536);
  PutLong(e.b, 1112, sub);
  PutLong(e.b, 1116, uor);
  e.b[1214] = three_d ? 0x40 : 0;
  PutVax(e.b, 1240, ox * sub * uor);
  PutVax(e.b, 1248, oy * sub * uor);
  return e;
}

// UORs: 1000 a master unit below.
DgnElement Line(int level, int colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Class 2 is fixed here, and the import test expects it back as Druh 3.
  DgnElement e(3, level, 52, colour, 2);
  PutLong(e.b, 36, x1);
  PutLong(e.b, 40, y1);
  PutLong(e.b, 44, x2);
  PutLong(e.b, 48, y2);
  return e;
}

// stored_count lets a test claim another number of vertices than the element holds; a negative
// value stores the true one.
DgnElement LineString(int type, int level, const std::vector<std::pair<int32_t, int32_t>>& points,
                      int stored_count = -1) {
  DgnElement e(type, level, 38 + 8 * points.size(), 3);
  PutShort(e.b, 36, static_cast<uint16_t>(stored_count >= 0 ? stored_count : points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    PutLong(e.b, 38 + 8 * i, points[i].first);
    PutLong(e.b, 42 + 8 * i, points[i].second);
  }
  return e;
}

// Angles are stored in units of 1/360000 degree, so 90 degrees is 32400000. Axes and centre are
// given in master units of 1000 file units and stored as VAX doubles.
DgnElement Arc(int level, double start_deg, double sweep_deg, bool negative, double a, double b,
               double rotation_deg, double cx, double cy) {
  DgnElement e(16, level, 80, 5);
  PutLong(e.b, 36, static_cast<int32_t>(std::lround(start_deg * 360000)));
  uint32_t sweep = static_cast<uint32_t>(std::lround(sweep_deg * 360000));
  // The sweep is a magnitude with the sign in bit 31, not two's complement, so the bit is set on
  // the positive value.
  if (negative) sweep |= 0x80000000u;
  PutLong(e.b, 40, static_cast<int32_t>(sweep));
  PutVax(e.b, 44, a * 1000);
  PutVax(e.b, 52, b * 1000);
  PutLong(e.b, 60, static_cast<int32_t>(std::lround(rotation_deg * 360000)));
  PutVax(e.b, 64, cx * 1000);
  PutVax(e.b, 72, cy * 1000);
  return e;
}

// The two name words are packed as in the Radix50Names test, three characters in each.
DgnElement Cell(int level, uint16_t name1, uint16_t name2, int32_t x, int32_t y) {
  DgnElement e(2, level, 92, 1);
  PutShort(e.b, 38, name1);
  PutShort(e.b, 40, name2);
  PutLong(e.b, 84, x);
  PutLong(e.b, 88, y);
  return e;
}

DgnElement Text(int level, int font, const std::string& text, int32_t x, int32_t y) {
  DgnElement e(17, level, 60 + text.size(), 4, 1);
  e.b[36] = static_cast<uint8_t>(font);
  PutLong(e.b, 38, 3000);  // length multiplier
  PutLong(e.b, 42, 2000);  // height multiplier
  PutLong(e.b, 46, 90 * 360000);
  PutLong(e.b, 50, x);
  PutLong(e.b, 54, y);
  // The length has a single byte, so a text may have at most 255 characters. No terminator follows
  // it; an odd length leaves one padding zero from the rounding.
  e.b[58] = static_cast<uint8_t>(text.size());
  std::memcpy(e.b.data() + 60, text.data(), text.size());
  return e;
}

class DgnImport : public StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    tool.reset(New<TDGNImport>());
    tool->SetNoProgress(true);  // no main tool here to take the reports
  }
  void TearDown() override {
    // Tool and levels are freed before the base class takes down what they were created in.
    tool.reset();
    levels.reset();
    StreamTest::TearDown();
  }
  // Writes the elements, an end marker unless told otherwise, and imports the file.
  void Import(const std::vector<DgnElement>& elements, bool end_marker = true) {
    std::string bytes;
    for (const DgnElement& e : elements) bytes.append(e.b.begin(), e.b.end());
    // The marker is two bytes of 0xFF where the next element's header would stand.
    if (end_marker) bytes += "\xFF\xFF";
    ScratchDir::Put(dir.File("a.dgn"), bytes);
    Run(FromHostPath(dir.File("a.dgn")));
  }
  void Run(const std::string& file) {
    tool->FileName = file;
    tool->DoIt();
    // The fixture owns the entity from here on. A second run on the same tool hands out the same
    // one, so a test has to release it before importing again.
    levels.reset(tool->GetLevels());
  }
  // Looks the level up by name, because empty levels are freed and an index says nothing about the
  // number. Gives null when the level is not there.
  TRectEntity* Level(int i) {
    for (int k = 0; k < levels->ElementsCount(); ++k)
      if (levels->Get(k)->GetName() == "Level " + std::to_string(i))
        return static_cast<TRectEntity*>(levels->Get(k));
    return nullptr;
  }
  // Null stands for a missing level, an index past the end or an element that is no Fenra element.
  TFenraElement* At(int level, int i) {
    TRectEntity* l = Level(level);
    return l && i < l->ElementsCount() ? dynamic_cast<TFenraElement*>(l->Get(i)) : nullptr;
  }
  // e must not be null. A geometry that is no poly element gives an empty list, which then fails
  // the comparison in the test.
  static std::vector<std::pair<double, double>> Points(TElement* e) {
    auto* poly = dynamic_cast<TPolyElement*>(static_cast<TGeometryElement*>(e)->GetGeometry());
    std::vector<std::pair<double, double>> points;
    for (int i = 0; poly && i < poly->GetCoordsCount(); ++i)
      points.push_back({poly->GetX(i), poly->GetY(i)});
    return points;
  }

  ScratchDir dir;
  ElementPtr<TDGNImport> tool;
  ElementPtr<TRectEntity> levels;
};

TEST_F(DgnImport, ElementsGoIntoTheEntitiesOfTheirLevels) {
  // With 10 * 100 file units to a master unit and the origin at (500, -700), a stored x of 1000
  // becomes 1 - 500 = -499 and a y of 2000 becomes 2 + 700 = 702.
  Import({ControlBlock(10, 100, 500, -700), Line(2, 3, 1000, 2000, 3500, 4250),
          LineString(4, 2, {{0, 0}, {1000, 0}, {1000, 1000}}), LineString(4, 7, {{5000, 6000}}),
          DgnElement(3, 9, 52, 0, 0, true),                                     // deleted
          DgnElement(15, 2, 100), DgnElement(66, 2, 40), DgnElement(1, 2, 40),  // not imported
          LineString(6, 7, {{0, 0}, {0, 2000}, {2000, 2000}, {0, 0}}),
          Cell(9, 3 * 1600 + 5 * 40 + 12, 12 * 1600 + 31 * 40, 12000, 13000),
          Text(9, 3, "Dub 1a", 2000, 3000)});
  EXPECT_EQ(tool->GetFailed(), 0) << (protocol.empty() ? "" : protocol[0]);
  EXPECT_EQ(levels->GetName(), tool->FileName);
  ASSERT_EQ(levels->ElementsCount(), 3) << "empty levels are freed";
  ASSERT_EQ(Level(2)->ElementsCount(), 2) << "ellipses, application elements, cell libraries";
  ASSERT_EQ(Level(7)->ElementsCount(), 2);
  ASSERT_EQ(Level(9)->ElementsCount(), 2) << "the deleted element is not read";

  using P = std::vector<std::pair<double, double>>;
  auto* line = dynamic_cast<TFenraLineElement*>(At(2, 0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Points(line), P({{-499, 702}, {-496.5, 704.25}})) << "less the global origin";
  EXPECT_EQ(line->Cislo, 1);
  EXPECT_EQ(line->Presnost, 9);
  EXPECT_EQ(line->Druh, 3) << "class 2 + 1";
  EXPECT_EQ(line->Barva, DgnColor(3));
  EXPECT_EQ(Points(At(2, 1)), P({{-500, 700}, {-499, 700}, {-499, 701}}));
  EXPECT_EQ(Points(At(7, 0)), P({{-495, 706}})) << "a count of 1 gives one vertex";
  EXPECT_EQ(Points(At(7, 1)).size(), 4u) << "a shape keeps its closing vertex";

  auto* cell = dynamic_cast<TFenraPointElement*>(At(9, 0));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetName(), "CELL1 ");
  EXPECT_DOUBLE_EQ(cell->GetGeometry()->GetMinX(), -488);
  EXPECT_DOUBLE_EQ(cell->GetGeometry()->GetMinY(), 713);

  auto* text = dynamic_cast<TFenraTextElement*>(At(9, 1));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Dub 1a");
  EXPECT_EQ(text->FenraFont, 8);
  EXPECT_EQ(text->TextMode, 1);
  EXPECT_DOUBLE_EQ(text->Height, (6.0 / 20) * 2 / 1000);
  // 1.5 is the length multiplier 3000 over the height multiplier 2000.
  EXPECT_DOUBLE_EQ(text->WidthCoef, 1.5 * 1.2);
  EXPECT_DOUBLE_EQ(text->Direction, std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(text->GetStartPoint()->X, -498);
  EXPECT_DOUBLE_EQ(text->GetStartPoint()->Y, 703);
}

TEST_F(DgnImport, FailuresAreNamedInTheProtocolAndSummedUpOnce) {
  // A failure is named by element type and byte offset. The first line stands at 0; the line
  // string follows a line of 52 bytes and a control block of 1536, so it stands at 1588.
  Import({Line(1, 0, 0, 0, 1000, 1000),  // before the control block
          ControlBlock(1, 1000, 0, 0),
          LineString(4, 1, {{0, 0}, {1000, 0}}, 30000),  // more vertices than the element holds
          Line(1, 0, 0, 0, 2000000000, 0),               // 2e6 master units: in range
          Line(1, 0, 0, 0, 1000, 1000)});
  ASSERT_EQ(protocol.size(), 2u);
  // rfind with position 0 matches only at the start, so this is a test for a prefix.
  EXPECT_EQ(protocol[0].rfind("Chyba importu: LINE_ELM   0", 0), 0u) << protocol[0];
  EXPECT_EQ(protocol[1].rfind("Chyba importu: LINE_STRING_ELM   " + std::to_string(52 + 1536), 0),
            0u)
      << protocol[1];
  // The user gets one message for both failures; the details are in the protocol.
  EXPECT_EQ((*user).Texts().size(), 1u);
  ASSERT_NE(Level(1), nullptr);
  EXPECT_EQ(Level(1)->ElementsCount(), 2);
}

TEST_F(DgnImport, CoordinatesOutOfRangeDropTheElement) {
  // One file unit is one master unit here, so 200000000 stays 2e8 and is refused, while the 2e6 of
  // the test before was accepted.
  Import({ControlBlock(1, 1, 0, 0), Line(1, 0, 0, 0, 200000000, 0), Line(1, 0, 0, 0, 5, 5)});
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_NE(protocol[0].find("LINE_ELM"), std::string::npos);
  ASSERT_EQ(Level(1)->ElementsCount(), 1);
  EXPECT_EQ(Points(At(1, 0)).back(), std::make_pair(5.0, 5.0)) << "not moved to the origin";
}

TEST_F(DgnImport, AZeroUnitsFactorIsRefused) {
  Import({ControlBlock(0, 1000, 0, 0), Line(1, 0, 0, 0, 1000, 1000)});
  // At least one entry, because the line after the refused control block may be reported too.
  ASSERT_GE(protocol.size(), 1u);
  EXPECT_EQ(protocol[0].rfind("Chyba importu: DGNFIL_HEADER_ELM   0", 0), 0u) << protocol[0];
  EXPECT_EQ(levels->ElementsCount(), 0);
}

TEST_F(DgnImport, ASecondRunAddsToTheLevelsOfTheFirst) {
  Import({ControlBlock(1, 1000, 0, 0), Line(5, 0, 0, 0, 1000, 1000)});
  TRectEntity* first = levels.release();  // the second run hands out the same entity
  // Level 5 exists from the first run and gains a line. Level 2 is new and has to be placed before
  // it, not appended.
  Import({ControlBlock(1, 1000, 0, 0), Line(5, 0, 0, 0, 1000, 1000), Line(2, 0, 0, 0, 1, 1),
          Line(9, 0, 0, 0, 1, 1)});
  ASSERT_EQ(levels.get(), first);
  ASSERT_EQ(first->ElementsCount(), 3);
  EXPECT_EQ(first->Get(0)->GetName(), "Level 2") << "freed levels come back in their order";
  EXPECT_EQ(first->Get(1)->GetName(), "Level 5");
  EXPECT_EQ(first->Get(2)->GetName(), "Level 9");
  EXPECT_EQ(static_cast<TRectEntity*>(first->Get(1))->ElementsCount(), 2);
}

TEST_F(DgnImport, AnEndMarkerAfterTheControlBlockLeavesNoLevels) {
  Import({ControlBlock(1, 1000, 0, 0)});
  EXPECT_EQ(levels->ElementsCount(), 0);
  EXPECT_TRUE(protocol.empty());
}

TEST_F(DgnImport, TheEndOfTheDataEndsLikeTheMarker) {
  DgnElement cut = Line(4, 0, 0, 0, 1000, 1000);
  // The header still says 24 more words, that is 52 bytes in all, but only 40 are there.
  cut.b.resize(40);  // the element claims more than the file holds
  Import({ControlBlock(1, 1000, 0, 0), Line(4, 0, 0, 0, 1000, 1000), cut}, false);
  ASSERT_EQ(Level(4)->ElementsCount(), 1);
  EXPECT_EQ(protocol.size(), 1u);
}

TEST_F(DgnImport, AThreeDimensionalControlBlockSwitchesTheLayouts) {
  // Three-dimensional points have a Z after X and Y, so the line grows to 60 bytes. Z is 99000 in
  // both points: an import that kept the flat layout would take it for the X of the second point.
  DgnElement line(3, 6, 60, 0, 0);
  for (auto [at, v] : std::vector<std::pair<size_t, int32_t>>{
           {36, 1000}, {40, 2000}, {44, 99000}, {48, 4000}, {52, 5000}, {56, 99000}})
    PutLong(line.b, at, v);
  Import({ControlBlock(1, 1000, 10, 20, true), line});
  ASSERT_NE(Level(6), nullptr);
  EXPECT_EQ(Points(At(6, 0)), (std::vector<std::pair<double, double>>{{-9, -18}, {-6, -15}}));
}

// Every point lies on the ellipse; on a circle the chord between neighbours stays within 0.01.
void ExpectOnEllipse(const std::vector<std::pair<double, double>>& points, double cx, double cy,
                     double a, double b, double rotation) {
  // A failed ASSERT leaves this helper but not the calling test.
  ASSERT_GE(points.size(), 2u);
  for (size_t i = 0; i < points.size(); ++i) {
    const double dx = points[i].first - cx, dy = points[i].second - cy;
    // Turns the point back by the rotation, so u runs along axis a and v along axis b and the
    // plain ellipse equation applies.
    const double u = dx * std::cos(rotation) + dy * std::sin(rotation);
    const double v = -dx * std::sin(rotation) + dy * std::cos(rotation);
    EXPECT_NEAR(u * u / (a * a) + v * v / (b * b), 1, 1e-9) << i;
    // The first point has no neighbour before it, and with unequal axes there is no single radius
    // to measure the chord against.
    if (i == 0 || a != b) continue;
    const double mx = (points[i].first + points[i - 1].first) / 2 - cx;
    const double my = (points[i].second + points[i - 1].second) / 2 - cy;
    // The gap between chord and circle is largest at the middle of the chord. For radius 10 a gap
    // of 0.01 allows steps of about 5.1 degrees, so a quarter needs at least 18 chords.
    EXPECT_LE(std::max(a, b) - std::hypot(mx, my), 0.01 + 1e-9) << i;
  }
}

TEST_F(DgnImport, ArcsAreStrokedOnTheirEllipse) {
  // Arcs 3 and 4 describe one curve: exchanging the axes turns the ellipse by 90 degrees, so the
  // start angle goes back by 90, from 10 to -80, which is 280.
  Import({ControlBlock(1, 1000, 100, 200), Arc(1, 90, 90, true, 10, 10, 0, 0, 0),
          Arc(2, 0, 360, false, 20, 10, 30, 5, 5), Arc(3, 10, 45, false, 4, 8, 0, 0, 0),
          Arc(4, 280, 45, false, 8, 4, 90, 0, 0)});
  // The message after << is evaluated only on failure, when the protocol has an entry.
  EXPECT_TRUE(protocol.empty()) << protocol[0];
  // Sweep 90 with the sign bit: from 0 to 90 degrees; the centre less the origin, as every
  // other element's coordinates.
  const auto quarter = Points(At(1, 0));
  ExpectOnEllipse(quarter, -100, -200, 10, 10, 0);
  // Start 90 with sweep -90 is drawn from its lower end, so the first point lies at angle 0, one
  // radius to the right of the centre.
  EXPECT_NEAR(quarter.front().first, -90, 1e-9);
  EXPECT_NEAR(quarter.front().second, -200, 1e-9);
  EXPECT_NEAR(quarter.back().first, -100, 1e-9);
  EXPECT_NEAR(quarter.back().second, -190, 1e-9);
  EXPECT_EQ(At(1, 0)->Presnost, 5);
  // A full turn closes the ellipse.
  const auto full = Points(At(2, 0));
  ExpectOnEllipse(full, -95, -195, 20, 10, std::numbers::pi / 6);
  EXPECT_NEAR(full.front().first, full.back().first, 1e-9);
  EXPECT_NEAR(full.front().second, full.back().second, 1e-9);
  EXPECT_GT(full.size(), 20u);
  // The secondary axis larger than the primary gives the curve of the swapped description.
  const auto tall = Points(At(3, 0));
  const auto swapped = Points(At(4, 0));
  // Both curves must have the same number of points and the same direction, since they are
  // compared point by point.
  ASSERT_EQ(tall.size(), swapped.size());
  for (size_t i = 0; i < tall.size(); ++i) {
    EXPECT_NEAR(tall[i].first, swapped[i].first, 1e-9);
    EXPECT_NEAR(tall[i].second, swapped[i].second, 1e-9);
  }
}

// The node holds no text of its own; it gives position, font, height and angle for the complex
// texts that follow it.
DgnElement TextNode(int level, int font, int32_t x, int32_t y, int32_t height = 2500) {
  DgnElement e(7, level, 70, 2);
  e.b[44] = static_cast<uint8_t>(font);
  PutLong(e.b, 54, height);  // height multiplier
  PutLong(e.b, 58, 45 * 360000);
  PutLong(e.b, 62, x);
  PutLong(e.b, 66, y);
  // The range: x and y low and high, stored with the high bit inverted.
  for (auto [at, v] :
       std::vector<std::pair<size_t, int32_t>>{{4, x}, {8, y}, {16, x + 4000}, {20, y + 1000}})
    PutLong(e.b, at, static_cast<int32_t>(static_cast<uint32_t>(v) ^ 0x80000000u));
  return e;
}

// Sets the bit above the level that marks a component of a complex element. The element is taken
// by value, so the caller's copy keeps its header.
DgnElement Complex(DgnElement e) {
  e.b[0] |= 0x80;
  return e;
}

TEST_F(DgnImport, TemporaryTextsCollectTheTextsOfANode) {
  auto* styles = New<TEntity>();
  auto* style = New<TParagraphStyle>();
  // Styles are found by name, and the name is the font number: font 3 gets this style, while font
  // 1 finds none.
  style->SetName("3");
  style->FontName = "Times";
  style->FontStyle = fsItalic;
  style->TextColor = 255;
  style->TextSize = 12;
  styles->AddElement(style);
  tool->AsTMPText = true;
  tool->SetTextStyles(styles);
  // The three marked texts join the node before them. Les is unmarked and stands alone, and the
  // line ends the group, so sirotek has nothing left to join.
  Import({ControlBlock(1, 1000, 0, 0), TextNode(8, 3, 10000, 20000),
          Complex(Text(8, 3, "parc.", 0, 0)), Complex(Text(8, 3, "1234", 0, 0)),
          Complex(Text(8, 3, "/5", 0, 0)), Text(8, 1, "Les", 3000, 4000), Line(8, 0, 0, 0, 1000, 0),
          Complex(Text(8, 1, "sirotek", 0, 0))});
  EXPECT_TRUE(protocol.empty()) << protocol[0];
  ASSERT_NE(Level(8), nullptr);
  ASSERT_EQ(Level(8)->ElementsCount(), 4) << "node, text, line and the text after the line";
  auto* node = dynamic_cast<TtmpText*>(Level(8)->Get(0));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Text, "parc.\r\n1234\r\n/5");
  EXPECT_EQ(node->GetName(), node->Text);
  EXPECT_EQ(node->FontCode, 3);
  EXPECT_EQ(node->FontName, "Times");
  EXPECT_EQ(node->FontStyle, FontStyleBit(fsItalic));
  EXPECT_EQ(node->TextColor, 255);
  EXPECT_EQ(node->TextSize, 12);
  // 2500 * 6 / 1000 is 15 file units, or 0.015 master units.
  EXPECT_DOUBLE_EQ(node->TextHeight, 2500 * 6 / 1e6);
  EXPECT_DOUBLE_EQ(node->TextAngle, std::numbers::pi / 4);
  EXPECT_DOUBLE_EQ(node->GetRefCoordinate()->GetX(), 10);
  EXPECT_DOUBLE_EQ(node->GetRefCoordinate()->GetY(), 20);
  // The extent comes from the range in the element's header, which TextNode makes 4 master units
  // wide and 1 high, and not from the text.
  EXPECT_DOUBLE_EQ(node->GetMinX(), 10);
  EXPECT_DOUBLE_EQ(node->GetMaxX(), 14);
  EXPECT_DOUBLE_EQ(node->GetMaxY(), 21);
  auto* les = dynamic_cast<TtmpText*>(Level(8)->Get(1));
  ASSERT_NE(les, nullptr);
  EXPECT_EQ(les->Text, "Les");
  EXPECT_EQ(les->FontName, "Arial") << "no style for font 1";
  EXPECT_EQ(les->TextColor, 0);
  auto* after_line = dynamic_cast<TtmpText*>(Level(8)->Get(3));
  ASSERT_NE(after_line, nullptr) << "a complex text after a line joins no earlier text";
  EXPECT_EQ(after_line->Text, "sirotek");
  levels.reset();
  // The test owns the styles, so the tool has to let go of them before they are freed; it lives on
  // until TearDown.
  tool->SetTextStyles(nullptr);
  styles->Free();
}

TEST_F(DgnImport, TemporaryTextHeightsOfLargeMultipliersAreWhole) {
  tool->AsTMPText = true;
  DgnElement text = Text(1, 3, "a", 0, 0);
  PutLong(text.b, 42, 1500000000);
  Import({ControlBlock(1, 1000, 0, 0), TextNode(1, 3, 0, 0, 2000000000), text,
          TextNode(1, 3, 0, 0, -2000000000)});
  ASSERT_NE(Level(1), nullptr);
  ASSERT_EQ(Level(1)->ElementsCount(), 3);
  // 2000000000 * 6 does not fit in 32 bits, so the product has to be formed in a wider type to
  // give 12000. The negative multiplier keeps its sign.
  const double heights[] = {12000, 9000, -12000};
  for (int i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ(static_cast<TtmpText*>(Level(1)->Get(i))->TextHeight, heights[i]) << i;
}

TEST_F(DgnImport, TheTemporaryTextColourOverridesTheStyles) {
  tool->AsTMPText = true;
  // No styles are set, so the colour would otherwise be 0, as for Les above.
  tool->TMPTextColor = 7;
  Import({ControlBlock(1, 1000, 0, 0), Text(1, 3, "a", 0, 0)});
  auto* text = dynamic_cast<TtmpText*>(Level(1)->Get(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextColor, 7);
}

// Type 12 is a chain and 14 a shape. The header carries the complex bit like its components and
// stores their number at byte 38.
DgnElement ComplexHeader(int type, int level, int colour, int cls, int count) {
  DgnElement e(type, level, 44, colour, cls);
  e.b[0] |= 0x80;
  PutShort(e.b, 38, static_cast<uint16_t>(count));
  return e;
}

// The components of a complex chain or shape (on level 0, in colour 0, as writers store
// them) become one line of the header's level, class and colour; a shape is closed.
TEST_F(DgnImport, ComplexChainsAndShapesJoinTheirComponents) {
  using P = std::vector<std::pair<double, double>>;
  // The line after the two components is unmarked, so it must come out as an element of its own
  // although it shares the chain's level.
  Import({ControlBlock(1, 1000, 0, 0), ComplexHeader(12, 4, 6, 2, 2),
          Complex(LineString(4, 0, {{0, 0}, {1000, 0}, {2000, 1000}})),
          Complex(LineString(4, 0, {{2000, 1000}, {3000, 1000}})), Line(4, 1, 0, 0, 5000, 5000),
          ComplexHeader(14, 9, 3, 0, 2), Complex(LineString(4, 0, {{0, 0}, {4000, 0}})),
          Complex(LineString(4, 0, {{4000, 0}, {4000, 4000}}))});
  EXPECT_TRUE(protocol.empty()) << protocol[0];
  EXPECT_EQ(Level(0), nullptr) << "no component stands alone";
  ASSERT_NE(Level(4), nullptr);
  ASSERT_EQ(Level(4)->ElementsCount(), 2);
  // The parts have 3 and 2 vertices and meet at (2, 1), which is kept once, so 4 remain.
  EXPECT_EQ(Points(At(4, 0)), (P{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  EXPECT_EQ(At(4, 0)->Barva, DgnColor(6));
  EXPECT_EQ(At(4, 0)->Druh, 3);
  EXPECT_EQ(Points(At(4, 1)), (P{{0, 0}, {5, 5}})) << "the line after the chain";
  ASSERT_NE(Level(9), nullptr);
  ASSERT_EQ(Level(9)->ElementsCount(), 1);
  // The components end at (4, 4); the import adds the first vertex again to close the shape.
  EXPECT_EQ(Points(At(9, 0)), (P{{0, 0}, {4, 0}, {4, 4}, {0, 0}}));
  EXPECT_EQ(At(9, 0)->Barva, DgnColor(3));
  EXPECT_EQ(At(9, 0)->Druh, 1);
}

// The coordinates of a MULTILINESTRING, LINESTRING or POLYGON line of ogrinfo, parts joined
// where they meet.
std::vector<std::pair<double, double>> OgrVertices(const std::string& wkt) {
  std::vector<std::pair<double, double>> points;
  // The text must contain a bracket, otherwise substr throws. The callers pass only lines in which
  // one was found.
  std::string numbers = wkt.substr(wkt.find('('));
  for (char& c : numbers)
    if (c == '(' || c == ')' || c == ',') c = ' ';
  std::istringstream in(numbers);
  // Reads pairs until no number is left. Equal neighbours are dropped because the end of one part
  // is written again as the start of the next.
  for (double x, y; in >> x >> y;)
    if (points.empty() || points.back() != std::make_pair(x, y)) points.push_back({x, y});
  return points;
}

// slozene.dgn (make_complex.sh): GDAL's DGN driver stores lines of more than 101 vertices as
// complex chains and shapes; the import reads them as ogrinfo does, one feature each.
TEST_F(DgnImport, ReadsGdalComplexElementsAsOgrinfo) {
  std::vector<std::tuple<int, int, std::string>> features;  // level, colour, geometry
  std::istringstream ogrinfo(ScratchDir::Contents(ULMAR_TEST_DATA "/dgn/slozene.ogrinfo.txt"));
  int level = -1, colour = -1;
  // Level and colour are remembered until the geometry line, which comes after them and completes
  // the feature.
  for (std::string line; std::getline(ogrinfo, line);) {
    // 20 is the length of the prefix just matched, and 25 that of the one below.
    if (line.rfind("  Level (Integer) = ", 0) == 0) level = std::stoi(line.substr(20));
    if (line.rfind("  ColorIndex (Integer) = ", 0) == 0) colour = std::stoi(line.substr(25));
    if (line.find("STRING (") != std::string::npos || line.find("POLYGON (") != std::string::npos)
      features.push_back({level, colour, line});
  }
  // Without three features the loop further down would compare too little, or nothing at all.
  ASSERT_EQ(features.size(), 3u);
  Run(FromHostPath(ULMAR_TEST_DATA "/dgn/slozene.dgn"));
  EXPECT_EQ(tool->GetFailed(), 0) << (protocol.empty() ? "" : protocol[0]);
  ASSERT_EQ(levels->ElementsCount(), 3) << "levels 2, 7 and 9; none for the components";
  for (const auto& [level, colour, wkt] : features) {
    SCOPED_TRACE(level);
    ASSERT_NE(Level(level), nullptr);
    ASSERT_EQ(Level(level)->ElementsCount(), 1);
    EXPECT_EQ(At(level, 0)->Barva, DgnColor(static_cast<uint8_t>(colour)));
    const auto want = OgrVertices(wkt);
    const auto got = Points(At(level, 0));
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, want[i].first, 1e-6) << i;
      EXPECT_NEAR(got[i].second, want[i].second, 1e-6) << i;
    }
  }
  // Both counts are above 101, so these elements really were stored in parts and joined again.
  EXPECT_EQ(Points(At(7, 0)).size(), 250u);
  EXPECT_EQ(Points(At(9, 0)).size(), 150u);
}

// Written by GDAL's DGN driver (tests/data/dgn); the expected values are ogrinfo's.
TEST_F(DgnImport, ReadsWhatGdalWrote) {
  Run(FromHostPath(ULMAR_TEST_DATA "/dgn/prvky.dgn"));
  EXPECT_EQ(tool->GetFailed(), 0) << (protocol.empty() ? "" : protocol[0]);
  ASSERT_EQ(levels->ElementsCount(), 3);
  ASSERT_EQ(Level(3)->ElementsCount(), 2);
  ASSERT_EQ(Level(12)->ElementsCount(), 1);
  ASSERT_EQ(Level(5)->ElementsCount(), 1);
  using P = std::vector<std::pair<double, double>>;
  // The ASSERT leaves only the lambda, so after a wrong count the remaining elements are still
  // compared.
  auto expect = [](const P& got, const P& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, want[i].first, 1e-6) << i;
      EXPECT_NEAR(got[i].second, want[i].second, 1e-6) << i;
    }
  };
  expect(Points(At(3, 0)), {{1000, 2000}, {1010.5, 2003.25}});
  expect(Points(At(3, 1)), {{1000, 2000}, {1001, 2001}, {1002, 2000.5}, {1003.75, 2004}});
  // A rectangle has five vertices, since the closing one is kept.
  expect(Points(At(12, 0)), {{1100, 2100}, {1100, 2110}, {1120, 2110}, {1120, 2100}, {1100, 2100}});
  EXPECT_EQ(At(3, 0)->Barva, DgnColor(0));
  auto* text = dynamic_cast<TFenraTextElement*>(At(5, 0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Porost 12a");
  EXPECT_NEAR(text->Direction, std::numbers::pi / 6, 1e-6);
}

}  // namespace
}  // namespace ulmar::test
