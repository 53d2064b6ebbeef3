/*
 * Turns the point and text records of a block into elements. Both readers take the same path:
 * decode the record, refuse a deleted one, look in the block's register for an object of the same
 * number, and otherwise build a shape, put it into a new element and pass that to Admit, which
 * filters and announces it. Init has to run first, since it opens the record file and, for texts,
 * reads the text lines.
 */
#include "exchange/sister/point_text_readers.h"

#include <cmath>

#include "geometry/layers/geometry_elements.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraPointReader, "FenRead")
ULMAR_DEFINE_CLASS(TFenraTextReader, "FenRead")

TFenraPointElement* TFenraPointReader::ReadPoint(int32_t n) {
  // Record 0 is the header, so points count from 1, while texts count from 0.
  if (n < 1 || n >= GetSize()) return nullptr;
  const TBod rec = DecodeBod(ReadRecord(n));
  if (rec.Atrib & ZrusenB) return nullptr;
  // Both limits are inside the range: 2,000,000 passes, 2,000,001 is reported and skipped. The
  // record's own coordinates are tested, before GiveCoordFromSour.
  if (!(rec.X >= 0 && rec.X <= 2000000 && rec.Y >= 0 && rec.Y <= 2000000)) {
    SendProtocolMessage("Bod.c." + IntToStr(rec.Cislo) + " je mimo rozsah");
    return nullptr;
  }
  TFenraBlockRegister* reg = GetRegister();
  if (reg) {
    // A registered point is given again instead of a second copy. It must still pass the filters,
    // but no OnNewObject event is sent for it.
    if (auto* known = dynamic_cast<TFenraPointElement*>(reg->GetObject('B', rec.Cislo)))
      return OKDruh('B', known) && ConditionIsTrue(known) ? known : nullptr;
  }
  auto* shape = New<TPointElement>();
  double x, y;
  GiveCoordFromSour({rec.X, rec.Y}, x, y);
  shape->SetMinX(x);
  shape->SetMinY(y);
  shape->Angle = rec.Angle;
  auto* point = New<TFenraPointElement>();
  point->Cislo = rec.Cislo;
  point->Druh = rec.Druh;
  ApplyOverrides(point, rec.Barva, rec.Znacka);
  point->Presnost = rec.Presnost;
  point->Vyber = rec.Vyber;
  point->SetGeometry(shape);
  return Admit('B', point, reg);
}

void TFenraTextReader::Init(const std::string& block_dir, TWCS* wcs) {
  // The record file is opened first, because OpenTTX asks File() and uses BlockName.
  inherited::Init(block_dir, wcs);
  OpenTTX();
}

void TFenraTextReader::OpenTTX() {
  ttx_ = File() ? ReadTextLines(BlockName) : std::vector<std::string>{};
}

// Texts are numbered by their position; the line of "TN.TTX" belongs to the same position.
TFenraTextElement* TFenraTextReader::ReadText(int32_t n) {
  if (n < 0 || n >= GetSize()) return nullptr;
  TTextBox rec = DecodeTextBox(ReadRecord(n));
  // When there are fewer lines than records, the remaining texts are empty.
  const std::string text = n < static_cast<int32_t>(ttx_.size()) ? ttx_[n] : std::string();
  if (rec.Atrib & ZrusenT) return nullptr;
  // The register is searched by this number, so it is set before the lookup.
  rec.Cislo = n;
  TFenraBlockRegister* reg = GetRegister();
  if (reg) {
    if (auto* known = dynamic_cast<TFenraTextElement*>(reg->GetObject('T', rec.Cislo)))
      return OKDruh('T', known) && ConditionIsTrue(known) ? known : nullptr;
  }
  auto* shape = New<TTextElement>();
  shape->Text = text;
  double x, y;
  GiveCoordFromSour({rec.X, rec.Y}, x, y);
  shape->SetMinX(x);
  shape->SetMinY(y);
  shape->SetMaxX(x);
  shape->SetMaxY(y);
  auto* element = New<TFenraTextElement>();
  element->Cislo = rec.Cislo;
  element->Druh = rec.Druh;
  element->Vyber = rec.Vyber;
  element->TextAtrib = rec.Atrib;
  ApplyOverrides(element, rec.Barva, rec.Znacka);
  element->TextMode = rec.TextMode;
  element->Direction = rec.Direction;
  element->FenraFont = rec.FenraFont;
  element->Height = rec.Height;
  element->WidthCoef = rec.WidthCoef;
  element->Distance = rec.Distance;
  // Degrees become radians, and a slope from -1 to 1 becomes 0: 45 gives about 0.785, 0.5 gives 0.
  element->Slope = std::fabs(rec.Slope) > 1 ? rec.Slope * M_PI / 180 : 0;
  element->SetGeometry(shape);
  T2DCoordinate* start = element->GetStartPoint();
  start->SetX(x);
  start->SetY(y);
  element->CodePage = CodePage;
  return Admit('T', element, reg);
}

}  // namespace ulmar
