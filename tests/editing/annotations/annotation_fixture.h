#pragma once
// The fixture of the label tests: a small forest whose stand groups are square areas in a
// map layer, a device at 1:1000 whose stroke fonts are the system's own and whose text
// kinds are the sample styles (kind 1: 2.5 mm high), and the tools run on that layer.
#include <filesystem>
#include <string>
#include <vector>

#include "domain/forest/forest_collections.h"
#include "domain/forest/forest_units.h"
#include "editing/annotations/annotation_elements.h"
#include "editing/annotations/create_text_annotation.h"
#include "editor_harness.h"
#include "geometry/shapes/poly_elements.h"
#include "model/text/string_settings.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/files/paths.h"
#include "render/colors/color_palette.h"
#include "render/devices/canvas_device.h"
#include "render/symbols/library_names.h"

namespace ulmar::test {

inline std::string SampleLibraries() { return FromHostPath(ULMAR_SAMPLES); }

class AnnotationTest : public ScriptRunTest<EditorPackageTest> {
protected:
  void BeforeCounting() override { SystemColorPalette(); }
  void SetUp() override {
    ScriptRunTest<EditorPackageTest>::SetUp();
    if (!std::filesystem::exists(std::filesystem::path(ULMAR_FONT_DIR) / "Simp.LVF"))
      GTEST_SKIP() << "the stroke fonts were not made";
    saved_root_ = RootDirectory;
    RootDirectory = FromHostPath(ULMAR_FONT_DIR) + "\\";
    SetSymbolLibraryDirectorySource(SampleLibraries);
    canvas.SetLogPixels(96, 96);
    device = New<TCanvasDevice>();
    device->Projection()->VirtualScale = 1000;
    device->Projection()->ChangeProjection({500, 500}, 1000, device->Page());
    device->SetCanvas(&canvas);
    keeper.reset(New<TEntity>());
    keeper->AddElement(device);
    layer.reset(New<TAreaCollection>());
    forest.reset(New<TOwnerEntity>());
  }
  void TearDown() override {
    tools.clear();
    layer.reset();
    forest.reset();
    keeper.reset();
    SetSymbolLibraryDirectorySource(nullptr);
    if (!saved_root_.empty()) RootDirectory = saved_root_;
    ScriptRunTest<EditorPackageTest>::TearDown();
  }

  // A square area of side `size` at (x, y), its reference point in its middle.
  static TAreaElement* Square(double x, double y, double size) {
    auto* area = New<TAreaElement>();
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {size, 0.0}, {size, size}, {0.0, size}, {0.0, 0.0}})
      area->AddXY(x + dx, y + dy);
    area->RecalculateRect();
    area->SetAbsRefX(x + size / 2);
    area->SetAbsRefY(y + size / 2);
    return area;
  }
  Tgis_Porost* Stand(const std::string& name) {
    auto* stand = New<Tgis_Porost>();
    stand->SetName(name);
    forest->AddElement(stand);
    return stand;
  }
  // A stand group of the stand in the map layer, with the shape given.
  Tgis_PorostniSkupina* Group(Tgis_Porost* stand, const std::string& name, TGeometry* shape) {
    auto* group = New<Tgis_PorostniSkupina>();
    group->SetName(name);
    group->Set_Porost(stand);
    group->SetGeometry(shape);
    layer->AddElement(group);
    return group;
  }
  // Stand "1" with the groups "1a" and "1b", squares of 100 m side by side.
  void MakeStandOfTwoGroups() {
    stand = Stand("1");
    a = Group(stand, "1a", Square(0, 0, 100));
    b = Group(stand, "1b", Square(200, 0, 100));
  }
  static TMultiAreaElement* Multi(const std::vector<TAreaElement*>& parts) {
    auto* multi = New<TMultiAreaElement>();
    for (TAreaElement* part : parts) multi->AddElement(part);
    multi->RecalculateRect();
    return multi;
  }

  // A creation tool of the group labels (their names, kind 1) on the map layer.
  TCreateTextAnnotation* Creator(const std::string& property = "Skupina") {
    auto* tool = New<TCreateTextAnnotation>();
    tools.emplace_back(tool);
    tool->ElementClassName = "Tgis_PorostniSkupina";
    tool->PropertyName = property;
    tool->Style = 1;
    tool->SetDevice(device);
    tool->SetInput(layer.get());
    return tool;
  }
  // Runs the tool; its output, the layer of labels that the tool holds.
  static TGeometryAnnotationCollection* Run(TCreateTextAnnotation* tool) {
    tool->DoIt();
    return ElementAs<TGeometryAnnotationCollection>(tool->GetOutput());
  }
  static std::vector<TGeometryTextAnnotation*> Labels(TEntity* labels) {
    std::vector<TGeometryTextAnnotation*> found;
    for (int i = 0; i < labels->ElementsCount(); ++i)
      if (auto* l = ElementAs<TGeometryTextAnnotation>(labels->Get(i))) found.push_back(l);
    return found;
  }
  template <class T>
  static std::vector<T*> ChildrenOf(TEntity* e) {
    std::vector<T*> found;
    for (int i = 0; i < e->ElementsCount(); ++i)
      if (auto* c = ElementAs<T>(e->Get(i))) found.push_back(c);
    return found;
  }

  RecordingCanvas canvas{{1000, 1000}};
  TCanvasDevice* device = nullptr;
  ElementPtr<TEntity> keeper;
  ElementPtr<TAreaCollection> layer;
  ElementPtr<TOwnerEntity> forest;  // the stands
  Tgis_Porost* stand = nullptr;
  Tgis_PorostniSkupina* a = nullptr;
  Tgis_PorostniSkupina* b = nullptr;
  std::vector<ElementPtr<TCreateTextAnnotation>> tools;

private:
  std::string saved_root_;
};

}  // namespace ulmar::test
