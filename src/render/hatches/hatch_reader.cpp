/*
 * Parses the symbol file into symbols, layers and hatches with nested loops: the body reader calls
 * the layer reader, which calls the hatch reader, and each consumes lines through its own END.
 * Lengths in millimetres become device pixels on the way. A level that ends up with nothing usable
 * frees its object and returns null, which the level above skips. The background colour and the
 * same-colour flag are shared through members for the length of one symbol.
 */
#include <algorithm>
#include <cmath>

#include "render/devices/device.h"
#include "render/hatches/hatch_symbols.h"
#include "render/page/projection.h"

namespace ulmar {

namespace {

// Three capped lengths add up to 1610612733, so the Period sum in CtiSrafu still fits int32_t.
constexpr int32_t kLengthCap = 536870911;

// Whole pixels of a model length, capped; a positive length is at least one pixel.
int32_t ToPixels(double len, double k, double mm) {
  if (mm <= 0) return 0;
  // With len 0.5 and k 2 the quotient 0.25 rounds to 0 and is lifted to 1 below; a zero k also
  // ends as 1.
  const double r = k == 0 ? 0 : std::nearbyint(std::min(len / k, double(kLengthCap)));
  return std::max(1, static_cast<int32_t>(std::max(r, 0.0)));
}

int32_t TimesRoot2(int32_t v) {
  const double r = std::round(v * std::sqrt(2.0));
  const int32_t n = r >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(r);
  return n == 0 ? 1 : n;
}

}  // namespace

TCteniPlosnychZnacek::TCteniPlosnychZnacek(const std::string& file_name, TDevice* device, bool& ok)
    : TCteniParametru(file_name, ok), device_(device) {}

int32_t TCteniPlosnychZnacek::MilimetryNaObrHoriz(double mm) const {
  TPageProjection* p = device_ ? device_->Projection() : nullptr;
  // Without a projection every width becomes 0, and CtiSrafu then refuses the hatch.
  if (!p) return 0;
  return ToPixels(p->GetVirtualScale() * mm / 1000, p->kx, mm);
}

int32_t TCteniPlosnychZnacek::MilimetryNaObrVert(double mm) const {
  TPageProjection* p = device_ ? device_->Projection() : nullptr;
  if (!p) return 0;
  return ToPixels(p->GetVirtualScale() * mm / 1000, p->ky, mm);
}

TSrafa* TCteniPlosnychZnacek::CtiSrafu(int32_t direction) {
  auto* hatch = New<TSrafa>();
  // Across the stripes for rows, along them for the pattern.
  auto across = [&](double mm) {
    return direction == 0 ? MilimetryNaObrVert(mm) : MilimetryNaObrHoriz(mm);
  };
  auto along = [&](double mm) {
    return direction == 0 ? MilimetryNaObrHoriz(mm) : MilimetryNaObrVert(mm);
  };
  Line l;
  while (Next(l)) {
    if (l.is_section) {
      if (l.value == "END") break;
      SkipBlock();
      continue;
    }
    if (!l.is_parameter) continue;
    if (l.name == "BARVA") {
      hatch->Color = DejLongIntParametr();
      if (hatch->Color == -1) hatch->UseExternalColor = true;
      // The comparison needs the background to be read before the layers. A colour of -1 is
      // supplied from outside, so it never counts as equal to the background.
      if (hatch->Color != background_ || hatch->Color == -1) same_color_ = false;
    } else if (l.name == "SIRKA") {
      hatch->Width = across(DejRealParametr());
    } else if (l.name == "VZDALENOST") {
      hatch->Spacing = across(DejRealParametr());
    } else if (l.name == "D1") {
      hatch->D1 = along(DejRealParametr());
    } else if (l.name == "DELKAVZORU") {
      hatch->PatternLength = along(DejRealParametr());
    } else if (l.name == "D2") {
      hatch->D2 = along(DejRealParametr());
    }
  }
  if (hatch->Width < 1) {
    hatch->Free();
    return nullptr;
  }
  // With D1 2, pattern 6 and D2 2 the line is dashed with a period of 10; with D1 and D2 both 0 it
  // is not dashed, whatever the pattern length.
  hatch->Dashed = hatch->PatternLength >= 1 && (hatch->D1 != 0 || hatch->D2 != 0);
  hatch->Period = hatch->D1 + hatch->PatternLength + hatch->D2;
  return hatch;
}

TVrstvaSraf* TCteniPlosnychZnacek::CtiVrstvu() {
  auto* layer = new TVrstvaSraf();
  Line l;
  while (Next(l)) {
    if (l.is_parameter && l.name == "UHEL") {
      // Rounds to the nearest multiple of 45 degrees and drops the sign: 135 gives 3, while 180
      // gives 4 and so 0. The angle has to come before the hatches, because their lengths are
      // converted by direction.
      const int32_t d = static_cast<int32_t>(std::lround(std::fabs(DejRealParametr() / 45)));
      layer->Direction = d % 4;
      continue;
    }
    if (!l.is_section) continue;
    if (l.value == "END") break;
    if (l.value != "SRAFA") {
      SkipBlock();
      continue;
    }
    TSrafa* hatch = CtiSrafu(layer->Direction);
    if (!hatch) continue;
    if (layer->Direction == 1 || layer->Direction == 3) {
      // On a diagonal the sizes across the stripes grow by the root of 2: width 4 becomes 6 - 1 =
      // 5 and spacing 4 becomes 6 + 1 = 7, so the two corrections cancel out in the sum.
      hatch->Width = TimesRoot2(hatch->Width) - 1;
      hatch->Spacing = TimesRoot2(hatch->Spacing) + 1;
    }
    layer->Link(hatch);
  }
  if (layer->Count == 0) {
    delete layer;
    return nullptr;
  }
  return layer;
}

TPlosnaZnacka* TCteniPlosnychZnacek::CtiTelo(int32_t kod) {
  auto* symbol = New<TPlosnaZnacka>();
  symbol->NastavKod(kod);
  // One reader can read many symbols, so what the previous one left in these members is reset
  // here.
  background_ = -1;
  same_color_ = true;
  Line l;
  while (Next(l)) {
    if (l.is_parameter) {
      if (l.name == "KOD") {
        symbol->NastavKod(DejLongIntParametr());
      } else if (l.name == "NAZEV") {
        symbol->NastavNazev(l.value);
      } else if (l.name == "NAHRADNIZNACKA") {
        symbol->NastavNahradniZnacku(DejLongIntParametr());
      } else if (l.name == "PODKLAD") {
        symbol->Color = background_ = DejLongIntParametr();
      } else if (l.name == "ZAKLADNIZNACKA") {
        symbol->BaseCode = DejLongIntParametr();
      }
      continue;
    }
    if (!l.is_section) continue;
    if (l.value == "END") break;
    if (l.value == "VRSTVASRAF") {
      symbol->PridejZnacku(CtiVrstvu());
    } else {
      SkipBlock();
    }
  }
  // A symbol needs a code and either a base symbol or at least one layer; a background colour
  // alone is not enough.
  if (symbol->Kod < 0 || (symbol->BaseCode <= 0 && !symbol->Layers())) {
    symbol->Free();
    return nullptr;
  }
  if (same_color_) symbol->NastavStatus(TPlosnaZnacka::kOnlyBackground, true);
  return symbol;
}

TPlosnaZnacka* TCteniPlosnychZnacek::CtiPlosnouZnacku(int32_t kod) {
  Line l;
  if (kod > 999) {
    bool found = false;
    bool opened = false;
    while (!found && Next(l)) {
      if (l.is_section) {
        opened = l.value == "PLOSNAZNACKA";
        continue;
      }
      // KOD counts only as the first parameter of its section: with NAZEV ahead of it, opened is
      // already false and the symbol is passed over.
      if (opened && l.is_parameter && l.name == "KOD" && DejLongIntParametr() == kod) {
        found = true;
      } else if (l.is_parameter || l.is_section) {
        opened = false;
      }
    }
    if (!found) return nullptr;
    // The code was read with the section's first line.
    return CtiTelo(kod);
  }
  return CtiTelo(-1);
}

void TCteniPlosnychZnacek::CtiVsechnyZnacky(TEntity* entity) {
  Line l;
  while (Next(l)) {
    if (!l.is_section || l.value != "PLOSNAZNACKA") continue;
    if (TPlosnaZnacka* symbol = CtiTelo(-1)) entity->AddElement(symbol);
  }
}

void TCteniPlosnychZnacek::VratListKodu(std::vector<std::string>& list) {
  list.clear();
  Line l;
  while (Next(l)) {
    // Codes are listed in file order, including duplicates and those of symbols that CtiTelo would
    // refuse.
    if (l.is_parameter && l.name == "KOD") list.push_back(std::to_string(DejLongIntParametr()));
  }
}

}  // namespace ulmar
