#pragma once
// The links of line symbols: a short stroke at an angle to the line, or a glyph of a stroke
// font, followed by a gap. Lengths are model metres; a link's definition is turned to the
// direction of the segment it is laid on before it is drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/plane/double_coord.h"
#include "model/core/element.h"
#include "platform/canvas/color.h"
#include "render/strokes/bgi_font.h"

namespace ulmar {

class TDevice;

// BodZnacky -- a point of a link's strokes: drawn to or moved to.
struct TBodZnacky {
  uint8_t Kreslit = 0;  // 1 draw, 0 move
  TDoubleCoord Bod;     // along the line in x, to its left in y
  TDoubleCoord Otoceny;
};

struct TIntBodZnacky {
  uint8_t Kreslit = 0;
  int32_t X = 0, Y = 0;
  int32_t OtocenyX = 0, OtocenyY = 0;
};

// LinZnacka -- one stroke link ("CLANEK").
class TLinZnacka : public TElement {
  ULMAR_CLASS(TLinZnacka, TElement)

  static constexpr uint16_t kNatacet = 1;
  static constexpr uint16_t kLamatZnacku = 2;
  static constexpr uint16_t kKreslitPrvni = 4;
  static constexpr uint16_t kLamatMezeru = 8;  // "HARMONIKA" on a chain
  static constexpr uint16_t kCentrovat = 16;
  static constexpr uint16_t kKreslitPosledni = 32;
  static constexpr uint16_t kKreslitZbytek = 64;
  static constexpr uint16_t kPrvniBod = 256;
  static constexpr uint16_t kPosledniBod = 512;
  static constexpr uint16_t kLomBod = 1024;
  static constexpr uint16_t kLomBod0 = 2048;
  static constexpr uint16_t kLomBod1 = 4096;
  static constexpr double kZeroSize = 0.001;

  TColor TrueColor = 0;
  bool ByTrueColor = false;
  double Velikost = 0;
  double Sila = 1.0;
  int32_t Color = -1;
  double Uhel = 0;  // radians
  double Vzdalenost = 0;
  TDoubleCoord VektorMezery;
  uint16_t Priznaky = kNatacet | kLamatZnacku | kLamatMezeru | kKreslitZbytek;
  TLinZnacka* Dalsi = nullptr;  // not owned
  std::vector<TBodZnacky> Definice;
  bool NulovaVelikost = false;
  bool Generalizovana = false;

  bool Priznak(uint16_t bit) const { return (Priznaky & bit) != 0; }
  void NastavPriznak(uint16_t bit, bool on) {
    Priznaky = on ? uint16_t(Priznaky | bit) : uint16_t(Priznaky & ~bit);
  }
  void NastavVelikostVm(double metres);
  void NastavUhel(double degrees);
  void NastavVzdalenost(double metres);
  void NastavSilu(double value) { Sila = value; }
  void ZrusDefinici() { Definice.clear(); }
  void PreskocMezeru(const TDoubleCoord& p, TDoubleCoord& q) const;
  // A new link of the same class with the same fields and a copy of the definition; no
  // successor.
  TLinZnacka* Kopie() const;

  // Fields without the successor and the definition.
  void Assign(const TElement* source) override;

  virtual void OtocDefinici(double angle);
  // Splits the link at `r` along it: `first` (none in the gap) is the part before, `rest` the
  // part after, followed by the link's successors. Both are the caller's.
  virtual void PrekrojZnacku(double r, TLinZnacka*& first, TLinZnacka*& rest) const;
  virtual void VyrobDefinici();
  virtual void VyrobKopiiDefinice(const TLinZnacka& source) { Definice = source.Definice; }
  // Draws the link from p; q is where the next link begins.
  virtual void Zobraz(TDevice* device, const TDoubleCoord& p, TDoubleCoord& q);
  // Where Zobraz ends, from its start, as the definition is turned.
  virtual TDoubleCoord Posun() const;
  // How far from its start the link's strokes and its gap reach.
  double Dosah() const;

  static void DescribeProperties(PropertyBuilder<TLinZnacka>& b);

protected:
  // A link of this class with this link's fields, a new size and gap, and no definition.
  TLinZnacka* Part(double size, double gap) const;
};

// PaklicNaPetrklic -- a stroke font read by file name whose glyphs become link definitions.
class TPaklicNaPetrklic : public TBGIFont {
  ULMAR_CLASS(TPaklicNaPetrklic, TBGIFont)

  // The font is read again only for another name; false (error 2 or 4) when it cannot be.
  bool NovyFontJmenem(const std::string& file_name);
  // The glyph's strokes scaled to `size` along the line and turned by `angle`; its last point
  // moved to (size, 0). Empty without a font or for a code outside it.
  std::vector<TBodZnacky> VratRealnouDefiniciZnaku(uint8_t code, double size, double angle) const;

protected:
  std::string FontFileName() const override { return loaded_name_; }

private:
  std::string loaded_name_;
};

// PetrklicZn -- a glyph link ("PETRKLIC").
class TPetrklicZn : public TLinZnacka {
  ULMAR_CLASS(TPetrklicZn, TLinZnacka)

  std::string Soubor;
  uint8_t Kod = 0;

  TPetrklicZn() { Priznaky = kNatacet | kLamatZnacku | kKreslitPrvni | kLamatMezeru; }

  void Assign(const TElement* source) override;
  void PrekrojZnacku(double r, TLinZnacka*& first, TLinZnacka*& rest) const override;
  // Without a font the glyph is only its length along the line.
  void VyrobDefinici() override;
  void VyrobDefiniciZFontu(const TPaklicNaPetrklic& font);
  void Zobraz(TDevice* device, const TDoubleCoord& p, TDoubleCoord& q) override;
  TDoubleCoord Posun() const override;
};

}  // namespace ulmar
