#pragma once
// The renderers of the sister product's points, lines and texts: each object carries its own
// colour and symbol codes, drawn with the symbol libraries of the symbol-library directory
// (point symbols of "Fonty.txt", line symbols of "linzn.txt", stroke fonts with the text
// styles of "Styly.txt"). Codes from 1000 name a symbol; lower codes draw plainly.
#include <cstdint>

#include "render/interprets/collection_settings.h"
#include "render/interprets/interpret.h"
#include "render/strokes/stroke_text.h"

namespace ulmar {

class TBGIFont;
class TFenraElement;
class TFenraSymbols;
class TLinioveZnacky;
class TPlosneZnacky;

class TInterpretFenObject : public TRectInterpret {
  ULMAR_CLASS(TInterpretFenObject, TRectInterpret)

  int32_t Color = 0;  // RGB, with UseColor
  bool UseColor = false;
  int16_t Symbol = 0;
  bool UseSymbol = false;
  bool FillBackGround = false;

  virtual bool ScaleOK(TElement*) { return true; }
  // The settings a collection changed during the last pass are the renderer's own again.
  void Reset(TDevice* device) override;
  // Leaving a collection gives back the settings it had changed.
  bool QProcessAfter(TElement* e) override;
  void LeaveElement(TElement* e) override { settings_.Leave(e); }

  static void DescribeProperties(PropertyBuilder<TInterpretFenObject>& b);

protected:
  // A collection's settings hold for what the pass draws inside it.
  void TakeSettings(TGeometryElementCollection* collection) { settings_.Take(*collection); }
  // The object's symbol code, or the renderer's with UseSymbol.
  int32_t SymbolOf(TFenraElement* e) const;

private:
  TCollectionSettings<int16_t> settings_{Color, Symbol, UseColor, UseSymbol};
};

class TInterpretFenBodu : public TInterpretFenObject {
  ULMAR_CLASS(TInterpretFenBodu, TInterpretFenObject)

  void BeforeDestruction() override;
  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement* e) override;
  bool CanUniGoInside(TElement*) override { return false; }
  // A failure beeps; the pass goes on.
  void Process(TElement* e) override;
  void Reset(TDevice* device) override;
  void Close() override;
  TFenraSymbols* Symbols() const { return symbols_; }

private:
  TFenraSymbols* symbols_ = nullptr;
};

class TInterpretFenLinii : public TInterpretFenObject {
  ULMAR_CLASS(TInterpretFenLinii, TInterpretFenObject)

  bool SimpleLines = false;
  bool LinePoints = false;

  void BeforeDestruction() override;
  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement*) override { return false; }
  bool CanUniGoInside(TElement* e) override;
  void Process(TElement* e) override;
  void Reset(TDevice* device) override;
  void Close() override;
  int32_t ThickWidth() const { return thick_; }
  TLinioveZnacky* LineSymbols() const { return lines_; }
  TFenraSymbols* Symbols() const { return symbols_; }

  static void DescribeProperties(PropertyBuilder<TInterpretFenLinii>& b);

private:
  void DrawLine(TFenraElement* line);
  // How far beyond its rectangle the line's symbols and pens reach, in model units.
  double Reach(TFenraElement* line);
  TLinioveZnacky* lines_ = nullptr;
  TFenraSymbols* symbols_ = nullptr;
  int32_t thick_ = 1;
  int32_t thin_ = 1;
};

class TInterpretFenPloch : public TInterpretFenObject {
  ULMAR_CLASS(TInterpretFenPloch, TInterpretFenObject)

  void BeforeDestruction() override;
  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  bool QGoInside(TElement*) override { return false; }
  bool CanUniGoInside(TElement* e) override;
  // As the area renderer draws one area, without a region test of its own (the walk's
  // question made it); a failure beeps.
  void Process(TElement* e) override;
  void Reset(TDevice* device) override;
  void Close() override;
  TPlosneZnacky* Library() const { return library_; }

private:
  TPlosneZnacky* library_ = nullptr;
};

class TInterpretFenTextu : public TInterpretFenObject {
  ULMAR_CLASS(TInterpretFenTextu, TInterpretFenObject)

  void BeforeDestruction() override;
  bool IsItsClass(TElement* e) override;
  bool QProcessBefore(TElement* e) override;
  void Process(TElement* e) override;
  void Reset(TDevice* device) override;
  void Close() override;
  // A redraw of its own on a white page; the device's page colour is given back after it.
  void On_tm_ReView(TUlmarMessage*& message, bool& handled) override;
  TBGIFont* Font() const { return font_; }

private:
  void FreeFont();
  TBGIFont* font_ = nullptr;
  TStrokeText text_;
};

}  // namespace ulmar
