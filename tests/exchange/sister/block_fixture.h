/*
 * Gives the block tests a world to read into and a way to put blocks on disk record by record. The
 * builder first creates an empty block, then each call encodes one object and appends it to the
 * file of its type, so objects are numbered in the order of the calls. The number returned is what
 * later calls use for links, boundary lines and parents. Nothing checks these references, which
 * lets a test build a block that contradicts itself.
 */
#pragma once
// Small blocks built with the system's own record encoders.
#include <string>
#include <utility>
#include <vector>

#include "../stream_test_support.h"
#include "exchange/sister/block_files.h"
#include "model/core/world_hooks.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/files/paths.h"

namespace ulmar::test {

// A world whose messages (the readers' progress reports among them) are delivered and freed,
// in an application of the test's own; protocol texts are collected.
class BlockTest : public StreamTest {
protected:
  // The world must exist before its hooks are installed. The protocol hook holds a pointer to this
  // fixture.
  void SetUp() override {
    StreamTest::SetUp();
    CreateWorld();
    InstallWorldHooks();
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
  }
  // Messages still waiting are delivered while the world exists; only then is it freed.
  void TearDown() override {
    Application().ProcessMessages();
    FreeWorld();
    SetProcessMessagesHook(nullptr);
    StreamTest::TearDown();
  }
  // A member, so it exists before SetUp and outlasts TearDown, which still calls Application().
  ScopedApplication app;
};

class BlockBuilder {
public:
  explicit BlockBuilder(std::string dir) : dir_(std::move(dir)) { CreateNewBlock(dir_); }
  const std::string& Dir() const { return dir_; }

  // The colour and symbol codes of the areas, points and texts written after they are set.
  int16_t Barva = 0;
  int16_t Znacka = 0;
  double TextHeight = 2.5;

  // A line of world vertices; link 2 and link 3 given as (line, orientation).
  int32_t Line(const std::vector<TSour>& vertices, int32_t left, int32_t right, TDrziSeLink link2,
               TDrziSeLink link3, int16_t druh = 1) {
    TBlockRecordFile crd(Path(kCrdFile), kCrdRecordSize);
    TLin r;
    // Record 0 is the header, so the count is also the number of the next record. In a new block a
    // line of two vertices gets FirstCrd 1 and LastCrd 2.
    r.FirstCrd = crd.RecordCount();
    uint8_t buf[kLinRecordSize] = {};
    for (const TSour& s : vertices) {
      uint8_t c[kCrdRecordSize] = {};
      EncodeSour(c, s);
      crd.AppendRecord(c);
    }
    r.LastCrd = crd.RecordCount() - 1;
    TBlockRecordFile lin(Path(kLinFile), kLinRecordSize);
    r.Cislo = lin.RecordCount();
    r.Druh = druh;
    r.LeftArea = left;
    r.RightArea = right;
    // Links is indexed from 0, so link 2 is Links[1]; Links[0] keeps its default.
    r.DrziSe.Links[1] = link2;
    r.DrziSe.Links[2] = link3;
    // Starts inside out so that the first vertex sets all four bounds. The vertices must not be
    // empty, as front() below needs one.
    r.Obdelnik = {1e9, 1e9, -1e9, -1e9};
    for (const TSour& s : vertices) {
      r.Obdelnik.Xmin = std::min(r.Obdelnik.Xmin, s.X);
      r.Obdelnik.Ymin = std::min(r.Obdelnik.Ymin, s.Y);
      r.Obdelnik.Xmax = std::max(r.Obdelnik.Xmax, s.X);
      r.Obdelnik.Ymax = std::max(r.Obdelnik.Ymax, s.Y);
    }
    r.Ref = vertices.front();
    EncodeLin(buf, r);
    return lin.AppendRecord(buf);
  }
  // Raw line record, for damaged blocks.
  void PutLine(int32_t n, const TLin& r) {
    TBlockRecordFile lin(Path(kLinFile), kLinRecordSize);
    uint8_t buf[kLinRecordSize] = {};
    EncodeLin(buf, r);
    lin.WriteRecord(n, buf);
  }
  TLin GetLine(int32_t n) {
    return DecodeLin(TBlockRecordFile(Path(kLinFile), kLinRecordSize).Record(n));
  }

  int32_t Area(int32_t line_no, int32_t pater, TSour ref, int16_t druh = 1, bool children = false) {
    TBlockRecordFile are(Path(kAreFile), kAreRecordSize);
    TPlocha r;
    r.Cislo = are.RecordCount();
    r.Druh = druh;
    r.LineNo = line_no;
    r.PaterNo = pater;
    r.HasChildren = children;
    r.Plocha = 1;  // regular areas have one
    r.Barva = Barva;
    r.Znacka = Znacka;
    r.Ref = ref;
    // A square of side 2 around the reference point, not the extent of the boundary lines.
    r.Obdelnik = {ref.X - 1, ref.Y - 1, ref.X + 1, ref.Y + 1};
    uint8_t buf[kAreRecordSize] = {};
    EncodePlocha(buf, r);
    return are.AppendRecord(buf);
  }
  int32_t Point(double x, double y, int16_t druh) {
    TBlockRecordFile pnt(Path(kPntFile), kPntRecordSize);
    TBod r;
    r.Cislo = pnt.RecordCount();
    r.Druh = druh;
    r.X = x;
    r.Y = y;
    r.Barva = Barva;
    r.Znacka = Znacka;
    uint8_t buf[kPntRecordSize] = {};
    EncodeBod(buf, r);
    return pnt.AppendRecord(buf);
  }
  int32_t Text(const std::string& text, int32_t cislo, double slope_degrees) {
    TBlockRecordFile tbx(Path(kTbxFile), kTbxRecordSize);
    TTextBox r;
    r.Cislo = cislo;
    r.Druh = 4;
    r.X = 100;
    r.Y = 200;
    r.Height = TextHeight;
    r.WidthCoef = 1;
    r.Slope = slope_degrees;
    r.Barva = Barva;
    r.Znacka = Znacka;
    uint8_t buf[kTbxRecordSize] = {};
    EncodeTextBox(buf, r);
    // A text and its box are paired by position, so each call must add exactly one line here and
    // one record below. The stored number takes no part in this.
    AppendTextLine(dir_, text);
    return tbx.AppendRecord(buf);
  }
  std::string Path(const char* file) const { return BlockFilePath(dir_, file); }

private:
  std::string dir_;
};

}  // namespace ulmar::test
