/*
 * Finds coordinate systems by identifier and ties a library of them and a colour palette to the
 * world. Requests go from GetIDWCS through the library, which is made when first needed, to
 * GetWCSID. The palette is both a child and a weak reference, and the two are changed together.
 */
#include "cartography/wcs/wcs_world.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TWCSLibrary, "e_wcs")
ULMAR_DEFINE_CLASS(TWCSWorld, "e_wcs")

TWCS* TWCSLibrary::GetWCSID(uint8_t id) {
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* wcs = dynamic_cast<TWCS*>(Get(i));
    if (wcs && wcs->GetID() == id) return wcs;
  }
  // The new child answers 1 itself, so the next call finds it in the loop and no second one is
  // made.
  if (id != 1) return nullptr;
  TJTSK* jtsk = New<TJTSK>();
  AddElement(jtsk);
  return jtsk;
}

void TWCSWorld::DescribeProperties(PropertyBuilder<TWCSWorld>& b) {
  b.Element<TColorPalette>("ColorPalette", &TWCSWorld::GetColorPalette,
                           &TWCSWorld::SetColorPalette);
}

void TWCSWorld::AfterConstruction() {
  InitSystemColorPalette();
  SetColorPalette(SystemColorPalette());
  inherited::AfterConstruction();
}

void TWCSWorld::BeforeDestruction() {
  if (TColorPalette* palette = palette_.Get(); IsSystemColorPalette(palette)) {
    palette_ = nullptr;
    RemoveElement(palette);
  }
  inherited::BeforeDestruction();
}

void TWCSWorld::SetColorPalette(TColorPalette* palette) {
  TColorPalette* old = palette_.Get();
  if (old == palette) return;
  // Cleared first, so that nobody can fetch the old palette through this world while it is being
  // let go.
  palette_ = nullptr;
  if (old) LetGoOfPalette(old);
  if (palette && IndexOf(palette) < 0) AddElement(palette);
  palette_ = palette;
}

void TWCSWorld::LetGoOfPalette(TColorPalette* palette) {
  if (IsSystemColorPalette(palette))
    RemoveElement(palette);
  else
    FreeElement(palette);
}

TWCSLibrary* TWCSWorld::GetWCSLibrary() { return HeldChild<TWCSLibrary>(library_); }

void TWCSWorld::SetWCSLibrary(TWCSLibrary* library) { ReplaceHeld(library_, library); }

TWCS* TWCSWorld::GetIDWCS(uint8_t id) { return GetWCSLibrary()->GetWCSID(id); }

TWCSWorld* WCSWorld() { return dynamic_cast<TWCSWorld*>(World); }

}  // namespace ulmar
