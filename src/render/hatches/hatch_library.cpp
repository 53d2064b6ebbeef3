/*
 * Keeps the area symbols of one file in memory and reads them on demand. A lookup by code searches
 * the children, then the codes already found missing, and only then opens a reader on the file.
 * Sizes become pixels while reading, so the device has to be set before the first lookup. A symbol
 * owns its layers, and a layer owns its ring of hatches.
 */
#include <algorithm>

#include "render/hatches/hatch_symbols.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSrafa, "hatch_symbols")
ULMAR_DEFINE_CLASS(TPlosnaZnacka, "hatch_symbols")
ULMAR_DEFINE_CLASS(TPlosneZnacky, "hatch_symbols")

TVrstvaSraf::~TVrstvaSraf() {
  // The head marks the end of the ring, so it is freed last; each Next is fetched before its hatch
  // goes.
  if (!Head) return;
  TSrafa* h = Head->Next;
  while (h && h != Head) {
    TSrafa* next = h->Next;
    h->Free();
    h = next;
  }
  Head->Free();
}

void TVrstvaSraf::Link(TSrafa* hatch) {
  // The new hatch becomes the head and links to the one read before it; the first-read
  // hatch closes the ring on the head.
  if (!Head) {
    hatch->Next = hatch;
  } else {
    // With A and then B linked, the ring runs B, A, B; linking C stops the walk at A and gives C,
    // B, A, C.
    TSrafa* first = Head;
    while (first->Next != Head) first = first->Next;
    hatch->Next = Head;
    first->Next = hatch;
  }
  Head = hatch;
  ++Count;
}

void TPlosnaZnacka::BeforeDestruction() {
  while (layers_) {
    TVrstvaSraf* next = layers_->Next;
    delete layers_;
    layers_ = next;
  }
  TOwnerElement::BeforeDestruction();
}

void TPlosnaZnacka::PridejZnacku(TVrstvaSraf* layer) {
  if (!layer) return;
  layer->Next = layers_;
  layers_ = layer;
}

TPlosneZnacky* TPlosneZnacky::Create(const std::string& file_name) {
  auto* library = New<TPlosneZnacky>();
  library->Name = file_name;
  return library;
}

TPlosnaZnacka* TPlosneZnacky::VratZnackuDleKodu(int32_t kod) {
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* symbol = dynamic_cast<TPlosnaZnacka*>(Get(i));
    if (symbol && symbol->Kod == kod) return symbol;
  }
  // A code the file lacks is not looked for again while the library lives.
  if (std::find(missing_.begin(), missing_.end(), kod) != missing_.end()) return nullptr;
  return PridejZnackuDleKodu(kod);
}

TPlosnaZnacka* TPlosneZnacky::PridejZnackuDleKodu(int32_t kod) {
  bool ok = false;
  TCteniPlosnychZnacek reader(Name, device_, ok);
  // When the reader reports failure the code is not marked as missing, so the next lookup tries
  // the file again.
  if (!ok) return nullptr;
  TPlosnaZnacka* symbol = reader.CtiPlosnouZnacku(kod);
  if (symbol)
    AddElement(symbol);
  else
    missing_.push_back(kod);
  return symbol;
}

void TPlosneZnacky::PridejVsechnyZnacky() {
  bool ok = false;
  TCteniPlosnychZnacek reader(Name, device_, ok);
  if (ok) reader.CtiVsechnyZnacky(this);
}

void TPlosneZnacky::VratListKodu(std::vector<std::string>& list) {
  list.clear();
  bool ok = false;
  TCteniPlosnychZnacek reader(Name, device_, ok);
  if (ok) reader.VratListKodu(list);
}

// Forgetting the missing codes as well lets later lookups search the file for them again.
void TPlosneZnacky::FreeSymbols() {
  FreeAll();
  missing_.clear();
}

void TPlosneZnacky::NastavNabidku() {
  if (menu_) return;
  FreeSymbols();
  menu_ = true;
}

void TPlosneZnacky::ZrusNabidku() {
  if (!menu_) return;
  FreeSymbols();
  menu_ = false;
}

}  // namespace ulmar
