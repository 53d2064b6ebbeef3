#pragma once
// Area symbols of "Srafy.txt": a background colour and layers of hatch lines, read on
// demand by code and drawn with the scan-line fill of hatch_fill.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "model/core/entity.h"
#include "model/core/name_element.h"
#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/pixel_geometry.h"
#include "render/params/parameter_reader.h"

namespace ulmar {

class TDevice;

// Srafa -- one hatch line kind; sizes in device pixels.
class TSrafa : public TElement {
  ULMAR_CLASS(TSrafa, TElement)

  TColor TrueColor = clBlack;
  bool ByTrueColor = false;
  bool UseExternalColor = false;
  int32_t Width = 0;
  int32_t Color = 0;
  int32_t Spacing = 0;
  bool Dashed = false;
  int32_t D1 = 0, PatternLength = 0, D2 = 0, Period = 0;
  TSrafa* Next = nullptr;  // the ring link
};

// VrstvaSraf -- a layer: hatches in one direction, a closed ring whose head is the hatch
// read last.
class TVrstvaSraf {
public:
  ~TVrstvaSraf();
  void Link(TSrafa* hatch);

  int32_t Count = 0;
  int32_t Direction = 0;  // 0 rows, 2 columns, 1 and 3 diagonals
  TSrafa* Head = nullptr;
  TVrstvaSraf* Next = nullptr;
};

// PlosnaZnacka -- an area symbol.
class TPlosnaZnacka : public TOwnerElement {
  ULMAR_CLASS(TPlosnaZnacka, TOwnerElement)

  static constexpr uint16_t kOnlyBackground = 33;

  TColor TrueColor = clBlack;
  bool ByTrueColor = false;
  bool FillBackground = false;
  TColor ExternalColor = clBlack;
  int32_t Kod = -1;
  std::string Nazev;
  int32_t Color = -1;
  int32_t BaseCode = 0;
  int32_t ReplacementCode = 0;

  void BeforeDestruction() override;

  // The rings one after another in device pixels, closed implicitly.
  void VyplnPlochu(TDevice* device, const std::vector<TPoint>& points,
                   const std::vector<int32_t>& counts, int32_t rings);

  void NastavKod(int32_t kod) { Kod = kod; }
  void NastavNazev(const std::string& name) { Nazev = name.substr(0, 30); }
  void NastavNahradniZnacku(int32_t code) { ReplacementCode = code; }
  void PridejZnacku(TVrstvaSraf* layer);
  bool JeStatus(uint16_t mask) const { return (status_ & mask) == mask; }
  void NastavStatus(uint16_t mask, bool on) {
    status_ = on ? uint16_t(status_ | mask) : uint16_t(status_ & ~mask);
  }
  TVrstvaSraf* Layers() const { return layers_; }

protected:
  TColor HatchColor(const TSrafa* hatch) const;

private:
  void FillBackgroundOf(TDevice* device, const std::vector<TPoint>& points,
                        const std::vector<int32_t>& counts);

  TVrstvaSraf* layers_ = nullptr;  // the layer read last first
  uint16_t status_ = 0;
};

// CteniPlosnychZnacek -- the reader of "Srafy.txt"; lengths are converted with the device.
class TCteniPlosnychZnacek : public TCteniParametru {
public:
  TCteniPlosnychZnacek(const std::string& file_name, TDevice* device, bool& ok);

  TPlosnaZnacka* CtiPlosnouZnacku(int32_t kod);
  void CtiVsechnyZnacky(TEntity* entity);
  void VratListKodu(std::vector<std::string>& list);
  TVrstvaSraf* CtiVrstvu();
  TSrafa* CtiSrafu(int32_t direction);
  int32_t MilimetryNaObrHoriz(double mm) const;
  int32_t MilimetryNaObrVert(double mm) const;

private:
  // The body after "PLOSNAZNACKA": the symbol, or none when it is not accepted.
  TPlosnaZnacka* CtiTelo(int32_t kod);

  TDevice* device_;
  int32_t background_ = -1;
  bool same_color_ = true;
};

// PlosneZnacky -- the library of one symbol file; its children are the symbols read.
class TPlosneZnacky : public TNameEntity {
  ULMAR_CLASS(TPlosneZnacky, TNameEntity)

  static TPlosneZnacky* Create(const std::string& file_name);
  void SetDevice(TDevice* device) { device_ = device; }

  TPlosnaZnacka* VratZnackuDleKodu(int32_t kod);
  TPlosnaZnacka* PridejZnackuDleKodu(int32_t kod);
  void PridejVsechnyZnacky();
  void VratListKodu(std::vector<std::string>& list);
  void NastavNabidku();
  void ZrusNabidku();
  bool Menu() const { return menu_; }

private:
  void FreeSymbols();

  TDevice* device_ = nullptr;
  bool menu_ = false;
  std::vector<int32_t> missing_;  // codes the file does not hold
};

}  // namespace ulmar
