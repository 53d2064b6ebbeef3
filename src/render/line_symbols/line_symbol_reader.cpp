/*
 * Reads one symbol from the file by descending through its blocks: CtiLiniovouZnacku finds the
 * section, CtiTelo reads its body, CtiRetez a chain, CtiClanek and CtiPetrklic the links. All of
 * them move the same line position forward, so a block must be read up to its END before the
 * caller goes on. A block without usable content has its object freed and gives null; otherwise
 * the object passes to the caller.
 */
#include <cmath>

#include "model/text/line_reader.h"
#include "platform/text/text_case.h"
#include "render/devices/device.h"
#include "render/line_symbols/line_symbols.h"
#include "render/page/projection.h"
#include "render/symbols/library_names.h"

namespace ulmar {

TCteniLiniovychZnacek::TCteniLiniovychZnacek(const std::string& file_name, TDevice* device,
                                             TPaklicNaPetrklic* font, bool& ok)
    : TCteniParametru(file_name, ok), device_(device), font_(font) {
  // Either kind of slash ends the directory: "data/linzn.txt" gives "data". A bare name leaves it
  // empty.
  const size_t slash = file_name.find_last_of("\\/");
  if (slash != std::string::npos) directory_ = file_name.substr(0, slash);
}

// At a virtual scale of 1000, 2 mm become 2 m. Without a device or projection each length is 0, so
// links read that way are dropped for want of a size.
double TCteniLiniovychZnacek::mm_m(double mm) const {
  TPageProjection* p = device_ ? device_->Projection() : nullptr;
  return p ? p->GetVirtualScale() * mm / 1000 : 0;
}

// False means the name was not taken and its value not read, so ReadLink can pass the line to
// `other`.
bool TCteniLiniovychZnacek::ReadFlag(TLinZnacka* link, const std::string& name, bool glyph) {
  struct Flag {
    const char* name;
    uint16_t bit;
  };
  static const Flag kFlags[] = {
      {"NATACET", TLinZnacka::kNatacet},
      {"LAMATZNACKU", TLinZnacka::kLamatZnacku},
      {"LAMATMEZERU", TLinZnacka::kLamatMezeru},
      {"CENTROVAT", TLinZnacka::kCentrovat},
      {"KRESLITPOSLEDNI", TLinZnacka::kKreslitPosledni},
      {"KRESLITZBYTEK", TLinZnacka::kKreslitZbytek},
      {"PRVNIBOD", TLinZnacka::kPrvniBod},
      {"POSLEDNIBOD", TLinZnacka::kPosledniBod},
      {"LOMBOD", TLinZnacka::kLomBod},
      {"LOMBOD0", TLinZnacka::kLomBod0},
      {"LOMBOD1", TLinZnacka::kLomBod1},
  };
  for (const Flag& f : kFlags) {
    if (name != f.name) continue;
    // On a glyph link this flag cannot be changed from the file; it keeps the value set by the
    // constructor.
    if (glyph && f.bit == TLinZnacka::kLamatMezeru) return false;
    link->NastavPriznak(f.bit, DejBooleanParametr());
    return true;
  }
  return false;
}

void TCteniLiniovychZnacek::ReadLink(TLinZnacka* link, bool glyph,
                                     const std::function<void(const Line&)>& other) {
  Line l;
  while (Next(l)) {
    if (l.is_section) {
      if (l.value == "END") break;
      SkipBlock();
      continue;
    }
    if (!l.is_parameter) continue;
    if (l.name == "VELIKOST")
      link->NastavVelikostVm(mm_m(DejRealParametr()));
    else if (l.name == "UHEL")
      link->NastavUhel(DejRealParametr());
    else if (l.name == "VZDALENOST")
      link->NastavVzdalenost(mm_m(DejRealParametr()));
    else if (l.name == "SILA")
      link->NastavSilu(DejRealParametr());
    else if (!ReadFlag(link, l.name, glyph) && other)
      other(l);
  }
}

TLinZnacka* TCteniLiniovychZnacek::CtiClanek() {
  auto* link = New<TLinZnacka>();
  ReadLink(link, false, nullptr);
  // A size of 0 with a gap is kept: such a link is a plain space in the chain.
  if (link->Velikost == 0 && link->Vzdalenost == 0) {
    link->Free();
    return nullptr;
  }
  // Made only after the whole block is read, since size, angle and gap may come in any order.
  link->VyrobDefinici();
  return link;
}

TLinZnacka* TCteniLiniovychZnacek::CtiPetrklic() {
  auto* link = New<TPetrklicZn>();
  ReadLink(link, true, [&](const Line& l) {
    if (l.name == "SOUBOR") {
      link->Soubor = l.value;
    } else if (l.name == "KOD") {
      const int32_t code = DejLongIntParametr();
      // Codes outside 1 to 255 become 0, which is refused below. A bare cast would turn 321 into
      // 65, another glyph.
      link->Kod = code >= 1 && code <= 255 ? static_cast<uint8_t>(code) : 0;
    }
  });
  // Unlike a stroke link, a glyph needs a positive size, as its strokes are scaled to it.
  if (link->Kod == 0 || link->Velikost <= 0) {
    link->Free();
    return nullptr;
  }
  // A name that leaves the library directory opens nothing, as a missing file does.
  if (font_ && font_->NovyFontJmenem(LibraryFilePath(directory_, link->Soubor)))
    link->VyrobDefiniciZFontu(*font_);
  else
    link->VyrobDefinici();
  return link;
}

TRetezovaZnacka* TCteniLiniovychZnacek::CtiRetez() {
  auto* chain = New<TRetezovaZnacka>();
  Line l;
  while (Next(l)) {
    if (l.is_section) {
      if (l.value == "END") break;
      // The link readers can return null, so PridejZnacku has to accept it.
      if (l.value == "CLANEK")
        chain->PridejZnacku(CtiClanek());
      else if (l.value == "PETRKLIC")
        chain->PridejZnacku(CtiPetrklic());
      else
        SkipBlock();
      continue;
    }
    if (!l.is_parameter) continue;
    if (l.name == "ZAKLADNIZNACKA") {
      chain->ZakladniZnacka = DejLongIntParametr();
    } else if (l.name == "VZDALENOST") {
      chain->NastavVzdalenost(mm_m(DejRealParametr()));
    } else if (l.name == "STRANA") {
      const std::string v = AnsiUpperCase(l.value);
      // The first L, P or R decides: VLEVO meets L and is left, VPRAVO meets P and is not. Without
      // such a letter the side is not left.
      const size_t at = v.find_first_of("LPR");
      chain->NastavPolohu(at != std::string::npos && v[at] == 'L');
    } else if (l.name == "BARVA") {
      chain->Color = DejLongIntParametr();
    } else if (l.name == "KRESLITPRVNI") {
      chain->NastavPriznak(TLinZnacka::kKreslitPrvni, DejBooleanParametr());
    } else if (l.name == "HARMONIKA") {
      chain->NastavPriznak(TLinZnacka::kLamatMezeru, DejBooleanParametr());
    } else if (l.name == "SILA") {
      chain->NastavSilu(DejRealParametr());
    }
  }
  // A chain with no links is still kept if it names a base symbol, a code of 0 or more.
  if (chain->ZakladniZnacka < 0 && chain->Links().empty()) {
    chain->Free();
    return nullptr;
  }
  return chain;
}

// Takes over the symbol: it is freed here when it has no valid code or no chain, so callers must
// not use their pointer after null comes back.
TLiniovaZnacka* TCteniLiniovychZnacek::CtiTelo(TLiniovaZnacka* symbol) {
  Line l;
  while (Next(l)) {
    if (l.is_section) {
      if (l.value == "END") break;
      if (l.value == "RETEZ")
        symbol->PridejRetez(CtiRetez());
      else
        SkipBlock();
      continue;
    }
    if (!l.is_parameter) continue;
    if (l.name == "KOD")
      symbol->Kod = DejLongIntParametr();
    else if (l.name == "NAZEV")
      symbol->NastavNazev(l.value);
    else if (l.name == "NAHRADNIZNACKA")
      symbol->NahradniZnacka = DejLongIntParametr();
  }
  if (symbol->Kod < 0 || symbol->Chains().empty()) {
    symbol->Free();
    return nullptr;
  }
  return symbol;
}

TLiniovaZnacka* TCteniLiniovychZnacek::CtiLiniovouZnacku(int32_t kod) {
  Line l;
  bool opened = false;
  std::string name;
  while (Next(l)) {
    if (l.is_section) {
      // Another section line, END included, closes the symbol being looked at.
      opened = l.value == "LINIOVAZNACKA";
      name.clear();
      // Code 0 takes the first symbol of the file.
      if (opened && kod == 0) break;
      continue;
    }
    if (!opened || !l.is_parameter) {
      // A line that is neither section nor parameter leaves an open symbol open.
      opened = opened && !l.is_parameter;
      continue;
    }
    if (l.name == "NAZEV") {
      // The position cannot go back, so a name standing before the code is kept for the symbol
      // made later.
      name = l.value;
      continue;
    }
    if (l.name == "KOD" && DejLongIntParametr() == kod) {
      auto* symbol = New<TLiniovaZnacka>();
      symbol->Kod = kod;
      symbol->NastavNazev(name);
      return CtiTelo(symbol);
    }
    // A different code or another parameter rules the symbol out; only NAZEV may stand before KOD.
    opened = false;
  }
  if (!opened || kod != 0) return nullptr;
  auto* symbol = New<TLiniovaZnacka>();
  // Replaces the default of -1, so that a first symbol without a KOD line is not refused by
  // CtiTelo.
  symbol->Kod = 0;
  return CtiTelo(symbol);
}

}  // namespace ulmar
