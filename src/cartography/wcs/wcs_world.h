#pragma once
// The library of coordinate systems by identifier, and the world that the running system
// creates: a TWorld that also carries the library and the colour palette.
#include <cstdint>

#include "cartography/wcs/wcs.h"
#include "model/core/owner_entity.h"
#include "model/world/world.h"
#include "render/colors/color_palette.h"

namespace ulmar {

class TWCSLibrary : public TOwnerEntity {
  ULMAR_CLASS(TWCSLibrary, TOwnerEntity)

  // The first child with that identifier; for 1 without one, a new S-JTSK child; else none.
  TWCS* GetWCSID(uint8_t id);
};

class TWCSWorld : public TWorld {
  ULMAR_CLASS(TWCSWorld, TWorld)

  // A fresh system palette becomes the world's palette, before the world sets itself up.
  void AfterConstruction() override;
  // The system palette outlives the world: the world lets it go rather than free it.
  void BeforeDestruction() override;

  TColorPalette* GetColorPalette() const { return palette_.Get(); }
  // Holds the palette as a child; the one it replaces is let go (freed unless it is the
  // system palette, which others still use).
  void SetColorPalette(TColorPalette* palette);

  // Created on first use and held as a child.
  TWCSLibrary* GetWCSLibrary();
  // Lets the current library go (FreeElement) and holds the new one as a child; with none
  // the next GetWCSLibrary makes a fresh one.
  void SetWCSLibrary(TWCSLibrary* library);
  // The entry point of every other folder: the system with that identifier, or none.
  TWCS* GetIDWCS(uint8_t id);

  static void DescribeProperties(PropertyBuilder<TWCSWorld>& b);

private:
  void LetGoOfPalette(TColorPalette* palette);

  TWeakRef<TWCSLibrary> library_;
  TWeakRef<TColorPalette> palette_;
};

// The running world as the world of coordinate systems; none without one or when the
// world is a plain TWorld.
TWCSWorld* WCSWorld();

}  // namespace ulmar
