/*
 * Turns a layer script into one model: DoIt takes the layers in turn, ReadLayer picks a reader by
 * the layer's kind and by what the path is on disk, and AddToModel hangs the result into the tree.
 * Block and shapefile results pass through Delivered, which tells the listener and sets the
 * layer's properties. A read that yields nothing gives null, which AddToModel skips, so such a
 * path does not end the run. The window and the flags are read during DoIt and must be set before
 * it.
 */
#include "exchange/models/model_by_script.h"

#include "cartography/rasters/raster.h"
#include "exchange/layers/layer_kinds.h"
#include "exchange/shapefile/shapefile_import.h"
#include "exchange/sister/block_files.h"
#include "exchange/sister/block_reader.h"
#include "exchange/table/dataset_element.h"
#include "model/classes/class_definition.h"
#include "model/core/class_registry.h"
#include "model/core/model_loading.h"
#include "model/core/property_text.h"
#include "model/core/world_hooks.h"
#include "model/files/file_elements.h"
#include "model/text/number_text.h"
#include "model/tools/data_element.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/text/file_name_text.h"
#include "platform/text/text_case.h"
#include "render/scripts/interpret_layer.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TModelByScriptCreator, "modelbyscript")

void AddToModel(TEntity* owner, TElement* element) {
  if (!owner || !element) return;
  if (auto* rect = dynamic_cast<TRectEntity*>(owner); rect && dynamic_cast<TRectEntity*>(element))
    rect->AddAndUpdateRect(element);
  else
    owner->AddElement(element);
}

// The listener runs before the layer's properties are set, so it sees the objects as they were
// read. The properties go to the result as a whole, not to its children one by one.
void TModelByScriptCreator::Delivered(TElement* result, const TLayerProps& props) {
  if (!result) return;
  if (OnNewObject)
    if (auto* entity = dynamic_cast<TEntity*>(result))
      for (int i = 0; i < entity->ElementsCount(); ++i) OnNewObject(entity->Get(i));
  if (!props.empty()) SetPropertyPairs(result, props, false);
}

TElement* TModelByScriptCreator::ReadFenraLayer(const std::string& kind, const std::string& path,
                                                const TLayerProps& props) {
  const TDoubleRect window{min_x_, min_y_, max_x_, max_y_};
  // A block outside the window is skipped before a reader is made for it. Without CutLayer a block
  // that passes this test is read whole.
  if (WindowSet && !BlokInRect(path, window)) return nullptr;
  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->SetNoProgress(GetNoProgress());
  reader->Open(path);
  reader->SetFiltr(CreateFiltrDruhu(kind, props));
  reader->SetProps(props);
  if (WindowSet && CutLayer) reader->SetRectLimit(window);
  // Stays null for a kind that has no reader below; Delivered then does nothing and the caller
  // gets null.
  TElement* result = nullptr;
  if (kind == "LIN")
    result = reader->ReadLines();
  else if (kind == "PNT")
    result = reader->ReadPoints();
  else if (kind == "ARE")
    result = reader->ReadAreas();
  else if (kind == "TXT")
    result = reader->ReadTexts();
  else if (kind == "LINSYM")
    result = reader->ReadLineSymbols();
  Delivered(result, props);
  return result;
}

TElement* TModelByScriptCreator::ReadShapeFileLayer(const std::string& kind,
                                                    const std::string& path,
                                                    const TLayerProps& props) {
  ElementPtr<TShapeFileImport> import(New<TShapeFileImport>());
  import->SetNoProgress(GetNoProgress());
  import->SetFileName(path);
  // A kind other than ARE and LIN leaves this null as well, so its path is counted in FailedLayers
  // like a failed import: three such paths add 3.
  TElement* result = nullptr;
  if (kind == "ARE") {
    result = import->ReadAreas();
  } else if (kind == "LIN") {
    result = import->ReadLines();
  } else {
    PostProtocolText("Vrstva " + kind + " ze shapefilu se nečte (jen ARE a LIN): " + path);
  }
  // The import said why it read nothing (no shapefile, or one of points).
  if (!result) ++FailedLayers;
  Delivered(result, props);
  return result;
}

TElement* TModelByScriptCreator::ReadElement(const std::string& class_name,
                                             const TLayerProps& props) {
  // Must stand before the element is made: the limit holds while this object lives, and Reached is
  // asked of it afterwards.
  TDirectoryReadLimit limit(MaxDirectoryEntries);
  TDataElementResult made = TDataElementResult::Made;
  TElement* element = CreateDataElement(class_name, props, &made);
  // Layer scripts come with views and projects from outside: they make data, never tools.
  if (made == TDataElementResult::Tool)
    PostProtocolText("Vrstva ELEMENT nevytváří nástroje: " + class_name);
  if (limit.Reached())
    PostProtocolText("Vrstva ELEMENT načetla jen prvních " + IntToStr(MaxDirectoryEntries) +
                     " položek adresářů: " + class_name);
  return element;
}

TElement* TModelByScriptCreator::ReadLayer(const std::string& kind, const std::string& path,
                                           const TLayerProps& props) {
  if (kind == "RAS") {
    if (!UseRasters) return nullptr;
    auto* raster = New<TRaster>();
    raster->SetFileName(path);
    raster->SetActive(true);
    // Activation reports failure through GetActive, not through a return value. The raster has no
    // owner yet, so the failing branch frees it by hand after taking its error text.
    if (!raster->GetActive()) {
      PostProtocolText("Rastr nelze otevřít: " + DisplayPath(path) + " (" + raster->GetErrorText() +
                       ")");
      raster->Free();
      return nullptr;
    }
    // Of the layer's properties a raster takes the colour alone; when "@COLOR" is repeated, the
    // last one wins.
    for (const auto& [name, value] : props)
      if (name == "@COLOR") raster->Color = StrToLongInt(value);
    return raster;
  }
  if (kind == "TAB") {
    auto* table = New<TDBTableElement>();
    table->SetFileName(path);
    return table;
  }
  if (kind == "FILE") {
    auto* file = New<TFileElement>();
    file->SetFileName(path);
    return file;
  }
  if (kind == "ELEMENT") return ReadElement(path, props);
  // Upper case lets "roads.shp" and "ROADS.SHP" match alike. A block is a directory and a
  // shapefile a file, so a directory named "x.shp" gives null.
  const std::string ext = UpperCase(ExtractFileExt(path));
  if (DirectoryExists(path)) return ext == ".BLK" ? ReadFenraLayer(kind, path, props) : nullptr;
  if (FileExists(path) && ext == ".SHP") return ReadShapeFileLayer(kind, path, props);
  return nullptr;
}

void TModelByScriptCreator::DoIt() {
  TTool::DoIt();
  auto* script = dynamic_cast<TModelScript*>(GetInput());
  if (!script) return;
  auto* model = dynamic_cast<TRectEntity*>(GetOutput());
  // Owns a newly made model until the release at the end, so an exception while reading frees it.
  // It stays empty when the output already was a rectangle entity.
  ElementPtr<TRectEntity> made;
  if (!model) {
    made.reset(New<TRectEntity>());
    model = made.get();
  }
  for (int i = 0; i < script->ElementsCount(); ++i) {
    auto* layer = dynamic_cast<TLayerScript*>(script->Get(i));
    if (!layer) continue;
    const std::string kind = layer->Name;
    const TLayerProps props = layer->PropertyPairs();
    // The path of this kind is a class name, not a file, so it is not expanded by Paths and its
    // element gets no group.
    if (kind == "ELEMENT") {
      AddToModel(model, ReadElement(layer->Path, props));
      continue;
    }
    ElementPtr<TInterpretLayer> group;
    for (const std::string& path : layer->Paths()) {
      // Made at the first path: a layer without paths leaves no group, while one whose paths all
      // read as nothing still adds an empty group.
      if (!Compatibility30 && !group) group.reset(New<TInterpretLayer>());
      TElement* result = ReadLayer(kind, path, props);
      AddToModel(Compatibility30 ? static_cast<TEntity*>(model) : group.get(), result);
    }
    if (group) {
      // The "+" of a subdirectory search is no part of the name.
      group->SetName(
          ExtractFileName(GoesIntoDirs(layer->Path) ? layer->Path.substr(1) : layer->Path));
      // Keeps the "+" that the name loses.
      group->Path = layer->Path;
      group->LayerType = kind;
      AddToModel(model, group.release());
    }
  }
  made.release();
  SetOutput(model);
}

void TModelByScriptCreator::SetBound(double& bound, double v) {
  bound = v;
  // The stream leaves a false WindowSet out: a loaded bound must not turn it on.
  if (!ModelLoading()) WindowSet = true;
}

void TModelByScriptCreator::DescribeProperties(PropertyBuilder<TModelByScriptCreator>& b) {
  using C = TModelByScriptCreator;
  b.Float("MinX", &C::GetMinX, &C::SetMinX);
  b.Float("MinY", &C::GetMinY, &C::SetMinY);
  b.Float("MaxX", &C::GetMaxX, &C::SetMaxX);
  b.Float("MaxY", &C::GetMaxY, &C::SetMaxY);
  // These setters work from the current bounds, so order matters. With MinX 50, Width 100 gives
  // MaxX 150; setting Width 100 first, at MinX 0, gives MaxX 100, and a later MinX 50 leaves it
  // there.
  b.Float("DeltaX", nullptr, &C::SetDeltaX).Command();
  b.Float("DeltaY", nullptr, &C::SetDeltaY).Command();
  b.Float("Width", nullptr, &C::SetWidth).Command();
  b.Float("Height", nullptr, &C::SetHeight).Command();
  b.Float("CenterX", &C::GetCenterX, nullptr).StoredNever();
  b.Float("CenterY", &C::GetCenterY, nullptr).StoredNever();
  b.Boolean("WindowSet", &C::WindowSet, &C::WindowSet);
  b.Boolean("CutLayer", &C::CutLayer, &C::CutLayer);
  b.Boolean("Compatibility30", &C::Compatibility30, &C::Compatibility30);
}

}  // namespace ulmar
