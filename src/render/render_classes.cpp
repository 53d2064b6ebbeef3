#include "render/render_classes.h"

#include "model/core/class_registry.h"
#include "model/tools/tool.h"
#include "render/area_interprets/area_symbol_interpret.h"
#include "render/colors/color_palette.h"
#include "render/colors/palette_color_tool.h"
#include "render/general_interprets/general_interprets.h"
#include "render/geometry_interprets/geometry_interprets.h"
#include "render/geometry_interprets/node_interprets.h"
#include "render/grid_interprets/grid_interprets.h"
#include "render/hatches/hatch_symbols.h"
#include "render/label_points/point_placement.h"
#include "render/line_symbols/line_symbols.h"
#include "render/memory/memory_element.h"
#include "render/page/projection.h"
#include "render/text/text_blocks.h"
#include "render/text/text_documents.h"
#include "render/thematic/thematic_maps.h"
#include "render/universal/universal_interpret.h"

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
  // Text blocks and text documents.
  RegisterUlmarClass(TTextBlock::StaticClass());
  // The styles are children of the texts they format, stored with them: loading makes them
  // by name.
  RegisterUlmarClass(TTextStyle::StaticClass());
  RegisterUlmarClass(TParagraphStyle::StaticClass());
  RegisterUlmarClass(TPlainTextBlock::StaticClass());
  RegisterUlmarClass(TFormatedText::StaticClass());
  RegisterUlmarClass(TVariableText::StaticClass());
  RegisterUlmarClass(TParagraph::StaticClass());
  RegisterUlmarClass(TFormatedTextBlock::StaticClass());
  // Area symbols.
  RegisterUlmarClass(TSrafa::StaticClass());
  RegisterUlmarClass(TPlosnaZnacka::StaticClass());
  RegisterUlmarClass(TPlosneZnacky::StaticClass());
  // Line symbols.
  RegisterUlmarClass(TLinZnacka::StaticClass());
  RegisterUlmarClass(TPetrklicZn::StaticClass());
  RegisterUlmarClass(TRetezovaZnacka::StaticClass());
  RegisterUlmarClass(TLiniovaZnacka::StaticClass());
  RegisterUlmarClass(TLinioveZnacky::StaticClass());
  // Label points of areas: the topology's point placers place them on the raster.
  InstallAreaPointPlacement();
  // Renderers, interpret scripts and layers.
  RegisterToolClass<TInterpret>();
  RegisterToolClass<TDeviceTool>();
  RegisterUlmarClass(TISInstance::StaticClass());
  // Not named by a script, but a stored script's pass lists are loaded by class name.
  RegisterUlmarClass(TISInstances::StaticClass());
  RegisterUlmarClass(TISClass::StaticClass());
  RegisterUlmarClass(TInterpretScript::StaticClass());
  RegisterUlmarClass(TInterpretLayer::StaticClass());
  RegisterUlmarClass(TInterpretContainer::StaticClass());
  RegisterToolClass<TUniversalInterpret>();
  RegisterUlmarClass(TTimeElement::StaticClass());
  // Geometry renderers.
  RegisterToolClass<TPolyLineElementInterpret>();
  RegisterToolClass<TAreaElementInterpret>();
  RegisterToolClass<TAreaAsLineInterpret>();
  RegisterToolClass<TNodeInterpret>();
  RegisterToolClass<TNodeInterpretEx>();
  RegisterToolClass<TSelectedGeometryInterpret>();
  // Areas by colour and symbol.
  RegisterToolClass<TGeometryAreaElementInterpret>();
  // Grids of crosses and lines.
  RegisterUlmarClass(TCross::StaticClass());
  RegisterUlmarClass(TLines::StaticClass());
  RegisterToolClass<TInterpretKrizku>();
  RegisterToolClass<TLinesInterpret>();
  // Renderers configured by scripts.
  RegisterToolClass<TGeneralInterpret>();
  RegisterToolClass<TGeneralTextInterpret>();
  RegisterToolClass<TGeneralFormatedTextBlockInterpret>();
  // Thematic maps.
  RegisterUlmarClass(TThematicMapEntity::StaticClass());
  RegisterUlmarClass(TThematicMaps::StaticClass());
  RegisterUlmarClass(TThematicMap::StaticClass());
  RegisterUlmarClass(TThematicLayer::StaticClass());
  RegisterUlmarClass(TThematicConnection::StaticClass());
}

}  // namespace ulmar
