#pragma once
// Point symbols: glyphs of symbol fonts (stroke fonts whose characters are map symbols)
// named by one code, font number * 1000 + glyph. The list "Fonty.txt" of the
// symbol-library directory gives each font's file, size unit, size and pen width.
#include <cstdint>
#include <string>

#include "model/core/element_handles.h"
#include "model/core/name_element.h"
#include "model/core/owner_entity.h"
#include "platform/canvas/drawing_tools.h"
#include "render/strokes/bgi_font.h"

namespace ulmar {

class TDevice;
class TGeometry;

// One font of the list; its name is the file name as the list writes it.
class TBGIFontFile : public TOwnerElement {
  ULMAR_CLASS(TBGIFontFile, TOwnerElement)

  int32_t Number = 0;
  double Height = 0;
  uint8_t SizeMode = 0;  // 0 points, 1 metres, 2 map millimetres
  double PenWidth = 0;   // millimetres on the map at the virtual scale
};

// The glyph drawer: a stroke font loaded from a symbol-font file by its number.
class TBGISymbol : public TBGIFont {
  ULMAR_CLASS(TBGISymbol, TBGIFont)

  int32_t LoadedNumber = -1;

  TBGISymbol() { fills_hatched_outlines_ = true; }

  bool NewFontByNumber(int32_t number, const std::string& file_name);

protected:
  std::string FontFileName() const override { return Name; }
};

class TFenraSymbols : public TOwnerEntity {
  ULMAR_CLASS(TFenraSymbols, TOwnerEntity)

  void BeforeDestruction() override;

  // Reads "Fonty.txt" of the directory (nothing when it does not exist); the directory also
  // holds the fonts and "Styly.txt".
  void Load(const std::string& library_directory);
  void SetDevice(TDevice* device);
  TBGIFontFile* GetFileCode(int32_t number);
  // Symbol `code` at (x, y) in model units, turned by `angle` radians, in the pen colour.
  void PaintSymbol(double x, double y, double angle, TColor color, int32_t code);
  // At the geometry's reference point and angle, in the device's pen colour; a failure of
  // the glyph is swallowed.
  void InterpretSymbol(TGeometry* geometry, int32_t code);
  // How far from its point symbol `code` draws, in model units; 0 when it is not drawn.
  double Dosah(int32_t code);

  TBGISymbol* Drawer() const { return drawer_; }
  TStrokeText& Text() { return text_; }

private:
  void Draw(double x, double y, double angle, const TColor* color, int32_t code);
  // The font of the code loaded and the text set up to draw its glyph; none when it cannot be.
  TBGIFontFile* Describe(double x, double y, double angle, int32_t code);
  int32_t PenPixels(const TBGIFontFile& entry);

  TBGISymbol* drawer_ = nullptr;
  TStrokeText text_;
  TWeakRef<TDevice> device_;
  std::string directory_;
};

}  // namespace ulmar
