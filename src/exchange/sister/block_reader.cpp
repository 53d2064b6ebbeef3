/*
 * Reads the files of one block into model collections. Open sets the block and its coordinate
 * system; the line, line symbol, area, point and text methods then create a record reader for
 * their file, hand it their settings and let Gather walk the records into a new collection. The
 * condition is compiled before such a run and dropped after it. A run that fails gives null and a
 * protocol text, and ReadBlock leaves that part out. DoIt drives the same methods from the
 * published properties.
 */
#include "exchange/sister/block_reader.h"

#include "cartography/rasters/raster.h"
#include "platform/files/paths.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraBlokReader, "FenRead")

void TFenraBlokReader::Open(const std::string& block_dir) {
  BlockName = block_dir;
  SetWCS(WorldWCS());
}

// Init runs on every call, not just when the reader is created, so the cached reader follows
// BlockName after Open has switched to another block.
TFenraBlokInfoReader* TFenraBlokReader::Info() {
  if (!info_) info_.reset(New<TFenraBlokInfoReader>());
  info_->Init(BlockName);
  return info_.get();
}

TCodePage TFenraBlokReader::GetCodePage() { return Info()->GetCodePage(); }

TGeometryElementCollection* TFenraBlokReader::NewCollection(const ClassInfo* cls,
                                                            const std::string& kind) {
  auto* collection = static_cast<TGeometryElementCollection*>(cls->Create());
  collection->Name = kind + " " + BlockName;
  collection->SetPropertyStringByName("BlockName", BlockName);
  collection->SetPropertyStringByName("TYPE", kind);
  return collection;
}

// An empty file gives null before any setting is passed on. Callers must test for it: they report
// it as a bad or missing file.
template <class Reader>
ElementPtr<Reader> TFenraBlokReader::MakeReader() {
  ElementPtr<Reader> reader(New<Reader>());
  reader->Init(BlockName, GetWCS());
  if (reader->GetSize() == 0) return nullptr;
  reader->TakeSettings(*this);
  return reader;
}

namespace {

// Reads records 'from' .. count - 1 into the collection under the gauge; none with the text
// on failure. A register gives an object read before again; it is added once. The objects
// are geometry elements, which know the containers holding them: asking the object is
// cheaper than searching the collection's list, which grows with every record.
template <class ReadOne>
TGeometryElementCollection* Gather(TFenraReader& reader, TGeometryElementCollection* collection,
                                   int32_t from, const std::string& failure, ReadOne read) {
  reader.StartGauge();
  try {
    // With from = 1 and a size of 5, records 1 to 4 are read. Record 0 of the line, area and point
    // files is the header the writers put there; the text records have none and start at 0.
    for (int32_t i = from; i < reader.GetSize(); ++i)
      if (TGeometryElement* e = read(i); e && !e->IsMyOwner(collection))
        collection->AddAndUpdateRect(e);
    reader.EndGauge();
    return collection;
  } catch (const std::exception&) {
    reader.EndGauge();
    // The partly filled collection is given up as a whole, so a caller gets the complete run or
    // null, not something in between.
    collection->Free();
    reader.SendProtocolMessage(failure);
    return nullptr;
  }
}

// Tests the reference point only, as a rectangle of zero size. The limit check takes a record
// rectangle, so internal values are negated first: x = -500 is tested as 500.
bool InsideLimit(TFenraManipulator& reader, TGeometry* g) {
  const double x = InternalToWorld(g->GetRefX()), y = InternalToWorld(g->GetRefY());
  return reader.OKRectLimits({x, y, x, y});
}

}  // namespace

TGeometryElementCollection* TFenraBlokReader::ReadLines() {
  auto reader = MakeReader<TFenraLinReader>();
  if (!reader) {
    SendProtocolMessage("Chybný nebo neexistující soubor Linií -" + DisplayPath(BlockName));
    return nullptr;
  }
  // Compiled only once the file is known to have records, and before the collection is created, so
  // a condition that does not compile leaves nothing to free.
  if (!PrepareCondition()) return nullptr;
  reader->TakeCondition(*this);
  auto* c =
      Gather(*reader, NewCollection(TPolyLineCollection::StaticClass(), "LIN"), 1,
             "Chyba čtení Linií -" + BlockName, [&](int32_t i) { return reader->ReadLin(i); });
  // Reached after a failed run too, because Gather catches the exception and returns null.
  DropCondition();
  return c;
}

// Reads the line file again, but yields points. The reader gets the filter and rectangle without
// the condition: that one is meant for the finished symbol, so it is tested here on the point and
// not on the line.
TGeometryElementCollection* TFenraBlokReader::ReadLineSymbols() {
  ElementPtr<TFenraLinReader> reader(New<TFenraLinReader>());
  reader->Init(BlockName, GetWCS());
  if (reader->GetSize() == 0) {
    SendProtocolMessage("Chybný soubor Linií -" + DisplayPath(BlockName));
    return nullptr;
  }
  reader->TakeFilterAndLimit(*this);
  if (UseMemory) {
    reader->UseMemory = true;
    reader->OpenStream();
  }
  if (!PrepareCondition()) return nullptr;
  auto* c =
      Gather(*reader, NewCollection(TPointCollection::StaticClass(), "LINSYM"), 1,
             "Chyba čtení liniových symbolů -" + BlockName, [&](int32_t i) -> TGeometryElement* {
               TFenraPointElement* p = reader->ReadLineSymbol(i);
               if (p && (!InsideLimit(*this, p->GetGeometry()) || !ConditionIsTrue(p))) {
                 p->Free();
                 return nullptr;
               }
               return p;
             });
  DropCondition();
  return c;
}

TGeometryElementCollection* TFenraBlokReader::ReadAreas() {
  auto reader = MakeReader<TFenraAreaReader>();
  if (!reader) {
    SendProtocolMessage("Chybný nebo neexistující soubor Ploch -" + DisplayPath(BlockName));
    return nullptr;
  }
  if (!PrepareCondition()) return nullptr;
  reader->TakeCondition(*this);
  reader->ReadAreaAsBoundary = ReadAreaAsBoundary;
  // Comes after the settings above and before the first area is requested from the reader.
  reader->StartAreas();
  auto* collection = NewCollection(TAreaCollection::StaticClass(), "ARE");
  auto* c = Gather(*reader, collection, 1, "Chyba čtení Ploch - " + BlockName,
                   [&](int32_t i) -> TGeometryElement* {
                     // The reader gets the collection itself and adds to it, since one record can
                     // bring sub-areas along. Null is returned so that Gather adds nothing a
                     // second time.
                     reader->DejPlochuSPodPlochou(collection, i);
                     return nullptr;
                   });
  DropCondition();
  return c;
}

TGeometryElementCollection* TFenraBlokReader::ReadPoints() {
  auto reader = MakeReader<TFenraPointReader>();
  if (!reader) {
    SendProtocolMessage("Chybný nebo neexistující soubor Bodů -" + DisplayPath(BlockName));
    return nullptr;
  }
  if (!PrepareCondition()) return nullptr;
  reader->TakeCondition(*this);
  auto* c = Gather(*reader, NewCollection(TPointCollection::StaticClass(), "PNT"), 1,
                   "Chyba čtení Bodů -" + BlockName, [&](int32_t i) -> TGeometryElement* {
                     TFenraPointElement* p = reader->ReadPoint(i);
                     if (p && !InsideLimit(*this, p->GetGeometry())) {
                       // A point with two or more owners is still held elsewhere and must stay
                       // alive; it is merely left out of this collection.
                       if (p->GetOwnersCount() < 2) p->Free();
                       return nullptr;
                     }
                     return p;
                   });
  DropCondition();
  return c;
}

TGeometryElementCollection* TFenraBlokReader::ReadTexts() {
  auto reader = MakeReader<TFenraTextReader>();
  if (!reader) {
    SendProtocolMessage("Chybný nebo neexistující soubor Textů -" + DisplayPath(BlockName));
    return nullptr;
  }
  if (!PrepareCondition()) return nullptr;
  reader->TakeCondition(*this);
  reader->CodePage = GetCodePage();
  auto* c =
      Gather(*reader, NewCollection(TTextCollection::StaticClass(), "TXT"), 0,
             "Chyba čtení Textů - " + BlockName, [&](int32_t i) { return reader->ReadText(i); });
  DropCondition();
  return c;
}

TRectEntity* TFenraBlokReader::ReadBlock() {
  auto* block = New<TRectEntity>();
  block->Name = "BLOK: " + BlockName;
  // Lines are read before areas, yet areas are added before lines. The two calls stay outside the
  // list below because a braced list is evaluated from left to right and would read the areas
  // first.
  TGeometryElementCollection* lines = ReadLines();
  TGeometryElementCollection* areas = ReadAreas();
  for (TGeometryElementCollection* c : {areas, lines, ReadPoints(), ReadTexts()})
    if (c) block->AddAndUpdateRect(c);
  return block;
}

TRaster* TFenraBlokReader::ReadFenraRaster(const std::string& file_name) {
  if (!FileExists(file_name)) return nullptr;
  auto* raster = New<TRaster>();
  raster->SetFileName(file_name);
  raster->SetActive(true);
  // Activation can fail without an exception, so the state is read back; a raster that stayed
  // inactive is freed.
  if (raster->GetActive()) return raster;
  raster->Free();
  return nullptr;
}

void TFenraBlokReader::DoIt() {
  TTool::DoIt();
  Open(BlockName);
  // "!Druh=12,13" is split at the first '=' into "!Druh" and "12,13". Text without '=' clears the
  // filter, while an empty KindFilter keeps the one set earlier.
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
  else if (Kind == "LINSYM")
    read = ReadLineSymbols();
  else if (Kind == "ARE")
    read = ReadAreas();
  else if (Kind == "PNT")
    read = ReadPoints();
  else if (Kind == "TXT")
    read = ReadTexts();
  // An unknown Kind or a failed read leaves null here: no child is added and the output is
  // emptied.
  if (read) AddElement(read);
  SetOutput(read);
}

void TFenraBlokReader::DescribeProperties(PropertyBuilder<TFenraBlokReader>& b) {
  using R = TFenraBlokReader;
  // Has no setter and is not stored, as the value comes from the block on each request.
  b.Enum<TCodePage>("CodePage", &R::GetCodePage, nullptr).StoredNever();
  b.Boolean("ReadAreaAsBoundary", &R::ReadAreaAsBoundary, &R::ReadAreaAsBoundary);
  b.String("Kind", &R::Kind, &R::Kind);
  b.String("KindFilter", &R::KindFilter, &R::KindFilter);
}

}  // namespace ulmar
