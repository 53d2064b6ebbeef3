/*
 * Writes model elements into the files of a block. A writer is opened on a directory, which is
 * created if missing, and with new_file its old file is removed first. DoIt then walks the input
 * and passes on the elements of the writer's own kind. Lines, areas and points are stored at the
 * index given by their number, which is claimed before and released on failure; vertices and texts
 * are appended. Values are converted and encoded before the file is touched, and an object that
 * fails is reported while the walk goes on.
 */
#include "exchange/sister/block_writer.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "cartography/wcs/wcs.h"
#include "geometry/elements/coordinates.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/exception.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/real48.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraCoordWriter, "FenWrite")
ULMAR_DEFINE_CLASS(TFenraLinWriter, "FenWrite")
ULMAR_DEFINE_CLASS(TFenraObjectWriter, "FenWrite")
ULMAR_DEFINE_CLASS(TFenraAreaWriter, "FenWrite")
ULMAR_DEFINE_CLASS(TFenraPointWriter, "FenWrite")
ULMAR_DEFINE_CLASS(TFenraTextWriter, "FenWrite")

namespace {

// Errors are dropped on purpose: a file that is not there is the normal case for a new block.
void RemoveFile(const std::string& path) {
  std::error_code ignored;
  if (const auto host = ToHostPath(path)) std::filesystem::remove(*host, ignored);
}

void CreateDirectory(const std::string& dir) {
  std::error_code error;
  const auto host = ToHostPath(dir);
  if (host) std::filesystem::create_directories(*host, error);
  // The directory is looked up again after creation, so success means that it is really there and
  // not only that no error was reported.
  if (!host || error || !DirectoryExists(dir))
    throw EInOutError("Cannot create directory \"" + dir + "\"");
}

// Depth first through the children of the input; each sister-format element once.
template <class Write>
void WriteEachElement(TElement* input, Write write) {
  // Children are pushed last to first, so they are popped in their own order: A, B, C go on as C,
  // B, A and come off as A, B, C. An explicit stack keeps deep nesting off the call stack.
  std::vector<TElement*> stack{input};
  std::set<TElement*> seen;
  while (!stack.empty()) {
    TElement* e = stack.back();
    stack.pop_back();
    // An element can hang under several containers; the set keeps it from being written twice and
    // ends the walk if containers form a cycle. Null children are skipped here as well.
    if (!e || !seen.insert(e).second) continue;
    // A matching element is handed over as it is, and its own children are not visited.
    if (e->Is<TFenraElement>()) {
      write(e);
      continue;
    }
    if (auto* entity = dynamic_cast<TEntity*>(e))
      for (int i = entity->ElementsCount() - 1; i >= 0; --i) stack.push_back(entity->Get(i));
  }
}

TObdelnik WorldRect(TGeometry* g) {
  TDoubleRect r{g->GetMinX(), g->GetMinY(), g->GetMaxX(), g->GetMaxY()};
  return InternalToObdelnik(r);
}

}  // namespace

// ---- coordinates ----

void TFenraCoordWriter::Init(const std::string& block_dir, TWCS* wcs, bool new_file) {
  if (!DirectoryExists(block_dir)) CreateDirectory(block_dir);
  if (new_file) RemoveFile(BlockFilePath(block_dir, GetFileName()));
  // No header is written afterwards, unlike in the line and object writers: the first vertex has
  // index 0.
  inherited::Init(block_dir, wcs);
}

void TFenraCoordWriter::GetFenraSour(TCoordinate* coordinate, TSour& sour) {
  // The conversion changes the coordinate in place, so it works on a duplicate, and the model
  // keeps its internal values. ElementPtr releases the duplicate, also when an exception leaves
  // the method.
  ElementPtr<TCoordinate> copy(coordinate->CreateDuplicate());
  if (TWCS* wcs = GetWCS())
    wcs->RecalculateFromICS(copy.get());
  else
    copy->SetX(InternalToWorld(copy->GetX())), copy->SetY(InternalToWorld(copy->GetY()));
  sour = {copy->GetX(), copy->GetY()};
  // A value a 6-byte real cannot hold refuses the object rather than writing 0 in its place.
  try {
    uint8_t probe[kCrdRecordSize];
    // The bytes are thrown away; only the test counts. On failure sour already holds the values,
    // which go into the message.
    EncodeSour(probe, sour);
  } catch (const Exception&) {
    throw EConvertError(FloatToStr(sour.X) + " " + FloatToStr(sour.Y));
  }
}

int32_t TFenraCoordWriter::AddSour(const TSour& sour) {
  uint8_t bytes[kCrdRecordSize] = {};
  EncodeSour(bytes, sour);
  // The size before the write is the index of the new record: with 40 vertices in the file the
  // next one gets 40.
  const int32_t index = GetSize();
  WriteIt(index, bytes);
  return index;
}

// Writes all vertices in a single append and returns the index of the first. An empty list writes
// nothing and returns the index the next vertex would get.
int32_t TFenraCoordWriter::AddSours(const std::vector<TSour>& sours) {
  if (sours.empty()) return GetSize();
  std::vector<uint8_t> bytes(sours.size() * kCrdRecordSize, 0);
  for (size_t i = 0; i < sours.size(); ++i) EncodeSour(bytes.data() + i * kCrdRecordSize, sours[i]);
  return AppendIt(bytes.data(), static_cast<int32_t>(sours.size()));
}

// Writes at the current position instead of the end. A coordinate that is refused throws before
// the record or the position changes.
void TFenraCoordWriter::WriteCoord(TCoordinate* coordinate) {
  TSour sour;
  GetFenraSour(coordinate, sour);
  uint8_t bytes[kCrdRecordSize] = {};
  EncodeSour(bytes, sour);
  WriteIt(Position(), bytes);
  SeekTo(Position() + 1);
}

void TFenraCoordWriter::AddCoord(TCoordinate* coordinate, int32_t& index) {
  TSour sour;
  GetFenraSour(coordinate, sour);
  index = AddSour(sour);
}

// ---- lines ----

void TFenraLinWriter::Init(const std::string& block_dir, TWCS* wcs, bool new_file) {
  // Kept in a member because OpenCoords takes no parameters and needs the same choice for the
  // vertex file.
  new_file_ = new_file;
  if (!DirectoryExists(block_dir)) CreateNewBlock(block_dir);
  if (new_file) RemoveFile(BlockFilePath(block_dir, GetFileName()));
  inherited::Init(block_dir, wcs);
  if (new_file) WriteIt(0, HeaderRecord(kLinFile).data());
}

void TFenraLinWriter::Open(const std::string& block_dir, bool new_file) {
  Init(block_dir, WorldWCS(), new_file);
}

// The vertex file is started anew together with the line file, since line records refer to
// vertices by index and both have to belong together.
void TFenraLinWriter::OpenCoords() {
  auto* coords = New<TFenraCoordWriter>();
  SetCoords(coords);
  coords->Init(BlockName, GetWCS(), new_file_);
}

void TFenraLinWriter::WriteLinCoords(TPolyElement* polyline, int32_t& first, int32_t& last) {
  // Every vertex is converted before the first is written: a refused line leaves no trace.
  TFenraCoordWriter* coords = CoordWriter();
  const int count = polyline->GetCoordsCount();
  std::vector<TSour> sours(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) coords->GetFenraSour(polyline->GetCoordElement(i), sours[i]);
  // Four vertices appended to a file of 10 give first = 10 and last = 13. With no vertices both
  // stay at the current size.
  first = last = coords->AddSours(sours);
  if (count > 0) last = first + count - 1;
}

namespace {

// What every line record takes from the line.
void FillFromLine(TLin& r, TFenraLineElement* line, TPolyElement* shape, TFenraManipulator& m) {
  // Overwrites these fields even when r came from a template. The number, vertex indices,
  // rectangle, links and reserved bytes are left to the caller, and Atrib is cleared, so flags
  // must be set after this call.
  r.Druh = line->Druh;
  r.Barva = line->Barva;
  r.Znacka = line->Znacka;
  r.Presnost = line->Presnost;
  r.Vyber = line->Vyber;
  r.Symbol = line->Symbol;
  r.LeftArea = line->LeftArea;
  r.RightArea = line->RightArea;
  r.Delka = shape->GetLength();
  m.GiveSourFromCoord(shape->GetRefX(), shape->GetRefY(), r.Ref);
  r.Angle = shape->Angle;
  r.Atrib = 0;
}

}  // namespace

// The common end of the line methods. With keep_template the rectangle and links stay as the
// caller put them into r; otherwise they are taken from the line. The caller has checked that line
// is not null.
bool TFenraLinWriter::Write(TFenraLineElement* line, int32_t n, TLin r, bool keep_template) {
  auto* shape = dynamic_cast<TPolyElement*>(line->GetGeometry());
  if (!shape) return false;
  // Claimed only after the shape is known to be usable, so this early return has nothing to
  // release.
  if (!Claim(n, "Linie")) return false;
  try {
    r.Cislo = n;
    if (!keep_template) {
      r.Obdelnik = WorldRect(shape);
      r.DrziSe = line->DrziSe;
    }
    // The record is encoded with the indices its vertices will get before anything is
    // written, so that a value it cannot hold writes nothing.
    uint8_t bytes[kLinRecordSize] = {};
    r.FirstCrd = CoordWriter()->GetSize();
    // With 40 vertices in the file and 3 in the line this gives 40 and 42. The max keeps LastCrd
    // from falling below FirstCrd for a line without vertices.
    r.LastCrd = r.FirstCrd + std::max(shape->GetCoordsCount() - 1, 0);
    EncodeLin(bytes, r);
    WriteLinCoords(shape, r.FirstCrd, r.LastCrd);
    // Encoded again with the indices under which the vertices were really stored. The record
    // follows its vertices, so it does not point to ones still to be written.
    EncodeLin(bytes, r);
    WriteIt(n, bytes);
    return true;
  } catch (const std::exception& e) {
    // Gives the number back, so that a later line can still use it.
    Unclaim(n);
    SendProtocolMessage("Linie č." + IntToStr(n) + " nezapsán: " + e.what());
    return false;
  }
}

bool TFenraLinWriter::WriteLin2(TFenraLineElement* line) {
  auto* shape = line ? dynamic_cast<TPolyElement*>(line->GetGeometry()) : nullptr;
  if (!shape) return false;
  TLin r;
  FillFromLine(r, line, shape, *this);
  // A positive Druh of the writer overrides the line's own; 0 or less keeps it.
  if (Druh > 0) r.Druh = Druh;
  // Has to follow FillFromLine, which sets Atrib to 0.
  if (NoTopology) r.Atrib = Netopologicka;
  return Write(line, line->ID, r, false);
}

bool TFenraLinWriter::WriteLinCisla(TFenraLineElement* line, int32_t left, int32_t right) {
  auto* shape = line ? dynamic_cast<TPolyElement*>(line->GetGeometry()) : nullptr;
  if (!shape) return false;
  TLin r;
  FillFromLine(r, line, shape, *this);
  if (Druh > 0) r.Druh = Druh;
  // Replaces the area numbers that FillFromLine copied from the line.
  r.LeftArea = left;
  r.RightArea = right;
  return Write(line, line->ID, r, false);
}

// Takes polylines only, and numbers the record by Cislo, where WriteLin2 and WriteLinCisla use ID.
bool TFenraLinWriter::WriteLinLin(TFenraLineElement* line, const TLin& record_template) {
  auto* shape = line ? dynamic_cast<TPolyLineElement*>(line->GetGeometry()) : nullptr;
  if (!shape) return false;
  TLin r = record_template;
  FillFromLine(r, line, shape, *this);
  return Write(line, line->Cislo, r, true);
}

bool TFenraLinWriter::WriteLin(TFenraLineElement* line) { return WriteLinSVazbami(line, NedrziSe); }

bool TFenraLinWriter::WriteLinSVazbami(TFenraLineElement* line, const TDrziSe& links) {
  TLin r;
  // The links reach the file because FillFromLine does not touch them and WriteLinLin asks Write
  // to keep the template.
  r.DrziSe = links;
  return WriteLinLin(line, r);
}

void TFenraLinWriter::DoIt() {
  TTool::DoIt();
  Open(BlockDir, NewFile);
  WriteEachElement(GetInput(), [&](TElement* e) {
    if (auto* line = dynamic_cast<TFenraLineElement*>(e)) {
      // WriteLin2 numbers by ID, so the line's own number is copied there first; this changes the
      // input element.
      line->ID = line->Cislo;
      WriteLin2(line);
    }
  });
}

void TFenraLinWriter::DescribeProperties(PropertyBuilder<TFenraLinWriter>& b) {
  using W = TFenraLinWriter;
  b.Integer<int16_t>("Druh", &W::Druh, &W::Druh);
  b.Boolean("NoTopology", &W::NoTopology, &W::NoTopology);
  b.String("BlockDir", &W::BlockDir, &W::BlockDir);
  b.Boolean("NewFile", &W::NewFile, &W::NewFile);
}

// ---- areas and points ----

void TFenraObjectWriter::Init(const std::string& block_dir, TWCS* wcs, bool new_file) {
  if (!DirectoryExists(block_dir)) CreateDirectory(block_dir);
  const std::string path = BlockFilePath(block_dir, GetFileName());
  if (new_file) RemoveFile(path);
  inherited::Init(block_dir, wcs);
  // Record 0 is the header, so areas and points are numbered from 1, as the block reader expects.
  if (new_file) WriteIt(0, HeaderRecord(GetFileName()).data());
}

void TFenraObjectWriter::Open(const std::string& block_dir, bool new_file) {
  Init(block_dir, WorldWCS(), new_file);
}

void TFenraObjectWriter::DoIt() {
  TTool::DoIt();
  Open(BlockDir, NewFile);
  // WriteOne is where a derived writer picks its own kind of element; others pass without effect.
  WriteEachElement(GetInput(), [&](TElement* e) { WriteOne(e); });
}

void TFenraObjectWriter::DescribeProperties(PropertyBuilder<TFenraObjectWriter>& b) {
  using W = TFenraObjectWriter;
  b.Integer<int16_t>("Druh", &W::Druh, &W::Druh);
  b.String("BlockDir", &W::BlockDir, &W::BlockDir);
  b.Boolean("NewFile", &W::NewFile, &W::NewFile);
}

// The boundary line is a parameter, so a caller can give another one than the area's LineNo. Atrib
// stays 0, so of the RegulerniPlocha tests only the size can exclude the written record.
bool TFenraAreaWriter::WriteArea(TFenraAreaElement* area, int32_t line_no) {
  auto* shape = area ? dynamic_cast<TAreaElement*>(area->GetGeometry()) : nullptr;
  if (!shape) return false;
  const int32_t n = area->Cislo;
  if (!Claim(n, "Plocha")) return false;
  try {
    TPlocha r;
    r.Cislo = n;
    r.Druh = area->Druh;
    r.Barva = area->Barva;
    r.Znacka = area->Znacka;
    r.Vyber = area->Vyber;
    r.LineNo = line_no;
    r.HasChildren = area->HasChildren;
    r.PaterNo = area->PaterNo;
    GiveSourFromCoord(shape->GetRefX(), shape->GetRefY(), r.Ref);
    r.Obdelnik = WorldRect(shape);
    // The record's size includes the holes, hence the whole area.
    r.Plocha = shape->GetWholeArea();
    uint8_t bytes[kAreRecordSize] = {};
    EncodePlocha(bytes, r);
    WriteIt(n, bytes);
    return true;
  } catch (const std::exception& e) {
    Unclaim(n);
    SendProtocolMessage("Plocha č." + IntToStr(n) + " nezapsán: " + e.what());
    return false;
  }
}

void TFenraAreaWriter::WriteOne(TElement* e) {
  if (auto* area = dynamic_cast<TFenraAreaElement*>(e)) WriteArea(area, area->LineNo);
}

bool TFenraPointWriter::WritePoint(TFenraPointElement* point) {
  TGeometry* shape = point ? point->GetGeometry() : nullptr;
  if (!shape) return false;
  // Numbered by ID, which WriteOne sets from Cislo; a direct caller has to set it first.
  const int32_t n = point->ID;
  if (!Claim(n, "Bod")) return false;
  try {
    TBod r;
    r.Cislo = n;
    r.Druh = point->Druh;
    r.Barva = point->Barva;
    r.Znacka = point->Znacka;
    r.Presnost = point->Presnost;
    r.Vyber = point->Vyber;
    TSour s;
    // Converted through a local TSour because the point record keeps X and Y as separate fields.
    GiveSourFromCoord(shape->GetRefX(), shape->GetRefY(), s);
    r.X = s.X;
    r.Y = s.Y;
    r.Angle = shape->Angle;
    uint8_t bytes[kPntRecordSize] = {};
    EncodeBod(bytes, r);
    WriteIt(n, bytes);
    return true;
  } catch (const std::exception& e) {
    Unclaim(n);
    SendProtocolMessage("Bod č." + IntToStr(n) + " nezapsán: " + e.what());
    return false;
  }
}

void TFenraPointWriter::WriteOne(TElement* e) {
  if (auto* point = dynamic_cast<TFenraPointElement*>(e)) {
    point->ID = point->Cislo;
    WritePoint(point);
  }
}

// ---- texts ----

void TFenraTextWriter::Open(const std::string& block_dir) {
  if (!DirectoryExists(block_dir)) CreateNewBlock(block_dir);
  Init(block_dir, nullptr);
}

bool TFenraTextWriter::WriteText(TFenraTextElement* text) {
  // Null asks for an empty text file: the header alone is written. It is refused once the file has
  // records.
  if (!text) {
    if (GetSize() > 0) return false;
    WriteTextHeader(BlockName);
    OpenStream();
    return true;
  }
  try {
    TTextBox r;
    r.Cislo = text->Cislo;
    r.Druh = text->Druh;
    r.Atrib = text->TextAtrib;
    r.Vyber = text->Vyber;
    r.Barva = text->Barva;
    r.Znacka = text->Znacka;
    r.TextMode = text->TextMode;
    r.Direction = text->Direction;
    r.FenraFont = text->FenraFont;
    T2DCoordinate* start = text->GetStartPoint();
    TSour s;
    GiveSourFromCoord(start->GetX(), start->GetY(), s);
    r.X = s.X;
    r.Y = s.Y;
    r.Height = text->Height;
    r.WidthCoef = text->WidthCoef;
    r.Distance = text->Distance;
    r.Byte44 = 1;
    // The slant is kept, in degrees as the reader takes it.
    r.Slope = text->Slope * 180 / M_PI;
    uint8_t bytes[kTbxRecordSize] = {};
    EncodeTextBox(bytes, r);
    // The header waits for the first text that has been encoded successfully, so a refused first
    // text does not start the file.
    if (GetSize() == 0) {
      WriteTextHeader(BlockName);
      OpenStream();
    }
    // Texts are placed by order and not by Cislo, so no number is claimed and equal numbers can
    // stand side by side.
    WriteIt(GetSize(), bytes);
    // One line goes out for each record, which keeps the two in step; a text without geometry gets
    // "?" to hold its place.
    AppendTextLine(BlockName, text->GetGeometry() ? text->GetText() : "?");
    return true;
  } catch (const std::exception& e) {
    SendProtocolMessage("Text č." + IntToStr(text->Cislo) + " nezapsán: " + e.what());
    return false;
  }
}

void TFenraTextWriter::DoIt() {
  TTool::DoIt();
  Open(BlockDir);
  WriteEachElement(GetInput(), [&](TElement* e) {
    if (auto* text = dynamic_cast<TFenraTextElement*>(e)) WriteText(text);
  });
}

void TFenraTextWriter::DescribeProperties(PropertyBuilder<TFenraTextWriter>& b) {
  b.String("BlockDir", &TFenraTextWriter::BlockDir, &TFenraTextWriter::BlockDir);
}

}  // namespace ulmar
