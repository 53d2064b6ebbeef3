/*
 * Draws map symbols as single glyphs of the stroke fonts listed in "Fonty.txt". Load turns the
 * list into child entries and makes one drawer; Describe finds the entry of a code, has its font
 * loaded and fills the shared text_, from which the drawer then draws or measures. Load and
 * SetDevice may come in either order, but nothing is drawn until both the drawer and the device
 * are there.
 */
#include "render/symbols/point_symbols.h"

#include <algorithm>

#include "geometry/shapes/geometry.h"
#include "model/text/line_reader.h"
#include "model/text/text_helpers.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"
#include "platform/text/text_case.h"
#include "render/devices/device.h"
#include "render/params/parameter_reader.h"
#include "render/symbols/library_names.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TBGIFontFile, "fenra_symbols")
ULMAR_DEFINE_CLASS(TBGISymbol, "fenra_symbols")
ULMAR_DEFINE_CLASS(TFenraSymbols, "fenra_symbols")

bool TBGISymbol::NewFontByNumber(int32_t number, const std::string& file_name) {
  loaded_ = true;
  // The font in memory is kept when the number or the file name matches, so a run of symbols from
  // one font reads its file once.
  if (Data() && (number == LoadedNumber || file_name == Name)) return true;
  FreeFontData();
  LoadedNumber = -1;
  const std::optional<Bytes> read = ReadFileBytes(file_name);
  if (!read) {
    Chyba(2, file_name);
    loaded_ = false;
    return false;
  }
  const Bytes& bytes = *read;
  // Not a BGI font file: nothing is drawn, and nothing is said.
  if (bytes.size() < TBGIFontData::kTextHeader || bytes[0] != 'P' || bytes[1] != 'K' ||
      bytes[2] != 8 || bytes[3] != 8) {
    loaded_ = false;
    return false;
  }
  if (!TakeFontData(Bytes(bytes.begin() + TBGIFontData::kTextHeader, bytes.end()))) {
    loaded_ = false;
    return false;
  }
  LoadedNumber = number;
  Name = file_name;
  return true;
}

void TFenraSymbols::BeforeDestruction() {
  // The drawer is no child of this entity, so nothing else frees it; it also works on text_, a
  // member that must outlive it.
  if (drawer_) drawer_->Free();
  drawer_ = nullptr;
  TOwnerEntity::BeforeDestruction();
}

void TFenraSymbols::Load(const std::string& library_directory) {
  directory_ = library_directory;
  const std::string list = LibraryFilePath(directory_, "Fonty.txt");
  const std::optional<Bytes> bytes = ReadFileBytes(list);
  // Without a list the entries and the drawer stay as they were.
  if (!bytes) return;
  if (!drawer_) {
    drawer_ = New<TBGISymbol>();
    drawer_->SetLibraryPath(directory_);
    drawer_->SetTextInfo(&text_);
    drawer_->SetDevice(device_.Get());
  }
  for (const std::string& raw : SplitLines(std::string(bytes->begin(), bytes->end()))) {
    const std::string line = TrimParameterLine(raw);
    if (line.empty()) continue;
    TCtiRadekClass r(line);
    // A line holds the number, the file name up to the next space, a unit letter, the size and the
    // pen width, in this order.
    const int32_t number = r.DejLongInt();
    r.PreskocMezery();
    std::string name;
    while (!r.KonecRadku() && r.AktualniZnak() != ' ') name += r.DejChar();
    r.PreskocMezery();
    const char unit = AnsiUpperChar(r.DejChar());
    const double height = r.DejReal();
    const double pen = r.DejReal();
    // Numbers start at 1, so a code below 1000, whose font number comes out as 0, finds no entry.
    if (number < 1 || height < 0.0001) continue;
    auto* entry = New<TBGIFontFile>();
    entry->Name = name;
    entry->Number = number;
    // Any letter other than D and M, in either case, counts as points.
    entry->SizeMode = unit == 'D' ? 1 : unit == 'M' ? 2 : 0;
    entry->Height = height;
    entry->PenWidth = pen;
    AddElement(entry);
  }
}

void TFenraSymbols::SetDevice(TDevice* device) {
  device_ = device;
  if (drawer_) drawer_->SetDevice(device);
}

TBGIFontFile* TFenraSymbols::GetFileCode(int32_t number) {
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* entry = dynamic_cast<TBGIFontFile*>(Get(i));
    // When two entries share a number, the earlier one in the list wins.
    if (entry && entry->Number == number) return entry;
  }
  return nullptr;
}

TBGIFontFile* TFenraSymbols::Describe(double x, double y, double angle, int32_t code) {
  // Code 12065 asks for font 12 (12065 / 1000) and glyph 65, the remainder.
  TBGIFontFile* entry = GetFileCode(code / 1000);
  if (!entry || !drawer_ || !device_.Get()) return nullptr;
  const std::string file = LibraryFilePath(directory_, entry->Name);
  if (file.empty() || !drawer_->NewFontByNumber(entry->Number, file)) return nullptr;
  // Starting from a fresh text keeps values of the previous symbol out of this one.
  text_ = TStrokeText{};
  text_.VychoziBod = {x, y};
  text_.Height = entry->Height;
  text_.WidthCoef = 1.0;
  text_.Angle = angle;
  text_.Flags = 8;
  text_.Mode = entry->SizeMode;
  text_.Veta = std::string(1, static_cast<char>(code % 1000 & 0xFF));
  return entry;
}

int32_t TFenraSymbols::PenPixels(const TBGIFontFile& entry) {
  TPageProjection* p = device_.Get()->Projection();
  // Millimetres on the map become metres in the model: 0.3 mm at scale 5000 is 5000 * 0.3 / 1000 =
  // 1.5, which the projection turns into pixels.
  return p->GetPageLengthHoriz1(p->GetVirtualScale() * entry.PenWidth / 1000);
}

void TFenraSymbols::Draw(double x, double y, double angle, const TColor* color, int32_t code) {
  TBGIFontFile* entry = Describe(x, y, angle, code);
  if (!entry) return;
  if (TPen* pen = device_.Get()->GetPen()) {
    if (color) pen->Color = *color;
    pen->Width = PenPixels(*entry);
  }
  drawer_->DrawText();
}

double TFenraSymbols::Dosah(int32_t code) {
  // Measuring goes through Describe as drawing does, so it may load another font and it overwrites
  // text_.
  TBGIFontFile* entry = Describe(0, 0, 0, code);
  if (!entry) return 0;
  // A glyph may lie anywhere around its point within its size, turned any way.
  const double size = std::max(drawer_->VyskaTextuVMetrech(), drawer_->SirkaTextu(text_.Veta));
  return 2 * size + device_.Get()->Projection()->GetModelLength(PenPixels(*entry));
}

void TFenraSymbols::PaintSymbol(double x, double y, double angle, TColor color, int32_t code) {
  // Exceptions pass through to the caller here, unlike in InterpretSymbol.
  Draw(x, y, angle, &color, code);
}

void TFenraSymbols::InterpretSymbol(TGeometry* geometry, int32_t code) {
  if (!geometry) return;
  try {
    Draw(geometry->GetRefX(), geometry->GetRefY(), geometry->Angle, nullptr, code);
  } catch (const Exception&) {
    // A broken glyph leaves the point undrawn; the map goes on.
  }
}

}  // namespace ulmar
