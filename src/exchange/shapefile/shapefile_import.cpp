/*
 * Turns shapelib records into area or line elements and ties them to their attribute rows.
 * SetFileName opens the handle; ReadAreas and ReadLines both run Read, which splits a record into
 * point ranges, builds the geometry, wraps it in an element, registers that under its record
 * number and keeps it if the condition holds. Elements reach their fields through the table of the
 * object register they sit in. That table is shared, so SetDBFRecord has to precede a field read.
 */
#include "exchange/shapefile/shapefile_import.h"

#include <shapefil.h>

#include <memory>
#include <vector>

#include "exchange/shapefile/shape_rings.h"
#include "geometry/shapes/line_chain.h"
#include "model/core/property_text.h"
#include "model/core/world_hooks.h"
#include "model/tools/condition_hooks.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/text/file_name_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSHPFileElement, "ShpImp")
ULMAR_DEFINE_CLASS(TSHPAreaElement, "ShpImp")
ULMAR_DEFINE_CLASS(TSHPLineElement, "ShpImp")
ULMAR_DEFINE_CLASS(TSHPExportElement, "ShpImp")
ULMAR_DEFINE_CLASS(TShapeFileImport, "ShpImp")

// ---- the imported elements ----

std::string TSHPFileElement::GetDBFName() {
  // Read registers elements under the shapefile's path, so the block name is that path:
  // "maps/roads.shp" gives "maps/roads.DBF". An empty result makes SetForName return false, so the
  // callers need no test of their own.
  TRegisteredGeometryElement* orig = GetOrigElement();
  const std::string block = orig ? orig->GetBlockName() : std::string();
  return block.empty() ? std::string() : ChangeFileExt(block, ".DBF");
}

TDatasetElement* TSHPFileElement::GetDBFTable() {
  TObjectRegister* reg = GetObjectRegister();
  return reg ? reg->GetDBF() : nullptr;
}

// Null outside a register, and also when the register's dataset is of another class.
TShapeDBFTable* TSHPFileElement::Table() { return dynamic_cast<TShapeDBFTable*>(GetDBFTable()); }

// Opens the table but does not select this element's record.
bool TSHPFileElement::HasDBFItem(const std::string& name) {
  TShapeDBFTable* table = Table();
  return table && table->SetForName(GetDBFName()) && table->FieldExists(name);
}

bool TSHPFileElement::SetDBFRecord() {
  TShapeDBFTable* table = Table();
  return table && table->SetForNameRecNo(GetDBFName(), RecNo);
}

// Reads whatever record the shared table stands on: another element of the same register may have
// moved it since, so call SetDBFRecord first.
std::string TSHPFileElement::GetDBFFieldAsString(const std::string& name) {
  TShapeDBFTable* table = Table();
  return table ? table->GetFieldAsString(name) : std::string();
}

void TSHPFileElement::SetDBFFieldAsString(const std::string& name, const std::string& value) {
  if (TShapeDBFTable* table = Table()) table->SetFieldAsString(name, value);
}

// A name that is no published property is dropped without an error.
void TSHPFileElement::SetPropertyStringByName(const std::string& name, const std::string& value) {
  if (GetPropIndex(this, name) >= 0) TElement::SetPropertyStringByName(name, value);
}

void TSHPFileElement::DescribeProperties(PropertyBuilder<TSHPFileElement>& b) {
  using E = TSHPFileElement;
  b.Integer("RecNo", &E::RecNo, &E::RecNo);
  b.Integer("ShapeType", &E::ShapeType, &E::ShapeType);
  b.Integer<int16_t>("Barva", &E::Barva, &E::Barva);
  b.Integer<int16_t>("Znacka", &E::Znacka, &E::Znacka);
  b.Override().Boolean("IsDone", &E::IsDone, &E::IsDone).StoredNever().Default(0);
  // The name and the table follow from the register, so they have no setter and are not stored.
  b.String("DBFName", &E::GetDBFName, nullptr).StoredNever();
  b.Element<TDatasetElement>("DBFTable", &E::GetDBFTable, nullptr).StoredNever();
}

// An empty text counts as no answer, so a property that exists here but is empty is also looked up
// in the other element.
std::string TSHPExportElement::GetPropertyStringByName(const std::string& name) {
  std::string text = TSHPFileElement::GetPropertyStringByName(name);
  if (text.empty())
    if (TElement* other = export_.Get()) text = other->GetPropertyStringByName(name);
  return text;
}

void TSHPExportElement::DescribeProperties(PropertyBuilder<TSHPExportElement>& b) {
  using E = TSHPExportElement;
  b.Element<TElement>("ExportProperties", &E::GetExportProperties, &E::SetExportProperties);
}

// ---- the import ----

namespace {

// Frees a record together with its point arrays through shapelib, on each continue and throw of
// the reading loop too.
struct ShpObjectDeleter {
  void operator()(SHPObject* o) const { SHPDestroyObject(o); }
};
using ShpObject = std::unique_ptr<SHPObject, ShpObjectDeleter>;

bool IsPolygonType(int type) {
  return type == SHPT_POLYGON || type == SHPT_POLYGONZ || type == SHPT_POLYGONM;
}
bool IsLineType(int type) { return type == SHPT_ARC || type == SHPT_ARCZ || type == SHPT_ARCM; }
// A multipatch type is in none of the three groups: its file is not refused as one of points, its
// records are just skipped.
bool IsPointType(int type) {
  return type == SHPT_POINT || type == SHPT_POINTZ || type == SHPT_POINTM ||
         type == SHPT_MULTIPOINT || type == SHPT_MULTIPOINTZ || type == SHPT_MULTIPOINTM;
}

// The parts of a record as point ranges; false when an index lies outside the points.
bool PartRanges(const SHPObject& o, std::vector<std::pair<int, int>>& ranges) {
  // Points without a part belong to no range and are refused; a record with neither points nor
  // parts passes with no ranges.
  if (o.nVertices < 0 || o.nParts < 0 || (o.nParts == 0 && o.nVertices > 0)) return false;
  for (int k = 0; k < o.nParts; ++k) {
    const int from = o.panPartStart[k];
    // A part ends where the next begins, the last at nVertices: starts 0 and 4 with 10 points give
    // (0, 4) and (4, 10).
    const int to = k + 1 < o.nParts ? o.panPartStart[k + 1] : o.nVertices;
    // The first part must start at 0, or the points before it would be lost unnoticed. Equal
    // starts pass as an empty range, which the geometry builders drop.
    if (from < 0 || from > to || to > o.nVertices || (k == 0 && from != 0)) return false;
    ranges.push_back({from, to});
  }
  return true;
}

template <class Poly>
Poly* PolyOf(const SHPObject& o, int from, int to) {
  // The range is half-open: point `to` belongs to the next part.
  auto* poly = New<Poly>();
  for (int i = from; i < to; ++i) poly->AddXY(o.padfX[i], o.padfY[i]);
  poly->RecalculateRect();
  return poly;
}

TAreaElement* AreaOfPart(const SHPObject& o, const std::vector<std::pair<int, int>>& ranges,
                         const ShapePolygonPart& part) {
  // The ring numbers in the part index ranges directly, as PolygonGeometry makes one ring per
  // range in the same order.
  TAreaElement* area = PolyOf<TAreaElement>(o, ranges[part.outer].first, ranges[part.outer].second);
  for (int h : part.holes)
    area->AddHole(PolyOf<TAreaElement>(o, ranges[h].first, ranges[h].second));
  return area;
}

TGeometry* PolygonGeometry(const SHPObject& o, const std::vector<std::pair<int, int>>& ranges) {
  std::vector<ShapeRing> rings;
  // Rings too short to use are pushed as well: leaving one out here would shift the indexes that
  // ClassifyRings returns against ranges.
  for (auto [from, to] : ranges) {
    ShapeRing ring;
    for (int i = from; i < to; ++i) ring.push_back({o.padfX[i], o.padfY[i]});
    rings.push_back(std::move(ring));
  }
  const std::vector<ShapePolygonPart> parts = ClassifyRings(rings);
  if (parts.empty()) return nullptr;
  if (parts.size() == 1) return AreaOfPart(o, ranges, parts[0]);
  auto* multi = New<TMultiAreaElement>();
  for (const ShapePolygonPart& part : parts) multi->AddAndUpdateRect(AreaOfPart(o, ranges, part));
  return multi;
}

TGeometry* LineGeometry(const SHPObject& o, const std::vector<std::pair<int, int>>& ranges) {
  // Filtered before the count is looked at, so parts of 1 and 3 points give a plain polyline, not
  // a multi element with one member.
  std::vector<std::pair<int, int>> kept;
  for (auto range : ranges)
    if (range.second - range.first >= 2) kept.push_back(range);
  if (kept.empty()) return nullptr;
  if (kept.size() == 1) return PolyOf<TPolyLineElement>(o, kept[0].first, kept[0].second);
  auto* multi = New<TMultiPolyLineElement>();
  for (auto [from, to] : kept) multi->AddPolyLine(PolyOf<TPolyLineElement>(o, from, to), true);
  return multi;
}

}  // namespace

// Can be called repeatedly: the handle is cleared once closed. The file name stays.
void TShapeFileImport::Close() {
  if (handle_) SHPClose(static_cast<SHPHandle>(handle_));
  handle_ = nullptr;
  file_length_ = 0;
}

void TShapeFileImport::SetFileName(const std::string& name) {
  Close();
  file_name_ = name;
  // Forgotten with the old name, so that GetRegister looks up the block of the new one.
  register_ = nullptr;
  if (name.empty()) return;
  const std::optional<std::string> host = ToHostPath(name);
  SAHooks hooks;
  // Fills in the whole set of callbacks, so it has to come before Error is replaced.
  SASetupDefaultHooks(&hooks);
  hooks.Error = [](const char*) {};  // a damaged record is reported by the reading
  SHPHandle h = host ? SHPOpenLL(host->c_str(), "rb", &hooks) : nullptr;
  if (!h) {  // the name stays, as stored models and scripts give it; nothing is read
    PostProtocolText("Soubor " + DisplayPath(name) + " nelze otevřít jako shapefile");
    return;
  }
  handle_ = h;
  const int64_t size = FileSize(name);
  // Serves as the scale of the progress display; a size beyond INT32_MAX gives 0 and the reading
  // itself is not affected.
  file_length_ = size > 0 && size <= INT32_MAX ? static_cast<int32_t>(size) : 0;
}

// Looked up on first use and then remembered by weak reference; null without a file name or a
// world register, in which case Read goes on without registering.
TBlockRegister* TShapeFileImport::GetRegister() {
  if (TBlockRegister* found = register_.Get()) return found;
  if (file_name_.empty()) return nullptr;
  TRegister* reg = MakeWorldRegister();
  if (!reg) return nullptr;
  register_ =
      reg->GetAndCreateBlockRegister(file_name_, TShapeBlockRegister::StaticClass()->Name());
  return register_.Get();
}

// Read calls this after registering the element, since the condition may ask for DBF fields, which
// are found through the register.
bool TShapeFileImport::Keep(TElement* element) {
  return !condition_ || GetConditionHooks().IsTrue(condition_.get(), element);
}

// The cast matches the collection that Read makes for this flag; null passes through unchanged.
TAreaCollection* TShapeFileImport::ReadAreas() { return static_cast<TAreaCollection*>(Read(true)); }
TPolyLineCollection* TShapeFileImport::ReadLines() {
  return static_cast<TPolyLineCollection*>(Read(false));
}

// Null means that nothing could be read; a file with no fitting record gives an empty collection.
// If record 7 is damaged, the collection holds the objects kept from records 1 to 6 and partial_
// is set.
TGeometryElementCollection* TShapeFileImport::Read(bool areas) {
  if (!handle_) return nullptr;
  auto h = static_cast<SHPHandle>(handle_);
  partial_ = false;
  int entities = 0;
  int file_type = 0;
  SHPGetInfo(h, &entities, &file_type, nullptr, nullptr);
  // The import holds areas and lines only: a file of points reads nothing, and says so.
  if (IsPointType(file_type)) {
    PostProtocolText("SHP import: " + file_name_ + ": body (typ " + IntToStr(file_type) +
                     ") se nečtou, jen plochy a linie");
    return nullptr;
  }
  // Compiled once for this reading, from the text as it is now; a condition that does not
  // compile is an error of the reading, not a condition that holds.
  condition_.reset();
  // Done before the collection is made and outside the try, so an exception from compiling reaches
  // the caller with no result to release. The creator is kept for later readings.
  if (!Condition.empty()) {
    if (!cond_creator_) cond_creator_.reset(GetConditionHooks().CreateCondCreator());
    cond_creator_->SetPropertyStringByName("Command", Condition);
    cond_creator_->DoIt();
    condition_.reset(cond_creator_->GetOutput());
  }
  HourglassCursor hourglass;
  StartProgress("SHP import: " + file_name_, 0, file_length_);
  TGeometryElementCollection* result =
      areas ? static_cast<TGeometryElementCollection*>(New<TAreaCollection>())
            : New<TPolyLineCollection>();
  result->SetName(file_name_);
  TBlockRegister* block = GetRegister();
  bool measured_reported = false;
  // Declared outside the try so that the handler can name the record.
  int32_t record = 0;
  try {
    for (int i = 0; i < entities; ++i) {
      record = i + 1;
      if (i % 1000 == 0) {
        // Multiplied in 64 bits: a length of 1000000000 at record index 1000 of 4000 passes
        // through 10^12, far over int32_t, before the division brings it to 250000000.
        SetProgress(static_cast<int32_t>(static_cast<int64_t>(file_length_) * i / entities));
        SetProgressText("Čtení: " + file_name_ + "; " + IntToStr(record) + "(" +
                        IntToStr(entities) + ")");
        Application().ProcessMessages();
      }
      ShpObject o(SHPReadObject(h, i));
      // The empty message makes the handler leave out the reason after "je poškozen".
      if (!o) throw EInOutError("");
      const int type = o->nSHPType;
      // Null shapes and records of the other kind are skipped without counting as damage. They
      // still use up their number, so RecNo keeps matching the row of the table.
      if (!(areas ? IsPolygonType(type) : IsLineType(type))) continue;
      std::vector<std::pair<int, int>> ranges;
      if (!PartRanges(*o, ranges)) throw EInOutError("");
      if (type != SHPT_POLYGON && type != SHPT_ARC && !measured_reported) {
        measured_reported = true;
        PostProtocolText("SHP import: " + file_name_ + ": souřadnice Z a M se nečtou");
      }
      TGeometry* g = areas ? PolygonGeometry(*o, ranges) : LineGeometry(*o, ranges);
      // No ring of three points or no part of two: the record is passed over, not reported.
      if (!g) continue;
      TSHPFileElement* e =
          areas ? static_cast<TSHPFileElement*>(New<TSHPAreaElement>()) : New<TSHPLineElement>();
      // Set before SetObject, because the owner in the register may take its name from RecNo.
      e->RecNo = record;
      e->ShapeType = type;
      e->Barva = areas ? 10 : 13;
      e->Znacka = areas ? 1 : 0;
      e->SetGeometry(g);
      if (block) block->GetObjectRegister(areas ? 'P' : 'L')->SetObject(record, e);
      // A rejected element leaves the register again; without a block nothing else holds it, so it
      // is freed here.
      if (!Keep(e)) {
        if (block)
          block->GetObjectRegister(areas ? 'P' : 'L')->RemoveObject(record);
        else
          e->Free();
        continue;
      }
      result->AddAndUpdateRect(e);
    }
  } catch (const Exception& error) {
    // An Exception from any step of the loop lands here, the condition and the registering
    // included. What was read so far stays in the result.
    partial_ = true;
    const std::string why = error.Message().empty() ? "" : ": " + error.Message();
    ShowMessage("SHP import: " + file_name_ + ": záznam " + IntToStr(record) + " je poškozen" +
                why + "; načteno je jen " + IntToStr(result->ElementsCount()) +
                " objektů před ním");
  }
  EndProgress();
  return result;
}

void TShapeFileImport::BeforeDestruction() {
  // The handle is a bare pointer that nothing else would close.
  Close();
  condition_.reset();
  cond_creator_.reset();
  TTool::BeforeDestruction();
}

void TShapeFileImport::DescribeProperties(PropertyBuilder<TShapeFileImport>& b) {
  using T = TShapeFileImport;
  // Setting this property opens the file at once through SetFileName.
  b.String("FileName", &T::GetFileName, &T::SetFileName);
  b.String("Condition", &T::Condition, &T::Condition);
  b.Integer("FileLength", &T::GetFileLength, nullptr).StoredNever();
  b.Element<TBlockRegister>("Register", &T::GetRegister, nullptr).StoredNever();
}

}  // namespace ulmar
