// The sample forest labelled: its map built by `ulmar run samples/les.kel` (with its forest
// model, tests/data/annotations/les_porosty.kel), a label for each
// stand group and a stand label linked to each, one stand label left visible per stand in
// several areas, a moved label with its leader line, a re-run that changes nothing, and the
// map with its labels drawn by `ulmar render` (a picture checked by eye once).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "annotation_fixture.h"
#include "editing/annotations/stand_label_visibility.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "geometry/topology/label_points.h"
#include "platform/canvas/picture_io.h"
#include "render/scripts/interpret_script.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

class SampleForestLabels : public AnnotationTest {
protected:
  int Program(const std::string& args) {
    const std::string command = "cd '" + dir.Path().string() + "' && ULMAR_LIBRARIES='" +
                                ULMAR_SAMPLES + "' '" + ULMAR_PROGRAM + "' " + args +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Every label: its text, visibility, rectangle and children.
  static std::string Dump(TEntity* labels) {
    std::string dump;
    for (TGeometryTextAnnotation* l : Labels(labels)) {
      dump += l->GetText() + (l->Visible ? " v " : " h ") + std::to_string(l->GetMinX()) + " " +
              std::to_string(l->GetMinY()) + " " + std::to_string(l->GetMaxX()) + " " +
              std::to_string(l->GetMaxY());
      for (int i = 0; i < l->ElementsCount(); ++i) dump += " " + l->Get(i)->ClassName();
      dump += "\n";
    }
    return dump;
  }
  static bool Inside(TGeometry* area, TRectEntity* label) {
    auto* a = static_cast<TAreaElement*>(area);
    return a->XYIsInside(label->GetMinX(), label->GetMinY()) &&
           a->XYIsInside(label->GetMaxX(), label->GetMaxY()) &&
           a->XYIsInside(label->GetMinX(), label->GetMaxY()) &&
           a->XYIsInside(label->GetMaxX(), label->GetMinY());
  }

  ScratchDir dir;
};

TEST_F(SampleForestLabels, EveryStandGroupLabelledAndDrawn) {
  ASSERT_EQ(Program(std::string("run '") + ULMAR_TEST_DATA +
                    "/annotations/les_porosty.kel' --root '" + ULMAR_SAMPLES + "'"),
            0);
  ElementPtr<TElement> loaded(LoadModelFile(FromHostPath(dir.File("les_porosty"))));
  auto* map = ElementAs<TEntity>(loaded.get());
  ASSERT_NE(map, nullptr);
  auto* groups_layer = ElementAs<TEntity>(map->FindElementName("Skupiny"));
  ASSERT_NE(groups_layer, nullptr);
  ASSERT_EQ(groups_layer->ElementsCount(), 5);
  // The areas' reference points at their label points, where their labels go.
  for (int i = 0; i < groups_layer->ElementsCount(); ++i)
    ASSERT_EQ(PlaceAreaLabel(static_cast<TAreaElement*>(
                  static_cast<TGeometryElement*>(groups_layer->Get(i))->GetGeometry())),
              TLabelPlacement::Inside);
  // Measured as the map is drawn below, at 1:2000.
  device->Projection()->VirtualScale = 2000;

  TCreateTextAnnotation* groups = Creator();
  groups->SetInput(groups_layer);
  TGeometryAnnotationCollection* group_labels = Run(groups);
  std::vector<TGeometryTextAnnotation*> made = Labels(group_labels);
  ASSERT_EQ(made.size(), 5u);
  for (TGeometryTextAnnotation* l : made) {
    SCOPED_TRACE(l->GetText());
    auto* group = ElementAs<Tgis_PorostniSkupina>(
        groups_layer->Get(static_cast<int>(std::find(made.begin(), made.end(), l) - made.begin())));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(l->GetText(), group->GetSkupina());
    EXPECT_TRUE(Inside(group->GetGeometry(), l)) << "the label inside its area";
  }
  TCreateTextAnnotation* stands = Creator("Porost");
  stands->SetInput(groups_layer);
  stands->SetLinkToCollection(group_labels);
  stands->LinkDistance = 1;
  TGeometryAnnotationCollection* stand_labels = Run(stands);
  ASSERT_EQ(Labels(stand_labels).size(), 5u);
  ElementPtr<TSetPorostTextVisibility> visibility(New<TSetPorostTextVisibility>());
  visibility->SetGACollection(stand_labels);
  visibility->DoIt();
  ASSERT_EQ(visibility->GetSolved()->ElementsCount(), 2) << "stands 1 and 2: both in areas";
  std::map<std::string, int> visible;
  for (TGeometryTextAnnotation* l : Labels(stand_labels)) visible[l->GetText()] += l->Visible;
  EXPECT_EQ(visible, (std::map<std::string, int>{{"1", 1}, {"2", 1}}));

  // The label of the small group inside the hole of another, moved out to the south.
  TGeometryTextAnnotation* moved = made[1];
  ASSERT_EQ(moved->GetText(), "1b");
  moved->Move(0, -75);
  Run(groups);
  Run(stands);
  ASSERT_EQ(ChildrenOf<TAnnotationAbscissa>(moved).size(), 1u);
  const std::string before = Dump(group_labels) + Dump(stand_labels);
  Run(groups);
  Run(stands);
  EXPECT_EQ(Dump(group_labels) + Dump(stand_labels), before) << "a re-run changes nothing";

  // The map with its labels, as a model that `ulmar render` draws.
  map->AddElement(group_labels);
  map->AddElement(stand_labels);
  auto* script = New<TInterpretScript>();
  for (auto [cls, interpret] : {std::pair{"Tgis_PorostniSkupina", "Tgis_PorostniSkupinaInterpret"},
                                {"TFenraLineElement", "TInterpretFenLinii"},
                                {"TGeometryTextAnnotation", "TTextAnnotationInterpret"}}) {
    script->NewClassName(cls);
    script->SetActualInterpretName(interpret);
  }
  map->AddElement(script);
  SaveModelStream(map, FromHostPath(dir.File("popisky")));
  for (const auto& font : std::filesystem::directory_iterator(ULMAR_FONT_DIR))
    std::filesystem::copy_file(font.path(), dir.Path() / font.path().filename());
  ASSERT_EQ(Program("render popisky --out popisky.png --size 800x600 --scale 2000"), 0);
  std::unique_ptr<TBitmap> drawn = LoadBitmapFile(dir.File("popisky.png"));
  std::unique_ptr<TBitmap> golden =
      LoadBitmapFile(std::string(ULMAR_TEST_DATA) + "/render/lesni_popisky.png");
  ASSERT_TRUE(drawn && golden);
  ASSERT_EQ(drawn->Width(), golden->Width());
  ASSERT_EQ(drawn->Height(), golden->Height());
  int differ = 0;
  for (int y = 0; y < drawn->Height(); ++y)
    for (int x = 0; x < drawn->Width(); ++x) differ += drawn->Pixel(x, y) != golden->Pixel(x, y);
  EXPECT_EQ(differ, 0);
  visibility.reset();
  loaded.reset();
}

}  // namespace
}  // namespace ulmar::test
