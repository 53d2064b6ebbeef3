#include "render/render_classes.h"

#include "model/core/class_registry.h"
#include "render/colors/color_palette.h"

namespace ulmar {

void RegisterRenderClasses() {
  // Colour codes and palettes.
  RegisterUlmarClass(TColorPalette::StaticClass());
}

}  // namespace ulmar
