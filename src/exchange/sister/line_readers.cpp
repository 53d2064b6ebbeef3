/*
 * Reads the line records of a block and makes of them line elements, symbol points or the step to
 * the next line around an area. A record holds just the first and last index of its vertices,
 * which a second reader, opened along with this one, supplies. ReadLin tests the record, then asks
 * the register for a line already built, and reads vertices only when there is none. The other
 * methods decode the same records without the register.
 */
#include "exchange/sister/line_readers.h"

#include <algorithm>
#include <cmath>

#include "cartography/wcs/wcs.h"
#include "geometry/elements/coordinates.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraLinReader, "FenRead")
ULMAR_DEFINE_CLASS(TReadBlokLines, "FenRead")

void TFenraLinReader::Init(const std::string& block_dir, TWCS* wcs) {
  // The base class goes first, because OpenCoords passes the block name and coordinate system on
  // to the vertex reader.
  inherited::Init(block_dir, wcs);
  OpenCoords();
}

void TFenraLinReader::OpenCoords() {
  coords_.reset(New<TFenraCoordReader>());
  coords_->Init(BlockName, GetWCS());
  if (UseMemory) {
    coords_->UseMemory = true;
    coords_->OpenStream();
  }
}

void TFenraLinReader::OpenStream() {
  inherited::OpenStream();
  // There is no vertex reader until OpenCoords has run; a call before that opens the line file
  // alone.
  if (coords_) {
    coords_->UseMemory = UseMemory;
    coords_->OpenStream();
  }
}

void TFenraLinReader::BeforeDestruction() {
  coords_.reset();
  inherited::BeforeDestruction();
}

bool TFenraLinReader::ReadFenraLin(int32_t n, TLin& record) {
  // With a size of 5, records 1 to 4 can be read. On false the caller's record is left as it was.
  if (n < 1 || n >= GetSize()) return false;
  record = DecodeLin(ReadRecord(n));
  return true;
}

TFenraLineElement* TFenraLinReader::ReadLin(int32_t n) {
  // The position moves on before any test, so a skipped record does not hold up the sequential
  // ReadLin(). A null result therefore means nothing from this record, not the end of the file; a
  // loop has to be bounded by GetSize.
  next_ = n + 1;
  TLin rec;
  if (!ReadFenraLin(n, rec)) return nullptr;
  if ((rec.Atrib & ZrusenaL) || !OKRectLimits(rec.Obdelnik)) return nullptr;
  if (rec.Atrib & (lnKrivka | lnKruznice)) return nullptr;
  TFenraBlockRegister* reg = GetRegister();
  if (reg) {
    if (auto* known = dynamic_cast<TFenraLineElement*>(reg->GetObject('L', rec.Cislo))) {
      // The filters are asked again for a registered line. The overrides below write into the
      // shared element, so other holders of it see the new colour and symbol.
      if (!(OKDruh('L', known) && ConditionIsTrue(known))) return nullptr;
      if (BarvaOverride) known->Barva = Barva;
      if (ZnackaOverride) known->Znacka = Znacka;
      return known;
    }
  }
  // Without a vertex reader the count is 0 and the range test below rejects every record. With 10
  // vertices the range 3 to 9 passes and 3 to 10 does not.
  const int32_t count = coords_ ? coords_->GetSize() : 0;
  // Both ends lie in the file: a damaged range reads nothing rather than past the end.
  if (rec.FirstCrd < 0 || rec.FirstCrd > rec.LastCrd || rec.LastCrd >= count) {
    SendProtocolMessage(" Lin reader error CISLO: " + IntToStr(rec.Cislo) + " invalid Coordinate");
    return nullptr;
  }
  // The longer side of the record's rectangle, in the file's own units. A line below MinSize is
  // reduced to its two end vertices.
  const double size = std::max(std::fabs(rec.Obdelnik.Xmin - rec.Obdelnik.Xmax),
                               std::fabs(rec.Obdelnik.Ymin - rec.Obdelnik.Ymax));
  auto* shape = New<TPolyLineElement>();
  TWCS* wcs = GetWCS();
  const uint8_t system = wcs ? wcs->GetID() : 0;
  auto add = [&](int32_t i) {
    double x, y;
    GiveCoordFromSour(coords_->ReadCoord(i), x, y);
    shape->AddXY(x, y);
    // AddXY has just appended the vertex, so the last index is the one to mark with its coordinate
    // system; 0 stands for none.
    shape->GetCoordElement(shape->GetCoordsCount() - 1)->CS = system;
  };
  if (size < MinSize) {
    add(rec.FirstCrd);
    add(rec.LastCrd);
  } else {
    for (int32_t i = rec.FirstCrd; i <= rec.LastCrd; ++i) add(i);
  }
  // A range such as 5 to 5 read in full gives a single vertex and no line. No line element owns
  // the shape yet, so it is freed here.
  if (shape->GetCoordsCount() < 2) {
    shape->Free();
    return nullptr;
  }
  shape->RecalculateRect();
  double rx, ry;
  GiveCoordFromSour(rec.Ref, rx, ry);
  shape->SetAbsRefX(rx);
  shape->SetAbsRefY(ry);
  shape->Angle = rec.Angle;
  auto* line = New<TFenraLineElement>();
  line->Cislo = rec.Cislo;
  line->Druh = rec.Druh;
  ApplyOverrides(line, rec.Barva, rec.Znacka);
  line->Presnost = rec.Presnost;
  line->Vyber = rec.Vyber;
  line->Symbol = rec.Symbol;
  line->LeftArea = rec.LeftArea;
  line->RightArea = rec.RightArea;
  line->DrziSe = rec.DrziSe;
  line->SetGeometry(shape);
  return Admit('L', line, reg);
}

TFenraPointElement* TFenraLinReader::ReadLineSymbol(int32_t n) {
  next_ = n + 1;
  TLin rec;
  if (!ReadFenraLin(n, rec)) return nullptr;
  if ((rec.Atrib & ZrusenaL) || !OKRectLimits(rec.Obdelnik) || rec.Symbol < 1000) return nullptr;
  auto* shape = New<TPointElement>();
  shape->SetMinX(WorldToInternal(rec.Ref.X));
  shape->SetMinY(WorldToInternal(rec.Ref.Y));
  // The symbol stands a quarter turn from the record's angle: 0 becomes about 1.571.
  shape->Angle = rec.Angle + M_PI / 2;
  auto* point = New<TFenraPointElement>();
  point->Cislo = rec.Cislo;
  point->Druh = rec.Druh;
  point->Barva = rec.Barva;
  point->Presnost = rec.Presnost;
  point->Znacka = rec.Symbol;
  point->SetGeometry(shape);
  // The filter takes an element, so the point is built before it can be refused. It is tested
  // under 'L' because its kind comes from a line record.
  if (!OKDruh('L', point)) {
    point->Free();
    return nullptr;
  }
  NewObject(point);
  return point;
}

bool TFenraLinReader::NextByLink(int32_t line, int link, int32_t& next, bool& next_area_on_left) {
  TLin rec, linked;
  if (!ReadFenraLin(line, rec)) return false;
  const TDrziSeLink& l = rec.DrziSe.Links[link];
  if (!ReadFenraLin(l.Line, linked) || (linked.Atrib & ZrusenaL)) return false;
  next = l.Line;
  next_area_on_left = l.Orientation;
  return true;
}

bool TFenraLinReader::OKVratDalsiLiniiVpravo(int32_t line, bool area_on_left, int32_t& next,
                                             bool& next_area_on_left) {
  return NextByLink(line, area_on_left ? 1 : 2, next, next_area_on_left);
}

bool TFenraLinReader::OKVratDalsiLiniiVlevo(int32_t line, bool area_on_left, int32_t& next,
                                            bool& next_area_on_left) {
  return NextByLink(line, area_on_left ? 2 : 1, next, next_area_on_left);
}

void TReadBlokLines::Init(const std::string& block_dir) { inherited::Init(block_dir, WorldWCS()); }

bool TReadBlokLines::GiveRectangle(double& min_x, double& min_y, double& max_x, double& max_y) {
  bool any = false;
  TLin rec;
  for (int32_t n = 1; n < GetSize(); ++n) {
    // The rectangles come from the records, so no vertex is read. Circles count here, although
    // ReadLin leaves them out.
    if (!ReadFenraLin(n, rec) || (rec.Atrib & (ZrusenaL | lnKrivka))) continue;
    const TDoubleRect r = GetRect(rec.Obdelnik);
    // The first rectangle sets the bounds, so the caller's values need no preparation and stay
    // unchanged when no record qualifies.
    if (!any) {
      min_x = r.MinX, min_y = r.MinY, max_x = r.MaxX, max_y = r.MaxY;
      any = true;
      continue;
    }
    min_x = std::min(min_x, r.MinX);
    min_y = std::min(min_y, r.MinY);
    max_x = std::max(max_x, r.MaxX);
    max_y = std::max(max_y, r.MaxY);
  }
  return any;
}

}  // namespace ulmar
