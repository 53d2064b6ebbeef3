#include "exchange/sister/block_reader.h"

#include <algorithm>
#include <cmath>

#include "cartography/wcs/wcs.h"
#include "cartography/wcs/wcs_world.h"
#include "geometry/elements/coordinates.h"
#include "model/core/world_hooks.h"
#include "model/text/text_helpers.h"
#include "model/tools/condition_hooks.h"
#include "model/world/world.h"
#include "platform/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraBlokReader, "FenRead")

struct TFenraBlokReader::CompiledCondition {
  ElementPtr<TElement> tree;
};

namespace {

std::string Num(int64_t n) { return IntToStr(n); }

}  // namespace

void TFenraBlokReader::Open(const std::string& block_dir) {
  BlockName = block_dir;
  crd_ = std::make_unique<TBlockRecordFile>(BlockFilePath(block_dir, kCrdFile), kCrdRecordSize);
  lin_ = std::make_unique<TBlockRecordFile>(BlockFilePath(block_dir, kLinFile), kLinRecordSize);
  are_ = std::make_unique<TBlockRecordFile>(BlockFilePath(block_dir, kAreFile), kAreRecordSize);
  pnt_ = std::make_unique<TBlockRecordFile>(BlockFilePath(block_dir, kPntFile), kPntRecordSize);
  tbx_ = std::make_unique<TBlockRecordFile>(BlockFilePath(block_dir, kTbxFile), kTbxRecordSize);
  ttx_ = ReadTextLines(block_dir);
  TWCSWorld* world = WCSWorld();
  wcs_ = world ? world->GetIDWCS(1) : nullptr;
  register_ = nullptr;
}

TCodePage TFenraBlokReader::GetCodePage() { return ulmar::GetCodePage(BlockName); }

void TFenraBlokReader::SetProps(const TLayerProps& props) {
  for (const auto& [name, value] : props)
    if (name.size() > 1 && name[0] == '@') SetPropertyStringByName(name.substr(1), value);
}

TFenraBlockRegister* TFenraBlokReader::GetRegister() {
  if (TFenraBlockRegister* reg = register_.Get()) return reg;
  if (!World) return nullptr;
  TObjectModel* model = World->GetObjectModel();
  auto* reg = dynamic_cast<TRegister*>(model->FindElementClass(TRegister::StaticClass()));
  if (!reg) {
    reg = New<TRegister>();
    model->AddElement(reg);
  }
  register_ = dynamic_cast<TFenraBlockRegister*>(
      reg->GetAndCreateBlockRegister(BlockName, "TFenraBlockRegister"));
  return register_.Get();
}

// ---- filters ----

bool TFenraBlokReader::PrepareCondition() {
  condition_.reset();
  if (Condition.empty()) return true;
  const ConditionHooks& hooks = GetConditionHooks();
  if (ConditionsAvailable() && hooks.CreateCondCreator) {
    try {
      ElementPtr<TTool> creator(hooks.CreateCondCreator());
      creator->SetPropertyStringByName("Command", Condition);
      creator->DoIt();
      if (TElement* tree = creator->GetOutput()) {
        condition_ = std::make_shared<CompiledCondition>();
        condition_->tree.reset(tree);
        return true;
      }
    } catch (const std::exception&) {
    }
  }
  PostProtocolText(BlockName + ": Condition does not compile: " + Condition);
  return false;
}

void TFenraBlokReader::DropCondition() { condition_.reset(); }

bool TFenraBlokReader::ConditionIsTrue(TElement* element) {
  if (!condition_) return true;
  try {
    return GetConditionHooks().IsTrue(condition_->tree.get(), element);
  } catch (const std::exception&) {
    PostProtocolText("Condition processing Error\r\n" + Condition);
    return true;
  }
}

bool TFenraBlokReader::OKDruh(char type, TElement* element) {
  return !filter_ || filter_->OKDruh(type, element);
}

void TFenraBlokReader::ToInternal(const TSour& s, double& x, double& y) {
  double z = 0;
  if (wcs_)
    wcs_->GiveICS(s.X, s.Y, 0, x, y, z);
  else
    x = WorldToInternal(s.X), y = WorldToInternal(s.Y);
}

bool TFenraBlokReader::OKRectLimits(const TObdelnik& r) {
  if (!rect_) return true;
  double x1, y1, x2, y2;
  ToInternal({r.Xmax, r.Ymax}, x1, y1);
  ToInternal({r.Xmin, r.Ymin}, x2, y2);
  const double min_x = std::min(x1, x2), max_x = std::max(x1, x2);
  const double min_y = std::min(y1, y2), max_y = std::max(y1, y2);
  return !(max_x < rect_->MinX || min_x > rect_->MaxX || max_y < rect_->MinY ||
           min_y > rect_->MaxY);
}

void TFenraBlokReader::ApplyOverrides(TFenraElement* element, int16_t barva, int16_t znacka) {
  element->Barva = BarvaOverride ? Barva : barva;
  element->Znacka = ZnackaOverride ? Znacka : znacka;
}

// ---- lines ----

bool TFenraBlokReader::ReadLinRecord(int32_t n, TLin& out) {
  if (!lin_ || n < 1 || n >= lin_->RecordCount()) return false;
  out = DecodeLin(lin_->Record(n));
  return true;
}

TFenraLineElement* TFenraBlokReader::ReadLin(int32_t n, bool filtered) {
  TLin rec;
  if (!ReadLinRecord(n, rec)) return nullptr;
  if ((rec.Atrib & ZrusenaL) || (filtered && !OKRectLimits(rec.Obdelnik))) return nullptr;
  if (rec.Atrib & (lnKrivka | lnKruznice)) return nullptr;
  TFenraBlockRegister* reg = GetRegister();
  if (reg) {
    if (auto* known = dynamic_cast<TFenraLineElement*>(reg->GetObject('L', rec.Cislo))) {
      if (filtered && !(OKDruh('L', known) && ConditionIsTrue(known))) return nullptr;
      if (BarvaOverride) known->Barva = Barva;
      if (ZnackaOverride) known->Znacka = Znacka;
      return known;
    }
  }
  const int32_t count = crd_->RecordCount();
  // Both ends lie in the file: a damaged range reads nothing rather than past the end.
  if (rec.FirstCrd < 0 || rec.FirstCrd > rec.LastCrd || rec.LastCrd >= count) {
    PostProtocolText(" Lin reader error CISLO: " + Num(rec.Cislo) + " invalid Coordinate");
    return nullptr;
  }
  const double size = std::max(std::fabs(rec.Obdelnik.Xmin - rec.Obdelnik.Xmax),
                               std::fabs(rec.Obdelnik.Ymin - rec.Obdelnik.Ymax));
  auto* shape = New<TPolyLineElement>();
  auto add = [&](int32_t i) {
    double x, y;
    ToInternal(DecodeSour(crd_->Record(i)), x, y);
    shape->AddXY(x, y);
  };
  if (size < MinSize) {
    add(rec.FirstCrd);
    add(rec.LastCrd);
  } else {
    for (int32_t i = rec.FirstCrd; i <= rec.LastCrd; ++i) add(i);
  }
  if (shape->GetCoordsCount() < 2) {
    shape->Free();
    return nullptr;
  }
  shape->RecalculateRect();
  double rx, ry;
  ToInternal(rec.Ref, rx, ry);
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
  if (reg) reg->RegisterObject(line);
  if (filtered && !(OKDruh('L', line) && ConditionIsTrue(line))) {
    line->Free();
    return nullptr;
  }
  return line;
}

// Link 2 for the area on the line's left, link 3 for the one on its right.
bool TFenraBlokReader::NextLine(const Side& from, Side& next) {
  TLin rec;
  if (!ReadLinRecord(from.line, rec)) return false;
  const TDrziSeLink& link = rec.DrziSe.Links[from.on_left ? 1 : 2];
  TLin linked;
  if (!ReadLinRecord(link.Line, linked) || (linked.Atrib & ZrusenaL)) return false;
  next = {link.Line, link.Orientation};
  return true;
}

bool TFenraBlokReader::FirstAreaLine(const TPlocha& area, Side& first) {
  TLin rec;
  if (ReadLinRecord(area.LineNo, rec) &&
      (rec.LeftArea == area.Cislo || rec.RightArea == area.Cislo)) {
    first = {area.LineNo, rec.LeftArea == area.Cislo};
    return true;
  }
  for (int32_t n = 1; n < LineCount(); ++n) {
    ReadLinRecord(n, rec);
    if (rec.Atrib & ZrusenaL) continue;
    if (rec.LeftArea == area.Cislo || rec.RightArea == area.Cislo) {
      first = {n, rec.LeftArea == area.Cislo};
      return true;
    }
  }
  return false;
}

// Around the boundary from the first line until it comes back with the same side; at most
// as many steps as there are line records. None when the walk breaks.
TPolyLineAreaElement* TFenraBlokReader::WalkBoundary(const TPlocha& area, Side first) {
  auto* shape = New<TPolyLineAreaElement>();
  Side current = first;
  bool closed = false;
  const int32_t limit = std::max(LineCount(), 1);
  for (int32_t k = 0; k < limit; ++k) {
    TFenraLineElement* line = ReadLin(current.line, false);
    auto* poly = line ? dynamic_cast<TPolyElement*>(line->GetGeometry()) : nullptr;
    if (!poly) {
      PostProtocolText("Pro plochu č." + Num(area.Cislo) + " se nepodařilo nalézt linii č." +
                       Num(current.line));
      break;
    }
    shape->AddPolyLine(poly, current.on_left);
    Side next;
    if (!NextLine(current, next)) {
      PostProtocolText(BlockName + ":Pro plochu č." + Num(area.Cislo) + " a linii č." +
                       Num(current.line) + " nelze načíst další linii vlevo");
      break;
    }
    if (next == first) {
      closed = true;
      break;
    }
    current = next;
  }
  if (!closed || shape->ElementsCount() == 0) {
    shape->Free();
    return nullptr;
  }
  shape->RecalculateRect();
  double rx, ry;
  ToInternal(area.Ref, rx, ry);
  shape->SetAbsRefX(rx);
  shape->SetAbsRefY(ry);
  return shape;
}

namespace {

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

TFenraAreaElement* TFenraBlokReader::ReadAreaWithLines(const TPlocha& rec) {
  Side first;
  if (!FirstAreaLine(rec, first)) {
    PostProtocolText(BlockName + ": Nelze načíst pro plochu č." + Num(rec.Cislo) + " linii č." +
                     Num(rec.LineNo));
    return nullptr;
  }
  TPolyLineAreaElement* shape = WalkBoundary(rec, first);
  if (!shape) {
    PostProtocolText(BlockName + ":Nelze načíst linie pro plochu č." + Num(rec.Cislo) + " linii");
    return nullptr;
  }
  TFenraAreaElement* area = AreaOf(rec);
  ApplyOverrides(area, rec.Barva, rec.Znacka);
  area->SetGeometry(shape);
  return area;
}

// The boundary as one ring of copied vertices.
TFenraAreaElement* TFenraBlokReader::ReadBoundary(const TPlocha& rec) {
  Side first;
  if (!FirstAreaLine(rec, first)) return nullptr;
  auto* shape = New<TAreaElement>();
  Side current = first;
  bool closed = false;
  const int32_t limit = std::max(LineCount(), 1);
  for (int32_t k = 0; k < limit && !closed; ++k) {
    TLin line;
    ReadLinRecord(current.line, line);
    if (line.FirstCrd < 0 || line.FirstCrd > line.LastCrd || line.LastCrd >= crd_->RecordCount())
      break;
    if (k == 0) {
      double x, y;
      ToInternal(DecodeSour(crd_->Record(current.on_left ? line.FirstCrd : line.LastCrd)), x, y);
      shape->AddXY(x, y);
    }
    for (int32_t j = 1; j <= line.LastCrd - line.FirstCrd; ++j) {
      const int32_t i = current.on_left ? line.FirstCrd + j : line.LastCrd - j;
      double x, y;
      ToInternal(DecodeSour(crd_->Record(i)), x, y);
      shape->AddXY(x, y);
    }
    Side next;
    if (!NextLine(current, next)) break;
    closed = next == first;
    current = next;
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

TPolyLineAreaElement* TFenraBlokReader::ReadAreaAsHole(const TPlocha& rec) {
  Side first;
  if (!FirstAreaLine(rec, first)) {
    PostProtocolText(BlockName + ":Nelze načíst pro plochu č." + Num(rec.Cislo) + " linii č." +
                     Num(rec.LineNo) + " -Hole error nebo co");
    return nullptr;
  }
  auto outer = [&](int32_t n) {
    if (n == rec.PaterNo) return true;
    if (n < 1 || !are_ || n >= are_->RecordCount()) return true;
    return !RegulerniPlocha(DecodePlocha(are_->Record(n)));
  };
  Side current = first;
  std::optional<Side> start;
  const int32_t limit = std::max(LineCount(), 1);
  for (int32_t k = 0; k < limit; ++k) {
    TLin line;
    ReadLinRecord(current.line, line);
    const int32_t other = current.on_left ? line.RightArea : line.LeftArea;
    if (outer(other)) {
      start = Side{current.line, !current.on_left};
      break;
    }
    Side next;
    if (!NextLine(current, next) || next == first) break;
    current = next;
  }
  TPolyLineAreaElement* shape = start ? WalkBoundary(rec, *start) : nullptr;
  if (!shape)
    PostProtocolText(BlockName + ":Nelze načíst linie pro plochu č." + Num(rec.Cislo) +
                     " -Hole Error ");
  return shape;
}

TFenraAreaElement* TFenraBlokReader::DejPlochuSPodPlochou(TGeometryElementCollection* collection,
                                                          int32_t index) {
  if (!are_ || index < 1 || index >= are_->RecordCount()) return nullptr;
  const TPlocha rec = DecodePlocha(are_->Record(index));
  if (!RegulerniPlocha(rec) || !OKRectLimits(rec.Obdelnik)) return nullptr;
  TFenraBlockRegister* reg = GetRegister();
  auto* area = reg ? dynamic_cast<TFenraAreaElement*>(reg->GetObject('P', rec.Cislo)) : nullptr;
  const bool known = area != nullptr;
  if (!area) area = ReadAreaAsBoundary ? ReadBoundary(rec) : ReadAreaWithLines(rec);
  if (!area) return nullptr;
  if (!known && reg) reg->RegisterObject(area);

  if (rec.PaterNo == rec.Cislo) {
    PostProtocolText("Jako otce má plocha č." + Num(rec.Cislo) + " sama sebe !");
  } else if (rec.PaterNo > 0) {
    // A parent already on the way up closes a cycle of a damaged block.
    TFenraAreaElement* parent = nullptr;
    if (area_path_.count(index) || rec.PaterNo >= are_->RecordCount()) {
      PostProtocolText("Import: plocha č." + Num(rec.Cislo) + " má chybně číslo otce !");
    } else {
      area_path_.insert(index);
      parent = DejPlochuSPodPlochou(collection, rec.PaterNo);
      area_path_.erase(index);
    }
    auto* parent_shape = parent ? dynamic_cast<TAreaElement*>(parent->GetGeometry()) : nullptr;
    TGeometry* own = area->GetGeometry();
    if (parent_shape && own && !parent_shape->GetHoleByXY(own->GetRefX(), own->GetRefY()))
      if (TPolyLineAreaElement* hole = ReadAreaAsHole(rec)) parent_shape->AddHole(hole);
  }

  if (!(OKDruh('P', area) && ConditionIsTrue(area))) {
    if (!known && area->GetOwnersCount() <= 1) area->Free();
    return nullptr;
  }
  if (collection && collection->IndexOf(area) < 0) collection->AddAndUpdateRect(area);
  return area;
}

// ---- points and texts ----

TFenraPointElement* TFenraBlokReader::ReadPoint(int32_t n) {
  const TBod rec = DecodeBod(pnt_->Record(n));
  if ((rec.Atrib & ZrusenB) || n == 0) return nullptr;
  if (!(rec.X >= 0 && rec.X <= 2000000 && rec.Y >= 0 && rec.Y <= 2000000)) {
    PostProtocolText("Bod.c." + Num(rec.Cislo) + " je mimo rozsah");
    return nullptr;
  }
  TFenraBlockRegister* reg = GetRegister();
  if (reg) {
    if (auto* known = dynamic_cast<TFenraPointElement*>(reg->GetObject('B', rec.Cislo)))
      return OKDruh('B', known) && ConditionIsTrue(known) ? known : nullptr;
  }
  auto* shape = New<TPointElement>();
  double x, y;
  ToInternal({rec.X, rec.Y}, x, y);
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
  if (reg) reg->RegisterObject(point);
  if (!(OKDruh('B', point) && ConditionIsTrue(point))) {
    point->Free();
    return nullptr;
  }
  return point;
}

// Texts are numbered by their position; the line of "TN.TTX" belongs to the same position.
TFenraTextElement* TFenraBlokReader::ReadText(int32_t n) {
  TTextBox rec = DecodeTextBox(tbx_->Record(n));
  const std::string text = n < static_cast<int32_t>(ttx_.size()) ? ttx_[n] : std::string();
  if (rec.Atrib & ZrusenT) return nullptr;
  rec.Cislo = n;
  TFenraBlockRegister* reg = GetRegister();
  if (reg) {
    if (auto* known = dynamic_cast<TFenraTextElement*>(reg->GetObject('T', rec.Cislo)))
      return OKDruh('T', known) && ConditionIsTrue(known) ? known : nullptr;
  }
  auto* shape = New<TTextElement>();
  shape->Text = text;
  double x, y;
  ToInternal({rec.X, rec.Y}, x, y);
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
  element->Slope = std::fabs(rec.Slope) > 1 ? rec.Slope * M_PI / 180 : 0;
  element->SetGeometry(shape);
  T2DCoordinate* start = element->GetStartPoint();
  start->SetX(x);
  start->SetY(y);
  element->CodePage = GetCodePage();
  if (reg) reg->RegisterObject(element);
  if (!(OKDruh('T', element) && ConditionIsTrue(element))) {
    element->Free();
    return nullptr;
  }
  return element;
}

// ---- collections ----

TGeometryElementCollection* TFenraBlokReader::NewCollection(const ClassInfo* cls,
                                                            const std::string& kind) {
  auto* collection = static_cast<TGeometryElementCollection*>(cls->Create());
  collection->Name = kind + " " + BlockName;
  collection->SetPropertyStringByName("BlockName", BlockName);
  collection->SetPropertyStringByName("TYPE", kind);
  return collection;
}

namespace {

// Reads records 'from' .. count - 1 into a new collection; none with the text on failure.
template <class ReadOne>
TGeometryElementCollection* Gather(TGeometryElementCollection* collection, int32_t from,
                                   int32_t count, const std::string& failure, ReadOne read) {
  try {
    for (int32_t i = from; i < count; ++i)
      if (TElement* e = read(i); e && collection->IndexOf(e) < 0) collection->AddAndUpdateRect(e);
    return collection;
  } catch (const std::exception&) {
    collection->Free();
    PostProtocolText(failure);
    return nullptr;
  }
}

}  // namespace

TGeometryElementCollection* TFenraBlokReader::ReadLines() {
  if (LineCount() == 0) {
    PostProtocolText("Chybný nebo neexistující soubor Linií -" + BlockName);
    return nullptr;
  }
  if (!PrepareCondition()) return nullptr;
  auto* c = Gather(NewCollection(TPolyLineCollection::StaticClass(), "LIN"), 1, LineCount(),
                   "Chyba čtení Linií -" + BlockName, [&](int32_t i) { return ReadLin(i, true); });
  DropCondition();
  return c;
}

TGeometryElementCollection* TFenraBlokReader::ReadAreas() {
  if (AreaCount() == 0) {
    PostProtocolText("Chybný nebo neexistující soubor Ploch -" + BlockName);
    return nullptr;
  }
  if (!PrepareCondition()) return nullptr;
  auto* collection = NewCollection(TAreaCollection::StaticClass(), "ARE");
  area_path_.clear();
  auto* c = Gather(collection, 1, AreaCount(), "Chyba čtení Ploch - " + BlockName,
                   [&](int32_t i) -> TElement* {
                     DejPlochuSPodPlochou(collection, i);
                     return nullptr;
                   });
  DropCondition();
  return c;
}

TGeometryElementCollection* TFenraBlokReader::ReadPoints() {
  if (!pnt_ || pnt_->RecordCount() == 0) {
    PostProtocolText("Chybný nebo neexistující soubor Bodů -" + BlockName);
    return nullptr;
  }
  if (!PrepareCondition()) return nullptr;
  auto* c = Gather(
      NewCollection(TPointCollection::StaticClass(), "PNT"), 1, pnt_->RecordCount(),
      "Chyba čtení Bodů -" + BlockName, [&](int32_t i) -> TElement* {
        TFenraPointElement* p = ReadPoint(i);
        if (p &&
            !OKRectLimits({p->GetGeometry()->GetRefX() * -1, p->GetGeometry()->GetRefY() * -1,
                           p->GetGeometry()->GetRefX() * -1, p->GetGeometry()->GetRefY() * -1})) {
          if (p->GetOwnersCount() < 2) p->Free();
          return nullptr;
        }
        return p;
      });
  DropCondition();
  return c;
}

TGeometryElementCollection* TFenraBlokReader::ReadTexts() {
  if (!tbx_ || tbx_->RecordCount() == 0) {
    PostProtocolText("Chybný nebo neexistující soubor Textů -" + BlockName);
    return nullptr;
  }
  if (!PrepareCondition()) return nullptr;
  auto* c = Gather(NewCollection(TTextCollection::StaticClass(), "TXT"), 0, tbx_->RecordCount(),
                   "Chyba čtení Textů - " + BlockName, [&](int32_t i) { return ReadText(i); });
  DropCondition();
  return c;
}

TRectEntity* TFenraBlokReader::ReadBlock() {
  auto* block = New<TRectEntity>();
  block->Name = "BLOK: " + BlockName;
  TGeometryElementCollection* lines = ReadLines();
  TGeometryElementCollection* areas = ReadAreas();
  for (TGeometryElementCollection* c : {areas, lines, ReadPoints(), ReadTexts()})
    if (c) block->AddAndUpdateRect(c);
  return block;
}

void TFenraBlokReader::DoIt() {
  TTool::DoIt();
  Open(BlockName);
  if (!KindFilter.empty()) {
    const size_t eq = KindFilter.find('=');
    SetFiltr(eq == std::string::npos
                 ? nullptr
                 : CreateFiltrDruhu(Kind, {{KindFilter.substr(0, eq), KindFilter.substr(eq + 1)}}));
  }
  TRectEntity* read = nullptr;
  if (Kind.empty())
    read = ReadBlock();
  else if (Kind == "LIN")
    read = ReadLines();
  else if (Kind == "ARE")
    read = ReadAreas();
  else if (Kind == "PNT")
    read = ReadPoints();
  else if (Kind == "TXT")
    read = ReadTexts();
  if (read) AddElement(read);
  SetOutput(read);
}

void TFenraBlokReader::DescribeProperties(PropertyBuilder<TFenraBlokReader>& b) {
  using R = TFenraBlokReader;
  b.Float("MinSize", &R::MinSize, &R::MinSize);
  b.String("Condition", &R::Condition, &R::Condition);
  b.String("BlockName", &R::BlockName, &R::BlockName);
  b.Boolean("ReadAreaAsBoundary", &R::ReadAreaAsBoundary, &R::ReadAreaAsBoundary);
  b.String("Kind", &R::Kind, &R::Kind);
  b.String("KindFilter", &R::KindFilter, &R::KindFilter);
}

}  // namespace ulmar
