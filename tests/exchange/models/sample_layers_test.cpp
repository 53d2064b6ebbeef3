// The sample layer script over its data directory: the block's lines and the shapefile's
// parcels with their attributes.
#include <filesystem>

#include "../stream_test_support.h"
#include "exchange/layers/script_tools.h"
#include "exchange/models/model_by_script.h"
#include "model/world/world.h"
#include "platform/files/paths.h"
#include "render/scripts/interpret_layer.h"

namespace ulmar::test {
namespace {

// The world is created after the base fixture is up and freed before that goes down, so both steps
// nest inside it.
class SampleLayers : public StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    CreateWorld();
  }
  void TearDown() override {
    FreeWorld();
    StreamTest::TearDown();
  }
};

TEST_F(SampleLayers, BlockAndShapefileObjectsWithTheirAttributes) {
  // Goes two levels up from the test data directory: from "root/tests/data", for example, to
  // "root/samples".
  const std::filesystem::path samples =
      std::filesystem::path(ULMAR_TEST_DATA).parent_path().parent_path() / "samples";
  ElementPtr<TStringListElement> lines(New<TStringListElement>());
  // The script is read from a file here, one list item a line, and its relative paths are resolved
  // against the "vrstvy" directory set below.
  lines->AddFile(FromHostPath((samples / "vrstvy.txt").string()));
  ElementPtr<TModelScriptCreator> creator(New<TModelScriptCreator>());
  creator->DataDirectory = FromHostPath((samples / "vrstvy").string());
  creator->SetInput(lines.get());
  creator->DoIt();
  // The cast gives null for any other kind of output, and the ASSERT stops the test before the
  // builder is given it.
  ElementPtr<TModelScript> script(dynamic_cast<TModelScript*>(creator->GetOutput()));
  ASSERT_TRUE(script);
  ElementPtr<TModelByScriptCreator> builder(New<TModelByScriptCreator>());
  builder->SetNoProgress(true);
  builder->SetInput(script.get());
  builder->DoIt();
  ElementPtr<TRectEntity> model(dynamic_cast<TRectEntity*>(builder->GetOutput()));
  ASSERT_TRUE(model);
  ASSERT_EQ(model->ElementsCount(), 2);

  // Two steps down: the first child of the model is the parcel layer's group, and that group's
  // first child is the collection read from the shapefile.
  auto* parcels = dynamic_cast<TEntity*>(static_cast<TEntity*>(model->Get(0))->Get(0));
  ASSERT_TRUE(parcels);
  ASSERT_EQ(parcels->ElementsCount(), 2);
  EXPECT_EQ(parcels->Get(0)->GetPropertyStringByName("NAZEV"), "Les");
  EXPECT_EQ(parcels->Get(1)->GetPropertyStringByName("KOD"), "2");

  // Layers keep the order of the script, so the lines follow the parcels.
  auto* group = dynamic_cast<TInterpretLayer*>(model->Get(1));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->LayerType, "LIN");
  ASSERT_EQ(group->ElementsCount(), 1) << "the one block of the directory";
  auto* roads = dynamic_cast<TEntity*>(group->Get(0));
  ASSERT_EQ(roads->ElementsCount(), 2);
  EXPECT_EQ(roads->Get(0)->GetPropertyStringByName("Druh"), "3");
  EXPECT_EQ(roads->Get(1)->GetPropertyStringByName("Druh"), "7");
  EXPECT_EQ(roads->Get(1)->GetPropertyStringByName("Cislo"), "2");
}

}  // namespace
}  // namespace ulmar::test
