/*
 * One function hands the geometry classes to the class registry, group by group, from coordinates
 * and shapes up to the tools that work on whole layers. Element classes are passed as the class
 * object that StaticClass returns, tools as a template argument. The function keeps no state of
 * its own and makes no elements itself. The bases from the model folder that the geometry classes
 * build on, such as TOwnerEntity and TRecursor, are not among the classes listed.
 */
#include "geometry/geometry_classes.h"

#include "geometry/borders/layer_borders.h"
#include "geometry/checks/geometry_checks.h"
#include "geometry/connections/line_connections.h"
#include "geometry/copying/line_copying.h"
#include "geometry/duplicates/duplicate_geometry.h"
#include "geometry/elements/drawables.h"
#include "geometry/extraction/line_extractor.h"
#include "geometry/filters/spatial_filters.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/index/space_rect.h"
#include "geometry/joining/areas_from_lines_tool.h"
#include "geometry/joining/join_lines.h"
#include "geometry/joining/line_qtrees.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/merging/line_merging.h"
#include "geometry/rebuild/area_rebuild.h"
#include "geometry/relations/spatial_analysis.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/topology/areas_from_lines.h"
#include "geometry/topology/faces.h"
#include "geometry/topology/nodes.h"
#include "geometry/two_operands/geometry_tools.h"
#include "geometry/walkers/finders.h"
#include "geometry/walkers/line_loaders.h"
#include "model/core/class_registry.h"

namespace ulmar {

// For this function to register a further class, the class needs a line here and its header among
// the includes above; a forward declaration is not enough to call StaticClass.
void RegisterGeometryClasses() {
  // Coordinates and rectangles; TCoordinate itself is abstract in use and not registered.
  RegisterUlmarClass(T2DCoordinate::StaticClass());
  RegisterUlmarClass(T3DCoordinate::StaticClass());
  // Every TRectEntity can own one of these; it is created empty when first asked for.
  RegisterUlmarClass(TRectangle::StaticClass());
  // The base of TGeometry and so of the shapes that follow; it stands ahead of them.
  RegisterUlmarClass(TRectEntity::StaticClass());
  // The shapes.
  RegisterUlmarClass(TGeometry::StaticClass());
  // Points and texts are the shapes that the area filter judges by their reference point whatever
  // its StrictlyInside says.
  RegisterUlmarClass(TPointElement::StaticClass());
  RegisterUlmarClass(TTextElement::StaticClass());
  // The line extractor handles its collected lines through this class when it copies them, reading
  // and adding their points one by one.
  RegisterUlmarClass(TPolyElement::StaticClass());
  // The line extractor collects elements of this class and does not walk into them.
  RegisterUlmarClass(TPolyLineElement::StaticClass());
  RegisterUlmarClass(TMultiPolyLineElement::StaticClass());
  RegisterUlmarClass(TAreaElement::StaticClass());
  // A multi-area is also a TAreaElement, so code that treats the two differently has to test for
  // this class as well. The area filter does so to try the parts, and the line extractor to leave
  // out the question for holes.
  RegisterUlmarClass(TMultiAreaElement::StaticClass());
  RegisterUlmarClass(TPolyLineAreaElement::StaticClass());
  RegisterUlmarClass(THolesEntity::StaticClass());
  RegisterUlmarClass(TPointString::StaticClass());
  RegisterUlmarClass(TTextString::StaticClass());
  RegisterUlmarClass(TPolyLineString::StaticClass());
  RegisterUlmarClass(TAreaString::StaticClass());
  // Geometry elements, their layers and tools.
  RegisterUlmarClass(TGeometryElement::StaticClass());
  RegisterUlmarClass(TPropertyGeometryElement::StaticClass());
  RegisterUlmarClass(TGeometryElementCollection::StaticClass());
  RegisterUlmarClass(TPointCollection::StaticClass());
  RegisterUlmarClass(TPolyLineCollection::StaticClass());
  RegisterUlmarClass(TAreaCollection::StaticClass());
  RegisterUlmarClass(TTextCollection::StaticClass());
  // The first of the tools, registered by type instead of by class object.
  RegisterToolClass<TFreeNoGeometryElements>();
  RegisterToolClass<TRemoveNoGeometryElements>();
  // Text boxes, drawable rectangles and selection marks.
  RegisterUlmarClass(TText::StaticClass());
  RegisterUlmarClass(TDrawRectangle::StaticClass());
  RegisterUlmarClass(TSelectedElement::StaticClass());
  // Quad trees and their tools.
  RegisterUlmarClass(TQTree::StaticClass());
  // The area filter builds one of these over its areas in each run and keeps it as a child. The
  // pool that holds the notes of the trees is a plain C++ class and has no entry here.
  RegisterUlmarClass(TRectEntityQTree::StaticClass());
  RegisterUlmarClass(TSpaceLineBegEndCell::StaticClass());
  RegisterToolClass<TAddEntityToQTree>();
  RegisterToolClass<TFindRectEntityInQTreeByXY>();
  // Line and area walkers; the others are made directly by the code that runs them.
  RegisterToolClass<TOznacLinie>();
  RegisterToolClass<THledacPloch>();
  RegisterToolClass<THledacLinii>();
  RegisterToolClass<TReadLinesIntoQTree>();
  // Topology: nodes, their walkers and the areas from clean lines.
  RegisterUlmarClass(TNode::StaticClass());
  RegisterUlmarClass(TNodeBranch::StaticClass());
  RegisterToolClass<TProchazecListuQTree>();
  RegisterToolClass<TPutLinesIntoNodes>();
  RegisterToolClass<TPutNodesIntoQTree>();
  RegisterToolClass<TNodesConector>();
  RegisterToolClass<TDeleteDirectRelationsToLinesInQTree>();
  RegisterToolClass<TCreateAreaForBranch>();
  RegisterToolClass<TCreateAreasForQTree>();
  RegisterToolClass<TAreasFromClearLines>();
  RegisterToolClass<TSubAreaMakerInQTree>();
  // Line joining: segments and the trees of lines and segments.
  RegisterUlmarClass(TTopLinAbscissa::StaticClass());
  RegisterUlmarClass(TQTreeTopLin::StaticClass());
  RegisterUlmarClass(TQTreeTopLinAbsc::StaticClass());
  RegisterToolClass<TCreateQTreeTopLin>();
  RegisterToolClass<TCreateQTreeTopLinAbsc>();
  // Line joining and the areas from raw lines.
  RegisterToolClass<TJoinLines>();
  RegisterToolClass<TCreateAreasFromLinesTool>();
  RegisterToolClass<TClearLines>();
  // Relations, filters, line connections, checks, line extraction and copying.
  RegisterToolClass<TSpatialAnalysisTool>();
  // Unless StrictlyInside is set, this filter leaves areas and lines to a TSpatialAnalysisTool,
  // the class registered just above, which it makes for itself during the run.
  RegisterToolClass<TSelectGeometryElementsByAreas>();
  // Its PositionalName is static and can be asked without an object, while NumberToPropertyName
  // needs one, because the answer for place 1 depends on whether RectElement is set.
  RegisterToolClass<TSelectGeometryElementsByRect>();
  RegisterToolClass<TFindBreakLineConnections>();
  RegisterToolClass<TFindLinesInNodesForEntity>();
  RegisterToolClass<TGeometryCheckTool>();
  RegisterToolClass<TClearNoValidLines>();
  RegisterToolClass<TFindAreaPseudoBorders>();
  // This one reaches TTool through TRecursor, whereas the two filters above derive from TTool
  // directly; the same call registers both kinds.
  RegisterToolClass<TLineExtractor>();
  RegisterToolClass<TCopyLinesFromTo>();
  RegisterToolClass<THardCopyLinesFromTo>();
  RegisterToolClass<TTransferLineAttributes>();
  // Layer tools: merging through two-line nodes, duplicates, borders by layer, rebuilt area
  // layers and the tools of two operands.
  RegisterToolClass<TJoinSimpleLines>();
  RegisterToolClass<TJoinFenraLines>();
  RegisterToolClass<TFreeDuplicateGeometryLines>();
  RegisterToolClass<TFreeDuplicateGeometryAreas>();
  RegisterToolClass<TFreeDuplicateGeometryPoints>();
  RegisterToolClass<TSelectAreasBorders>();
  RegisterToolClass<TLineFindAreaForLayer>();
  RegisterToolClass<TFindLinesForLayerName>();
  RegisterToolClass<TAreaLayerReconstruction>();
  RegisterToolClass<TIntegrateAreaLayers>();
  RegisterToolClass<TCreateAreasFromLinesAndPoints>();
  RegisterToolClass<TGeometryTool>();
  RegisterToolClass<TGeometryUnion>();
  RegisterToolClass<TGeometryDifference>();
  RegisterToolClass<TGeometryIntersection>();
}

}  // namespace ulmar
