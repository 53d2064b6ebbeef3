#pragma once
// A chain of a line symbol: a repeating pattern of links laid along a line, or beside it at
// an offset, continuous across the line's vertices.
#include <cstdint>
#include <vector>

#include "geometry/plane/double_coord.h"
#include "render/line_symbols/line_links.h"

namespace ulmar {

class TDevice;
class TEntity;

// RetezovaZnacka -- a chain ("RETEZ"). Of its link fields it uses the strength ("SILA", the
// pen width in map millimetres), the colour and the gap (the offset from the line).
class TRetezovaZnacka : public TLinZnacka {
  ULMAR_CLASS(TRetezovaZnacka, TLinZnacka)

  int32_t ZakladniZnacka = -1;
  bool Strana = true;  // "left": the parallel line's side flag

  TRetezovaZnacka() { Priznaky = kKreslitPrvni; }
  void BeforeDestruction() override;

  const std::vector<TLinZnacka*>& Links() const { return links_; }
  bool Harmonika() const { return Priznak(kLamatMezeru); }

  // Appends a link the chain then owns.
  virtual void PridejZnacku(TLinZnacka* link);
  void NastavPolohu(bool left) { Strana = left; }
  void OtocDefinici(double angle) override;
  // The line as points, or its parallel at the chain's offset; `made` tells which.
  std::vector<TDoubleCoord> VratRidiciLinii(TEntity* line, bool& made);
  double VratDelkuCeleZnacky() const;
  // Size and gap of the link and of every link after it.
  static double VratDelkuZbytkuZnacky(const TLinZnacka* link);
  void ZobrazCelouZnacku(TDevice* device, const TDoubleCoord& p, TDoubleCoord& q);
  static void ZobrazZbytekZnacky(TDevice* device, const TDoubleCoord& p, TLinZnacka* link,
                                 TDoubleCoord& q);
  void ZobrazZakladniZnacku(TDevice* device, TColor color, const std::vector<TDoubleCoord>& line);
  void NastavGeneralizace(TDevice* device, bool whole_line);
  // How far from the line the chain draws: its offset, its links' reach and half its pen.
  double Dosah(TDevice* device) const;
  virtual void ZobrazPodelLinie(TDevice* device, TColor color, TEntity* line, bool clip,
                                const TDoubleRect& clip_rect);

private:
  void Walk(TDevice* device, const std::vector<TDoubleCoord>& line, bool clip,
            const TDoubleRect& clip_rect);
  int32_t PenWidth(TDevice* device) const;
  // Where one whole pattern from first_ ends, from its start, as the links are turned.
  TDoubleCoord PatternStep() const;

  std::vector<TLinZnacka*> links_;  // file order, linked by Dalsi
  TLinZnacka* first_ = nullptr;     // the head of the repeated pattern
};

// The points of a polyline element, or the coordinate children of an entity.
std::vector<TDoubleCoord> LinePoints(TEntity* line);

}  // namespace ulmar
