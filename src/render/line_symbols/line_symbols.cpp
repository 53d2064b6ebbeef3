/*
 * Keeps the line symbols read so far and draws lines with them. VratZnackuDleKodu looks among the
 * library's children, then among the codes known to be missing, and only then reads the file; a
 * symbol found becomes a child and is reused. The device should be set before the first lookup,
 * because lengths are converted at its scale while reading.
 */
#include "render/line_symbols/line_symbols.h"

#include <algorithm>

#include "render/devices/device.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TLiniovaZnacka, "line_symbols")
ULMAR_DEFINE_CLASS(TSouborLinZn, "line_symbols")
ULMAR_DEFINE_CLASS(TLinZnLibrary, "line_symbols")
ULMAR_DEFINE_CLASS(TLinioveZnacky, "line_symbols")

void TLiniovaZnacka::BeforeDestruction() {
  // Chains are held by plain pointers rather than as children, so they are freed here.
  for (TRetezovaZnacka* chain : chains_) chain->Free();
  chains_.clear();
  TElement::BeforeDestruction();
}

void TLiniovaZnacka::PridejRetez(TRetezovaZnacka* chain) {
  // Chains read as A, B, C are drawn C, B, A. Null comes from an empty chain block and is ignored.
  if (chain) chains_.insert(chains_.begin(), chain);
}

void TLiniovaZnacka::ZobrazLinii(TDevice* device, TColor color, TEntity* line, bool clip,
                                 const TDoubleRect& clip_rect) {
  if (!device || !line) return;
  for (TRetezovaZnacka* chain : chains_) {
    chain->NastavGeneralizace(device, CelaLinie);
    chain->ZobrazPodelLinie(device, color, line, clip && !CelaLinie, clip_rect);
  }
}

double TLiniovaZnacka::Dosah(TDevice* device) const {
  double reach = 0;
  for (const TRetezovaZnacka* chain : chains_) reach = std::max(reach, chain->Dosah(device));
  return reach;
}

void TLiniovaZnacka::DescribeProperties(PropertyBuilder<TLiniovaZnacka>& b) {
  b.Boolean("ByTrueColor", &TLiniovaZnacka::ByTrueColor, &TLiniovaZnacka::ByTrueColor);
}

// Only notes the file's name; the file is first opened by a lookup.
TLinioveZnacky* TLinioveZnacky::Create(const std::string& file_name) {
  auto* library = New<TLinioveZnacky>();
  library->files_ = New<TLinZnLibrary>();
  auto* entry = New<TSouborLinZn>();
  entry->Name = file_name;
  library->files_->AddElement(entry);
  return library;
}

void TLinioveZnacky::BeforeDestruction() {
  if (files_) files_->Free();
  files_ = nullptr;
  if (font_) font_->Free();
  font_ = nullptr;
  TEntity::BeforeDestruction();
}

void TLinioveZnacky::SetDevice(TDevice* device) {
  device_ = device;
  // A font made later gets the device in PridejZnackuDleKodu.
  if (font_) font_->SetDevice(device);
}

bool TLinioveZnacky::VratSouborCislo(int32_t, std::string& name) const {
  name.clear();
  if (!files_ || files_->ElementsCount() == 0) return false;
  auto* entry = ElementAs<TSouborLinZn>(files_->Get(0));
  if (!entry) return false;
  name = entry->Name;
  return true;
}

TLiniovaZnacka* TLinioveZnacky::VratZnackuDleKodu(int32_t kod) {
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* symbol = ElementAs<TLiniovaZnacka>(Get(i));
    if (symbol && symbol->Kod == kod) return symbol;
  }
  // A code the file lacks is not looked for again while the library lives.
  if (std::find(missing_.begin(), missing_.end(), kod) != missing_.end()) return nullptr;
  return PridejZnackuDleKodu(kod);
}

TLiniovaZnacka* TLinioveZnacky::PridejZnackuDleKodu(int32_t kod) {
  std::string name;
  if (!VratSouborCislo(0, name)) return nullptr;
  // One font object serves all the symbols, so glyphs in a row from the same file read it once.
  if (!font_) {
    font_ = New<TPaklicNaPetrklic>();
    font_->SetDevice(device_.Get());
  }
  bool ok = false;
  TCteniLiniovychZnacek reader(name, device_.Get(), font_, ok);
  TLiniovaZnacka* symbol = ok ? reader.CtiLiniovouZnacku(kod) : nullptr;
  if (!symbol) {
    // A file that cannot be opened is recorded here as well, not only an absent code.
    missing_.push_back(kod);
    return nullptr;
  }
  // Asked for 0, the reader may return a symbol whose own code is 7; stored under 7 it would not
  // be found for 0 next time.
  symbol->Kod = kod;
  PosledniKod = kod;
  AddElement(symbol);
  return symbol;
}

}  // namespace ulmar
