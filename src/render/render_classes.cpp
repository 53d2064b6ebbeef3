#include "render/render_classes.h"

#include "model/core/class_registry.h"
#include "render/colors/color_palette.h"
#include "render/colors/palette_color_tool.h"
#include "render/memory/memory_element.h"
#include "render/page/projection.h"

namespace ulmar {

void RegisterRenderClasses() {
  // The page and its projection.
  RegisterUlmarClass(T_Page::StaticClass());
  RegisterUlmarClass(TProjection::StaticClass());
  RegisterUlmarClass(TPageProjection::StaticClass());
  // Memory status.
  RegisterUlmarClass(TMemoryElement::StaticClass());
  // Colour codes and palettes.
  RegisterUlmarClass(TColorPalette::StaticClass());
  RegisterToolClass<TPaletteColorToRGB>();
}

}  // namespace ulmar
