#pragma once
// Vector stroke fonts in the BGI stroked-font format: loaded by number and code page,
// measured, and drawn as pen moves and lines on a device in model units, scaled, turned and
// slanted by a text description. Text styles from "Styly.txt" may set the description by
// the text's kind code.
#include <cstdint>
#include <optional>
#include <string>

#include "model/core/element_handles.h"
#include "model/core/name_element.h"
#include "render/strokes/bgi_font_data.h"
#include "render/strokes/stroke_text.h"

namespace ulmar {

class TDevice;
namespace bgifont {
class TTextStyles;
}
using bgifont::TTextStyles;

// "Bold", "Euro", ... "Tscr" for 1 to 10; "Simp" for any other number.
std::string FontFileBaseName(int number);
// The number of an exact base name; 99 for a name beginning "FONT", 8 otherwise.
int FontSouborNaTyp(const std::string& name);
// ".CHR", ".LVF" or ".KVF" by the code page.
std::string FontFileExtension(uint8_t code_page);

class TBGIFont : public TOwnerElement {
  ULMAR_CLASS(TBGIFont, TOwnerElement)

  void AfterConstruction() override;
  void BeforeDestruction() override;

  // The symbol-library directory: the styles are read from its "Styly.txt".
  void SetLibraryPath(const std::string& directory);
  void SetDevice(TDevice* device);
  TDevice* GetDevice() const;
  // The font keeps the description without owning it.
  void SetTextInfo(TStrokeText* info) { info_ = info; }
  void NastavInfo(TStrokeText* info) { info_ = info; }
  TStrokeText* GetTextInfo() const { return info_; }
  void VratNastaveniTextu(TStrokeText& info) const {
    if (info_) info = *info_;
  }
  TTextStyles* Styles() const { return styles_; }

  virtual void NastavInfoPodleDruhu(int32_t druh);
  virtual double Meritko();
  // The error box of the code: 2 cannot open (once per font), 3 no memory, 4 a bad font.
  virtual void Chyba(int code, const std::string& text);

  // The font of the number in the code page, from the root of relative paths.
  bool NovyFont(int number, uint8_t code_page);
  void ZobrazText();
  double SirkaTextu(const std::string& text);
  int32_t ZaklSirkaTextu(const std::string& text) const;
  double VyskaTextuVMetrech();
  void OpsanyKosodelnik(TDoubleCoord& a, TDoubleCoord& b, TDoubleCoord& c, TDoubleCoord& d);
  void CalculateOpsanyObdelnik();
  static void UpravR(double x0, double y0, double& x, double& y, double angle, double slant);

  void NastavText(const std::string& text);
  void NastavVychoziBod(double x, double y);
  void NastavSmerTextu(double degrees);
  void NastavSklonTextu(double degrees);
  void NastavVyskuTextu(double h);
  void NastavVyskuTextuVMetrech(double metres);
  void NastavRozestupy(double s);
  void NastavBarvu(int16_t code);
  void NastavDruhCary(int16_t code);
  void NastavRezimTextu(uint8_t mode);

  double VratKoefVysky();
  double VratRozestupy();
  double PrevedBodyNaKoef();

  bool Loaded() const { return loaded_; }
  // Opening a font file failed (its message was shown).
  bool OpenError() const { return open_error_shown_; }
  const std::optional<TBGIFontData>& Data() const { return data_; }
  int32_t StylePenWidth() const { return style_pen_width_; }

  // The stroke loop over the description's text, with the font as loaded.
  void DrawText();
  // The glyph that draws a code: its own, else that of the nearest ASCII character; 0 for
  // none.
  uint8_t GlyphOf(uint8_t code) const;
  // A character of the text that the font cannot show (`win` its Windows-1250 form, 0 when
  // it has none): one protocol text for each (ReportLibraryLack).
  void ReportLackingCharacter(char win, uint8_t code);

protected:
  // Symbol fonts draw a glyph made of a closed outline hatched by strokes inside it (the
  // filled markers) as that outline filled, so that it stays whole at any size.
  bool fills_hatched_outlines_ = false;
  // Takes the data after the text header; false (error 4) when it is not a sound font.
  bool TakeFontData(std::vector<uint8_t> data);
  // The file of the font loaded, for what is said about it.
  virtual std::string FontFileName() const;
  void FreeFontData();
  double VirtualScale();
  bool open_error_shown_ = false;
  bool loaded_ = false;

private:
  TStrokeUnits Units();
  TStrokeText* info_ = nullptr;
  TTextStyles* styles_ = nullptr;
  int loaded_number_ = -1;
  uint8_t loaded_code_page_ = 0;
  std::optional<TBGIFontData> data_;
  int32_t style_pen_width_ = 0;
  TWeakRef<TDevice> device_;
};

}  // namespace ulmar
