/*
 * Enters the editing classes into the class registry in one fixed sequence, with tools going
 * through RegisterToolClass and the port, tablet and annotation element classes through their
 * class objects.
 */
#include "editing/editing_classes.h"

#include "editing/annotations/annotation_elements.h"
#include "editing/annotations/annotation_interpret.h"
#include "editing/annotations/create_text_annotation.h"
#include "editing/annotations/stand_label_visibility.h"
#include "editing/dialogs/line_dialog.h"
#include "editing/editors/level_line_editor.h"
#include "editing/editors/poly_editor.h"
#include "editing/picking/element_killers.h"
#include "editing/picking/pick_up.h"
#include "editing/rasters/raster_dialog.h"
#include "editing/rasters/raster_loading.h"
#include "editing/rasters/raster_manipulator.h"
#include "editing/selectors/graphic_selectors.h"
#include "editing/selectors/unit_selectors.h"
#include "editing/serial/serial_port.h"
#include "editing/snap/snap_tools.h"
#include "editing/tablet/tablet.h"
#include "editing/tablet/tablet_manager.h"
#include "model/core/class_registry.h"

namespace ulmar {

// A new editing class needs its own line here, or a line in a function called from here, to be
// registered with the rest. Its place matters too, since the sequence is part of what this
// function promises.
void RegisterEditingClasses() {
  RegisterUlmarClass(TSerialPort::StaticClass());
  RegisterUlmarClass(TTablet::StaticClass());
  RegisterToolClass<TSnapTool>();
  RegisterToolClass<TPointLineSnapTool>();
  RegisterToolClass<TLineDialog>();
  RegisterToolClass<TGraphicEditor>();
  RegisterToolClass<TPolyElementEditor>();
  RegisterToolClass<TPolyLineEditor>();
  RegisterToolClass<TShapeEditor>();
  RegisterToolClass<TPolyLineEditorNoFrame>();
  RegisterToolClass<TPickUpGeometry>();
  RegisterToolClass<TPickUpPointElement>();
  RegisterToolClass<TPickUpPolyLineElement>();
  RegisterToolClass<TPickUpAreaElement>();
  RegisterToolClass<TPickUpGeometryElement>();
  RegisterToolClass<TAllElementKiller>();
  RegisterToolClass<TSelectElementKiller>();
  // The annotation layer and its elements are data that tools work on, not tools, hence the other
  // call.
  RegisterUlmarClass(TGeometryAnnotationCollection::StaticClass());
  RegisterUlmarClass(TGeometryAnnotation::StaticClass());
  RegisterUlmarClass(TGeometryTextAnnotation::StaticClass());
  RegisterUlmarClass(TAnnotationAbscissa::StaticClass());
  RegisterUlmarClass(TAnnotationLostAnchor::StaticClass());
  // The base comes before TCreateTextAnnotation, which derives from it.
  RegisterToolClass<TBGIFTool>();
  RegisterToolClass<TCreateTextAnnotation>();
  RegisterToolClass<TSetPorostTextVisibility>();
  RegisterToolClass<TTextAnnotationInterpret>();
  RegisterToolClass<TGraphicSelectorNoFrame>();
  RegisterToolClass<TPolyLineSelectorNoFrame>();
  RegisterToolClass<TQTreeSelector>();
  RegisterToolClass<TDoubleQTreeSelector>();
  RegisterToolClass<TPolyLineSelector>();
  RegisterToolClass<TAreaSelector>();
  RegisterToolClass<TPointSelector>();
  // The unit selectors keep their own list; calling it at this point puts them after the graphic
  // selectors and before the raster tools.
  RegisterUnitSelectorClasses();
  RegisterToolClass<TRasterDialog>();
  RegisterToolClass<TRasterManipulator>();
  RegisterToolClass<TLoadRasters>();
  RegisterToolClass<TTabletManager>();
}

}  // namespace ulmar
