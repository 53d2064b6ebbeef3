#pragma once
// Line symbols of "linzn.txt": chains of links laid along a line, read on demand by code
// into a library that lives for one drawing pass.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/core/element_handles.h"
#include "model/core/entity.h"
#include "model/core/name_element.h"
#include "render/line_symbols/line_chain.h"
#include "render/params/parameter_reader.h"

namespace ulmar {

class TDevice;

// LiniovaZnacka -- a line symbol; its chains, the one read last first.
class TLiniovaZnacka : public TElement {
  ULMAR_CLASS(TLiniovaZnacka, TElement)

  bool ByTrueColor = false;
  int32_t NahradniZnacka = 0;
  int32_t Kod = -1;
  std::string Nazev;
  bool CelaLinie = false;  // never generalised, never clipped

  void BeforeDestruction() override;
  void NastavNazev(const std::string& name) { Nazev = name.substr(0, 30); }
  void PridejRetez(TRetezovaZnacka* chain);
  const std::vector<TRetezovaZnacka*>& Chains() const { return chains_; }

  // Draws the polyline (or any entity of coordinates) with every chain.
  void ZobrazLinii(TDevice* device, TColor color, TEntity* line, bool clip,
                   const TDoubleRect& clip_rect);
  // How far from the line its chains draw, in model units.
  double Dosah(TDevice* device) const;

  static void DescribeProperties(PropertyBuilder<TLiniovaZnacka>& b);

private:
  std::vector<TRetezovaZnacka*> chains_;
};

// SouborLinZn -- an entry of the file list: its name is the path of a symbol file.
class TSouborLinZn : public TNameElement {
  ULMAR_CLASS(TSouborLinZn, TNameElement)
};

class TLinZnLibrary : public TEntity {
  ULMAR_CLASS(TLinZnLibrary, TEntity)
};

// CteniLiniovychZnacek -- the reader of "linzn.txt"; lengths become metres at the device's
// virtual scale, glyph links read their fonts from the file's directory.
class TCteniLiniovychZnacek : public TCteniParametru {
public:
  TCteniLiniovychZnacek(const std::string& file_name, TDevice* device, TPaklicNaPetrklic* font,
                        bool& ok);

  TLiniovaZnacka* CtiLiniovouZnacku(int32_t kod);
  TRetezovaZnacka* CtiRetez();
  TLinZnacka* CtiClanek();
  TLinZnacka* CtiPetrklic();
  double mm_m(double mm) const;

private:
  // The parameters of a stroke or a glyph link up to its "[END]"; `other` takes the rest.
  void ReadLink(TLinZnacka* link, bool glyph, const std::function<void(const Line&)>& other);
  bool ReadFlag(TLinZnacka* link, const std::string& name, bool glyph);
  TLiniovaZnacka* CtiTelo(TLiniovaZnacka* symbol);

  TDevice* device_;
  TPaklicNaPetrklic* font_;
  std::string directory_;
};

// LinioveZnacky -- the library of one symbol file; its children are the symbols read.
class TLinioveZnacky : public TEntity {
  ULMAR_CLASS(TLinioveZnacky, TEntity)

  int32_t PosledniKod = 0;

  static TLinioveZnacky* Create(const std::string& file_name);
  void BeforeDestruction() override;
  void SetDevice(TDevice* device);
  TDevice* GetDevice() const { return device_.Get(); }

  TLiniovaZnacka* VratZnackuDleKodu(int32_t kod);
  TLiniovaZnacka* PridejZnackuDleKodu(int32_t kod);
  // The first entry's name, whatever the number; false without one.
  bool VratSouborCislo(int32_t number, std::string& name) const;
  TPaklicNaPetrklic* Font() const { return font_; }

private:
  TLinZnLibrary* files_ = nullptr;
  TPaklicNaPetrklic* font_ = nullptr;
  TWeakRef<TDevice> device_;
  std::vector<int32_t> missing_;  // codes the file does not hold
};

}  // namespace ulmar
