/*
 * Builds area elements from numbered area records by walking the lines that bound them. A walk
 * starts at the line VratLiniiPlochy finds, asks OKVratDalsiLiniiVpravo for the next line and
 * side, and is closed when the first line comes back on the same side. ReadBoundary copies the
 * points into a plain outline, ReadAreaBoundary puts the outline together from line geometries,
 * and DejPlochuSPodPlochou also reads the parent areas and cuts the area out of its parent as a
 * hole. Init has to come first, as it makes the line reader the walks use.
 */
#include "exchange/sister/area_readers.h"

#include <algorithm>
#include <optional>

#include "cartography/wcs/wcs.h"
#include "geometry/elements/coordinates.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraAreaBoundaryReader, "FenRead")
ULMAR_DEFINE_CLASS(TFenraAreaInfoReader, "FenRead")
ULMAR_DEFINE_CLASS(TFenraAreaReader, "FenRead")

namespace {

std::string Num(int64_t n) { return IntToStr(n); }

// Copies the record's attributes without geometry; Barva and Znacka are left to the callers, which
// pass them through ApplyOverrides.
TFenraAreaElement* AreaOf(const TPlocha& rec) {
  auto* area = New<TFenraAreaElement>();
  area->Cislo = rec.Cislo;
  area->Druh = rec.Druh;
  area->Vyber = rec.Vyber;
  area->LineNo = rec.LineNo;
  area->PaterNo = rec.PaterNo;
  area->HasChildren = rec.HasChildren;
  return area;
}

}  // namespace

// ---- the boundary reader ----

void TFenraAreaBoundaryReader::Init(const std::string& block_dir, TWCS* wcs) {
  inherited::Init(block_dir, wcs);
  lines_.reset(New<TFenraLinReader>());
  lines_->Init(block_dir, wcs);
}

void TFenraAreaBoundaryReader::OpenStream() {
  inherited::OpenStream();
  if (lines_) {
    // Handed over before opening, so that the lines are opened in the same mode as the areas.
    lines_->UseMemory = UseMemory;
    lines_->OpenStream();
  }
}

void TFenraAreaBoundaryReader::BeforeDestruction() {
  lines_.reset();
  inherited::BeforeDestruction();
}

bool TFenraAreaBoundaryReader::ReadFenraArea(int32_t n, TPlocha& record) {
  // Record 0 is no area: with GetSize() 5 the valid numbers are 1 to 4.
  if (n < 1 || n >= GetSize()) return false;
  record = DecodePlocha(ReadRecord(n));
  return true;
}

bool TFenraAreaBoundaryReader::VratLiniiPlochy(const TPlocha& area, int32_t& line,
                                               bool& area_on_left) {
  TLin rec;
  // The line number stored in the area is trusted only if that line names the area on one of its
  // sides; otherwise the lines are searched from 1 up, after a beep.
  if (lines_->ReadFenraLin(area.LineNo, rec) &&
      (rec.LeftArea == area.Cislo || rec.RightArea == area.Cislo)) {
    line = area.LineNo;
    // With the area on both sides of the line, the left one is reported.
    area_on_left = rec.LeftArea == area.Cislo;
    return true;
  }
  MessageBeep();
  for (int32_t n = 1; n < lines_->GetSize(); ++n) {
    lines_->ReadFenraLin(n, rec);
    if (rec.Atrib & ZrusenaL) continue;
    if (rec.LeftArea == area.Cislo || rec.RightArea == area.Cislo) {
      line = n;
      area_on_left = rec.LeftArea == area.Cislo;
      return true;
    }
  }
  return false;
}

// Walks with the area on its left hand: a line that has the area on its left is taken from
// FirstCrd to LastCrd, one that has it on its right backwards.
TFenraAreaElement* TFenraAreaBoundaryReader::ReadBoundary(const TPlocha& rec) {
  int32_t first = 0;
  bool first_left = false;
  if (!VratLiniiPlochy(rec, first, first_left)) return nullptr;
  TFenraCoordReader* crd = lines_->Coords();
  auto* shape = New<TAreaElement>();
  const uint8_t system = GetWCS() ? GetWCS()->GetID() : 0;
  auto add = [&](int32_t i) {
    double x, y;
    GiveCoordFromSour(crd->ReadCoord(i), x, y);
    shape->AddXY(x, y);
    // Marks the point just added with the coordinate system, 0 without a WCS.
    shape->GetCoordElement(shape->GetCoordsCount() - 1)->CS = system;
  };
  int32_t current = first;
  bool on_left = first_left;
  bool closed = false;
  // Bounds the walk: links of a damaged block may run in a circle that never comes back to the
  // first line.
  const int32_t limit = std::max(lines_->GetSize(), 1);
  for (int32_t k = 0; k < limit && !closed; ++k) {
    TLin line;
    lines_->ReadFenraLin(current, line);
    // The coordinate range is checked before a point is read; leaving here keeps closed false, so
    // the outline is thrown away.
    if (line.FirstCrd < 0 || line.FirstCrd > line.LastCrd || line.LastCrd >= crd->GetSize()) break;
    if (k == 0) add(on_left ? line.FirstCrd : line.LastCrd);
    for (int32_t j = 1; j <= line.LastCrd - line.FirstCrd; ++j)
      add(on_left ? line.FirstCrd + j : line.LastCrd - j);
    int32_t next = 0;
    bool next_left = false;
    if (!lines_->OKVratDalsiLiniiVpravo(current, on_left, next, next_left)) break;
    // The side has to match too: a line with the area on both sides is met twice in one round, and
    // the first return to it is not the end.
    closed = next == first && next_left == first_left;
    current = next, on_left = next_left;
  }
  if (!closed || shape->GetCoordsCount() < 2) {
    shape->Free();
    return nullptr;
  }
  shape->RecalculateRect();
  TFenraAreaElement* area = AreaOf(rec);
  ApplyOverrides(area, rec.Barva, rec.Znacka);
  area->SetGeometry(shape);
  return area;
}

TFenraAreaElement* TFenraAreaBoundaryReader::ReadArea() {
  // Advanced before the checks, so a rejected record is not read again. Null therefore means that
  // this record gave no area, not that the file has ended.
  const int32_t n = next_++;
  TPlocha rec;
  if (!ReadFenraArea(n, rec) || !RegulerniPlocha(rec) || !OKRectLimits(rec.Obdelnik))
    return nullptr;
  TFenraAreaElement* area = ReadAreaOf(rec);
  if (!area) return nullptr;
  // Tested on the finished element, unlike the record checks above, which spare the walk; a
  // refused element still belongs to this method.
  if (!OKDruh('P', area)) {
    area->Free();
    return nullptr;
  }
  NewObject(area);
  return area;
}

void TFenraAreaInfoReader::Init(const std::string& block_dir) {
  inherited::Init(block_dir, WorldWCS());
}

// ---- the area reader ----

TFenraAreaElement* TFenraAreaReader::ReadArea() {
  try {
    // An exception costs this one area: the record number has already moved on, so the next call
    // continues behind it.
    return inherited::ReadArea();
  } catch (const std::exception&) {
    SendProtocolMessage("Chyba čtení plochy");
    return nullptr;
  }
}

// The same walk as in ReadBoundary, but the outline takes the geometry of the line elements, with
// on_left giving the direction, in place of single points.
TPolyLineAreaElement* TFenraAreaReader::ReadAreaBoundary(const TPlocha& area, int32_t first,
                                                         bool first_left) {
  TFenraLinReader* lines = Lines();
  auto* shape = New<TPolyLineAreaElement>();
  int32_t current = first;
  bool on_left = first_left;
  bool closed = false;
  const int32_t limit = std::max(lines->GetSize(), 1);
  for (int32_t k = 0; k < limit; ++k) {
    TFenraLineElement* line = lines->ReadLin(current);
    auto* poly = line ? dynamic_cast<TPolyElement*>(line->GetGeometry()) : nullptr;
    if (!poly) {
      SendProtocolMessage("Pro plochu č." + Num(area.Cislo) + " se nepodařilo nalézt linii č." +
                          Num(current));
      break;
    }
    shape->AddPolyLine(poly, on_left);
    int32_t next = 0;
    bool next_left = false;
    if (!lines->OKVratDalsiLiniiVpravo(current, on_left, next, next_left)) {
      SendProtocolMessage(BlockName + ":Pro plochu č." + Num(area.Cislo) + " a linii č." +
                          Num(current) + " nelze načíst další linii vlevo");
      break;
    }
    if (next == first && next_left == first_left) {
      closed = true;
      break;
    }
    current = next, on_left = next_left;
  }
  // A missing line or neighbour ends the walk open; half an outline is freed, not returned.
  if (!closed || shape->ElementsCount() == 0) {
    shape->Free();
    return nullptr;
  }
  shape->RecalculateRect();
  double rx, ry;
  // The reference point comes from the record, not from the outline.
  GiveCoordFromSour(area.Ref, rx, ry);
  shape->SetAbsRefX(rx);
  shape->SetAbsRefY(ry);
  return shape;
}

TFenraAreaElement* TFenraAreaReader::ReadAreaWithLines(const TPlocha& rec) {
  int32_t first = 0;
  bool first_left = false;
  if (!VratLiniiPlochy(rec, first, first_left)) {
    SendProtocolMessage(BlockName + ": Nelze načíst pro plochu č." + Num(rec.Cislo) + " linii č." +
                        Num(rec.LineNo));
    return nullptr;
  }
  TPolyLineAreaElement* shape = ReadAreaBoundary(rec, first, first_left);
  if (!shape) {
    SendProtocolMessage(BlockName + ":Nelze načíst linie pro plochu č." + Num(rec.Cislo) +
                        " linii");
    return nullptr;
  }
  TFenraAreaElement* area = AreaOf(rec);
  ApplyOverrides(area, rec.Barva, rec.Znacka);
  area->SetGeometry(shape);
  return area;
}

// Returns the outline as seen from the parent. If areas 5 and 6 touch each other inside area 2,
// the walk starts at a line between 5 and 2 and keeps to the side of 2, so it goes round both and
// leaves out the line they share.
TPolyLineAreaElement* TFenraAreaReader::ReadAreaAsHole(const TPlocha& rec) {
  int32_t first = 0;
  bool first_left = false;
  if (!VratLiniiPlochy(rec, first, first_left)) {
    SendProtocolMessage(BlockName + ":Nelze načíst pro plochu č." + Num(rec.Cislo) + " linii č." +
                        Num(rec.LineNo) + " -Hole error nebo co");
    return nullptr;
  }
  // The far side counts as outside if it is the parent, or if its number gives no regular area, as
  // with 0.
  auto outer = [&](int32_t n) {
    if (n == rec.PaterNo) return true;
    TPlocha other;
    return !ReadFenraArea(n, other) || !RegulerniPlocha(other);
  };
  TFenraLinReader* lines = Lines();
  int32_t current = first;
  bool on_left = first_left;
  std::optional<std::pair<int32_t, bool>> start;
  const int32_t limit = std::max(lines->GetSize(), 1);
  for (int32_t k = 0; k < limit; ++k) {
    TLin line;
    lines->ReadFenraLin(current, line);
    if (outer(on_left ? line.RightArea : line.LeftArea)) {
      // The side is flipped: with area 5 on the left and its parent 2 on the right, the walk goes
      // on for the right side.
      start = {current, !on_left};
      break;
    }
    int32_t next = 0;
    bool next_left = false;
    // A full round without an outside line leaves start empty, which ends in the message and null.
    if (!lines->OKVratDalsiLiniiVpravo(current, on_left, next, next_left) ||
        (next == first && next_left == first_left))
      break;
    current = next, on_left = next_left;
  }
  TPolyLineAreaElement* shape =
      start ? ReadAreaBoundary(rec, start->first, start->second) : nullptr;
  if (!shape)
    SendProtocolMessage(BlockName + ":Nelze načíst linie pro plochu č." + Num(rec.Cislo) +
                        " -Hole Error ");
  return shape;
}

TFenraAreaElement* TFenraAreaReader::DejPlochuSPodPlochou(TGeometryElementCollection* collection,
                                                          int32_t index) {
  TPlocha rec;
  if (!ReadFenraArea(index, rec) || !RegulerniPlocha(rec) || !OKRectLimits(rec.Obdelnik))
    return nullptr;
  TFenraBlockRegister* reg = GetRegister();
  // An area already in the register is used again, so children of one parent cut their holes in
  // the same element.
  auto* area = reg ? dynamic_cast<TFenraAreaElement*>(reg->GetObject('P', rec.Cislo)) : nullptr;
  const bool known = area != nullptr;
  if (!area) area = ReadAreaAsBoundary ? ReadBoundary(rec) : ReadAreaWithLines(rec);
  if (!area) return nullptr;
  if (!known && reg) reg->RegisterObject(area);

  // An area that names itself as parent is reported and then treated as one without a parent.
  if (rec.PaterNo == rec.Cislo) {
    SendProtocolMessage("Jako otce má plocha č." + Num(rec.Cislo) + " sama sebe !");
  } else if (rec.PaterNo > 0) {
    // A parent already on the way up closes a cycle of a damaged block.
    TFenraAreaElement* parent = nullptr;
    // area_path_ holds the indexes whose parents are being read. If 3 names 4 and 4 names 3, the
    // calls run 3, 4, 3, and the third finds 3 in the set and goes no further up.
    if (area_path_.count(index) || rec.PaterNo >= GetSize()) {
      SendProtocolMessage("Import: plocha č." + Num(rec.Cislo) + " má chybně číslo otce !");
    } else {
      area_path_.insert(index);
      // With the same collection passed on, an accepted parent is in it ahead of its child.
      parent = DejPlochuSPodPlochou(collection, rec.PaterNo);
      area_path_.erase(index);
    }
    auto* parent_shape = parent ? dynamic_cast<TAreaElement*>(parent->GetGeometry()) : nullptr;
    TGeometry* own = area->GetGeometry();
    // No second hole is cut where one already covers the reference point, as after an earlier
    // reading or for a neighbour within the same hole. A parent refused by the filter is null here
    // and gets none.
    if (parent_shape && own && !parent_shape->GetHoleByXY(own->GetRefX(), own->GetRefY()))
      if (TPolyLineAreaElement* hole = ReadAreaAsHole(rec)) parent_shape->AddHole(hole);
  }

  // Tested after the hole is cut, so an area that is filtered out still leaves its gap in the
  // parent.
  if (!(OKDruh('P', area) && ConditionIsTrue(area))) {
    // An area found in the register was not made by this call and is not freed here.
    if (!known && area->GetOwnersCount() <= 1) area->Free();
    return nullptr;
  }
  if (!known) NewObject(area);
  // A parent is reached again through each of its children, so it is added just once.
  if (collection && collection->IndexOf(area) < 0) collection->AddAndUpdateRect(area);
  return area;
}

}  // namespace ulmar
