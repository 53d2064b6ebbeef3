#include "exchange/sister/block_writer.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "cartography/wcs/wcs.h"
#include "cartography/wcs/wcs_world.h"
#include "geometry/elements/coordinates.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "platform/float_text.h"
#include "platform/paths.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraRecordWriter, "FenWrite")
ULMAR_DEFINE_CLASS(TFenraLinWriter, "FenWrite")
ULMAR_DEFINE_CLASS(TFenraAreaWriter, "FenWrite")
ULMAR_DEFINE_CLASS(TFenraPointWriter, "FenWrite")
ULMAR_DEFINE_CLASS(TFenraTextWriter, "FenWrite")

// ---- the common part ----

void TFenraRecordWriter::Open(const std::string& block_dir, const char* file, int record_size,
                              bool new_file) {
  dir_ = block_dir;
  if (!DirectoryExists(block_dir)) CreateNewBlock(block_dir);
  const std::string path = BlockFilePath(block_dir, file);
  if (new_file) {
    const Bytes header = HeaderRecord(file);
    file_ = std::make_unique<TBlockRecordFile>(path, record_size);
    std::error_code ignored;
    if (const auto host = ToHostPath(path)) std::filesystem::remove(*host, ignored);
    file_->Load();
    if (!header.empty()) file_->AppendRecord(header.data());
  } else {
    file_ = std::make_unique<TBlockRecordFile>(path, record_size);
  }
  TWCSWorld* world = WCSWorld();
  wcs_ = world ? world->GetIDWCS(1) : nullptr;
  written_.clear();
}

bool TFenraRecordWriter::Claim(int32_t n, const std::string& what) {
  if (n < 1) {
    PostProtocolText(what + " č." + IntToStr(n) + ": číslo záznamu musí být alespoň 1");
    return false;
  }
  if (!written_.insert(n).second) {
    PostProtocolText(what + " č." + IntToStr(n) + " je již zapsán");
    return false;
  }
  return true;
}

void TFenraRecordWriter::Put(int32_t n, const uint8_t* bytes) {
  const std::vector<uint8_t> zero(file_->RecordSize(), 0);
  while (file_->RecordCount() < n) file_->AppendRecord(zero.data());
  file_->WriteRecord(n, bytes);
}

void TFenraRecordWriter::ToWorld(double x, double y, double& wx, double& wy) {
  double z = 0;
  if (wcs_)
    wcs_->GiveWCSFromICS(x, y, 0, wx, wy, z);
  else
    wx = InternalToWorld(x), wy = InternalToWorld(y);
}

void TFenraRecordWriter::Refuse(const std::string& what, int32_t n, const std::exception& e) {
  written_.erase(n);
  PostProtocolText(what + " č." + IntToStr(n) + " nezapsán: " + e.what());
}

void TFenraRecordWriter::DoIt() {
  TTool::DoIt();
  OpenForScript();
  // Depth first through the children; each element once.
  std::vector<TElement*> stack{GetInput()};
  std::set<TElement*> seen;
  while (!stack.empty()) {
    TElement* e = stack.back();
    stack.pop_back();
    if (!e || !seen.insert(e).second) continue;
    if (e->Is<TFenraElement>()) {
      WriteOne(e);
      continue;
    }
    if (auto* entity = dynamic_cast<TEntity*>(e))
      for (int i = entity->ElementsCount() - 1; i >= 0; --i) stack.push_back(entity->Get(i));
  }
}

void TFenraRecordWriter::DescribeProperties(PropertyBuilder<TFenraRecordWriter>& b) {
  using W = TFenraRecordWriter;
  b.String("BlockDir", &W::BlockDir, &W::BlockDir);
  b.Boolean("NewFile", &W::NewFile, &W::NewFile);
}

void TFenraLinWriter::WriteOne(TElement* e) {
  if (auto* line = dynamic_cast<TFenraLineElement*>(e)) {
    line->ID = line->Cislo;
    WriteLin2(line);
  }
}

void TFenraAreaWriter::WriteOne(TElement* e) {
  if (auto* area = dynamic_cast<TFenraAreaElement*>(e)) WriteArea(area, area->LineNo);
}

void TFenraPointWriter::WriteOne(TElement* e) {
  if (auto* point = dynamic_cast<TFenraPointElement*>(e)) {
    point->ID = point->Cislo;
    WritePoint(point);
  }
}

void TFenraTextWriter::WriteOne(TElement* e) {
  if (auto* text = dynamic_cast<TFenraTextElement*>(e)) WriteText(text);
}

namespace {

TObdelnik WorldRect(TGeometry* g) {
  TDoubleRect r{g->GetMinX(), g->GetMinY(), g->GetMaxX(), g->GetMaxY()};
  return InternalToObdelnik(r);
}

}  // namespace

// ---- lines ----

void TFenraLinWriter::Open(const std::string& block_dir, bool new_file) {
  TFenraRecordWriter::Open(block_dir, kLinFile, kLinRecordSize, new_file);
  crd_ = std::make_unique<TBlockRecordFile>(BlockFilePath(block_dir, kCrdFile), kCrdRecordSize);
  if (new_file) {
    std::error_code ignored;
    if (const auto host = ToHostPath(crd_->Path())) std::filesystem::remove(*host, ignored);
    crd_->Load();
  }
}

bool TFenraLinWriter::WriteLin2(TFenraLineElement* line) {
  return line && Write(line, line->LeftArea, line->RightArea, NoTopology ? Netopologicka : 0);
}

bool TFenraLinWriter::WriteLinCisla(TFenraLineElement* line, int32_t left, int32_t right) {
  return line && Write(line, left, right, 0);
}

bool TFenraLinWriter::Write(TFenraLineElement* line, int32_t left, int32_t right, uint8_t flags) {
  auto* shape = dynamic_cast<TPolyElement*>(line->GetGeometry());
  if (!shape) return false;
  const int32_t n = line->ID;
  if (!Claim(n, "Linie")) return false;
  try {
    // Everything is encoded before anything is written: a refused line leaves no trace.
    const int count = shape->GetCoordsCount();
    std::vector<uint8_t> vertices(static_cast<size_t>(count) * kCrdRecordSize, 0);
    for (int i = 0; i < count; ++i) {
      TCoordinate* c = shape->GetCoordElement(i);
      TSour s;
      ToWorld(c->GetX(), c->GetY(), s.X, s.Y);
      EncodeSour(vertices.data() + static_cast<size_t>(i) * kCrdRecordSize, s);
    }
    TLin r;
    r.Cislo = n;
    r.Druh = Druh > 0 ? Druh : line->Druh;
    r.Barva = line->Barva;
    r.Znacka = line->Znacka;
    r.Presnost = line->Presnost;
    r.Vyber = line->Vyber;
    r.Symbol = line->Symbol;
    r.Atrib = flags;
    r.LeftArea = left;
    r.RightArea = right;
    r.Delka = shape->GetLength();
    r.Obdelnik = WorldRect(shape);
    r.DrziSe = line->DrziSe;
    ToWorld(shape->GetRefX(), shape->GetRefY(), r.Ref.X, r.Ref.Y);
    r.Angle = shape->Angle;
    r.FirstCrd = crd_->RecordCount();
    r.LastCrd = r.FirstCrd + std::max(count - 1, 0);
    uint8_t bytes[kLinRecordSize] = {};
    EncodeLin(bytes, r);
    for (int i = 0; i < count; ++i)
      crd_->AppendRecord(vertices.data() + static_cast<size_t>(i) * kCrdRecordSize);
    Put(n, bytes);
    return true;
  } catch (const std::exception& e) {
    Refuse("Linie", n, e);
    return false;
  }
}

// ---- areas and points ----

void TFenraAreaWriter::Open(const std::string& block_dir, bool new_file) {
  TFenraRecordWriter::Open(block_dir, kAreFile, kAreRecordSize, new_file);
}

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
    ToWorld(shape->GetRefX(), shape->GetRefY(), r.Ref.X, r.Ref.Y);
    r.Obdelnik = WorldRect(shape);
    r.Plocha = shape->GetWholeArea();
    uint8_t bytes[kAreRecordSize] = {};
    EncodePlocha(bytes, r);
    Put(n, bytes);
    return true;
  } catch (const std::exception& e) {
    Refuse("Plocha", n, e);
    return false;
  }
}

void TFenraPointWriter::Open(const std::string& block_dir, bool new_file) {
  TFenraRecordWriter::Open(block_dir, kPntFile, kPntRecordSize, new_file);
}

bool TFenraPointWriter::WritePoint(TFenraPointElement* point) {
  TGeometry* shape = point ? point->GetGeometry() : nullptr;
  if (!shape) return false;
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
    ToWorld(shape->GetRefX(), shape->GetRefY(), r.X, r.Y);
    r.Angle = shape->Angle;
    uint8_t bytes[kPntRecordSize] = {};
    EncodeBod(bytes, r);
    Put(n, bytes);
    return true;
  } catch (const std::exception& e) {
    Refuse("Bod", n, e);
    return false;
  }
}

// ---- texts ----

void TFenraTextWriter::Open(const std::string& block_dir) {
  TFenraRecordWriter::Open(block_dir, kTbxFile, kTbxRecordSize, false);
}

bool TFenraTextWriter::WriteText(TFenraTextElement* text) {
  TBlockRecordFile* tbx = File();
  if (!text) {
    if (tbx->RecordCount() > 0) return false;
    WriteTextHeader(dir_);
    tbx->Load();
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
    ToWorld(start->GetX(), start->GetY(), r.X, r.Y);
    r.Height = text->Height;
    r.WidthCoef = text->WidthCoef;
    r.Distance = text->Distance;
    r.Byte44 = 1;
    r.Slope = text->Slope * 180 / M_PI;
    uint8_t bytes[kTbxRecordSize] = {};
    EncodeTextBox(bytes, r);
    if (tbx->RecordCount() == 0) {
      WriteTextHeader(dir_);
      tbx->Load();
    }
    tbx->AppendRecord(bytes);
    AppendTextLine(dir_, text->GetGeometry() ? text->GetText() : "?");
    return true;
  } catch (const std::exception& e) {
    PostProtocolText("Text č." + IntToStr(text->Cislo) + " nezapsán: " + e.what());
    return false;
  }
}

}  // namespace ulmar
