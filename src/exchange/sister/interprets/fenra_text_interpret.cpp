#include "exchange/sister/fenra_elements.h"
#include "exchange/sister/interprets/fenra_interprets.h"
#include "geometry/layers/geometry_elements.h"
#include "model/core/world_hooks.h"
#include "render/colors/color_code.h"
#include "render/geometry_interprets/drawing_helpers.h"
#include "render/strokes/bgi_font.h"
#include "render/strokes/stroke_code_pages.h"
#include "render/symbols/library_names.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TInterpretFenTextu, "fenra_interprets")

void TInterpretFenTextu::BeforeDestruction() {
  FreeFont();
  TInterpretFenObject::BeforeDestruction();
}

void TInterpretFenTextu::FreeFont() {
  if (font_) font_->Free();
  font_ = nullptr;
}

bool TInterpretFenTextu::IsItsClass(TElement* e) { return ElementAs<TFenraTextElement>(e); }

bool TInterpretFenTextu::QProcessBefore(TElement* e) {
  if (auto* c = ElementAs<TTextCollection>(e)) TakeSettings(c);
  return e && e->ClassType() == TFenraTextElement::StaticClass();
}

void TInterpretFenTextu::Reset(TDevice* device) {
  TInterpretFenObject::Reset(device);
  if (!font_) {
    font_ = New<TBGIFont>();
    font_->SetLibraryPath(SymbolLibraryDirectory());
    font_->SetTextInfo(&text_);
  }
  font_->SetDevice(GetDevice());
}

void TInterpretFenTextu::Close() {
  FreeFont();
  TInterpretFenObject::Close();
}

void TInterpretFenTextu::On_tm_ReView(TUlmarMessage*& message, bool& handled) {
  TDevice* d = GetDevice();
  if (!d) {
    TInterpretFenObject::On_tm_ReView(message, handled);
    return;
  }
  // The device is shared with the other renderers of the map: its page stays as it was.
  const THandle device = d->Handle();
  const TColor page = d->Page()->Color;
  d->Page()->SetColor(clWhite);
  d->Reset();
  try {
    TInterpretFenObject::On_tm_ReView(message, handled);
  } catch (...) {
    if (ElementByHandle(device) == d) d->Page()->SetColor(page);
    throw;
  }
  if (ElementByHandle(device) != d) return;
  d->Close();
  d->Page()->SetColor(page);
}

void TInterpretFenTextu::Process(TElement* e) {
  auto* text = ElementAs<TFenraTextElement>(e);
  if (!text) {
    TInterpretFenObject::Process(e);
    return;
  }
  TDevice* d = GetDevice();
  if (!d || !font_) return;
  if (font_->OpenError()) {
    PostProtocolText("Fenra Text interpret - FontError !");
    return;
  }
  try {
    text_ = TStrokeText{};
    text_.Druh = text->Druh;
    text_.Barva = text->Barva;
    text_.Znacka = text->Znacka;
    text_.Font = text->FenraFont;
    text_.Height = text->Height;
    text_.WidthCoef = text->WidthCoef;
    text_.Angle = text->Direction;
    text_.Slant = text->Slope;
    text_.Spacing = text->Distance;
    text_.Flags = text->TextAtrib;
    text_.Mode = text->TextMode;
    T2DCoordinate* start = text->GetStartPoint();
    text_.VychoziBod = {start->X, start->Y};
    // The fonts of the Windows texts are the code-page-852 ones; CP852's symbols and the
    // nearest characters of those it lacks keep the text from printing as other letters.
    // Every other text goes in its own code page to the font file of that code page
    // (FontFileExtension).
    std::string lacking;
    if (text->CodePage == cpWindows) {
      text_.CodePage = scpLatin2;
      text_.Veta = WinToStrokeLatin2(text->GetText(), lacking);
    } else {
      text_.CodePage = static_cast<uint8_t>(text->CodePage);
      text_.Veta = text->GetText();
    }
    font_->SetTextInfo(&text_);
    font_->CalculateOpsanyObdelnik();
    const TDoubleRect& r = text_.Rect;
    if (!NoRect && (r.MaxX < MinX || r.MinX > MaxX || r.MaxY < MinY || r.MinY > MaxY)) return;
    TPen pen = d->GetPen() ? *d->GetPen() : TPen{};
    pen.Color = UseColor ? Color : DejBarvicku(text->Barva);
    pen.Style = psSolid;
    d->SetPen(pen);
    font_->ZobrazText();
    for (char c : lacking) font_->ReportLackingCharacter(c, static_cast<uint8_t>(c));
  } catch (...) {
    // A text that cannot be drawn is left out without a sound.
  }
}

}  // namespace ulmar
