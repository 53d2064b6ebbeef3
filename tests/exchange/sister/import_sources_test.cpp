// The lists of blocks, libraries and rasters a sister-product import takes.
#include "exchange/sister/import_sources.h"

#include "../stream_test_support.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"

namespace ulmar::test {
namespace {

// Checks that an import source creates a path list only when one is needed, and that a stored path
// survives a save and load. The first test works on one source in sequence, so its later counts
// depend on the paths added and the list replaced before them. The second turns a source into
// stream bytes, loads these as text and reads the path from the rebuilt object.
class ImportSources : public StreamTest {};

TEST_F(ImportSources, ListsAreMadeOnDemandAndTakeNonEmptyPaths) {
  ElementPtr<TFenraImportSource> source(New<TFenraImportSource>());
  EXPECT_TRUE(source->GetNoBlocks());
  EXPECT_EQ(source->ElementsCount(), 0) << "asking whether there are any makes no list";
  source->SetPropertyStringByName("NewBlock", "");
  EXPECT_TRUE(source->GetNoBlocks());
  // Each write appends: A.BLK lands at index 0 and B.BLK at index 1.
  source->SetPropertyStringByName("NewBlock", "C:\\DATA\\A.BLK");
  source->SetPropertyStringByName("NewBlock", "C:\\DATA\\B.BLK");
  source->SetPropertyStringByName("NewRaster", "ortofoto.tif");
  EXPECT_FALSE(source->GetNoBlocks());
  EXPECT_TRUE(source->GetNoLibraries());
  EXPECT_FALSE(source->GetNoRasters());
  EXPECT_EQ(source->GetBlocks()->GetItem(1)->GetSourcePath(), "C:\\DATA\\B.BLK");
  EXPECT_EQ(source->GetItem(0), nullptr) << "the lists are children, not nodes";
  EXPECT_EQ(source->GetPropertyStringByName("NewBlock"), "");
  // A list set from outside is kept without becoming a child; the old one is freed.
  ElementPtr<TFenraImportBlocks> other(New<TFenraImportBlocks>());
  other->AddItem("D:\\X.BLK");
  source->SetBlocks(other.get());
  EXPECT_EQ(source->GetBlocks(), other.get());
  EXPECT_EQ(source->GetClassCount(TFenraImportBlocks::StaticClass()), 0);
  // The library list was never made, as GetNoLibraries only asks.
  EXPECT_EQ(source->ElementsCount(), 1) << "only the rasters";
  source->SetBlocks(nullptr);
  EXPECT_EQ(other->ElementsCount(), 1) << "a list that is not a child is only let go";
}

TEST_F(ImportSources, SavedAndLoadedWithTheirPaths) {
  ElementPtr<TFenraImportSource> source(New<TFenraImportSource>());
  source->GetLibraries()->AddItem("KNIHOVNY\\les.lib");
  ElementPtr<TElement> back(
      LoadModelStream(AsText(ModelStreamBytes(source.get(), "s.ulm")), "s.ulm"));
  auto* loaded = dynamic_cast<TFenraImportSource*>(back.get());
  ASSERT_NE(loaded, nullptr);
  // Asked before GetLibraries, which makes a list on demand and so could hide that none was
  // loaded.
  ASSERT_FALSE(loaded->GetNoLibraries());
  EXPECT_EQ(loaded->GetLibraries()->GetItem(0)->GetSourcePath(), "KNIHOVNY\\les.lib");
}

}  // namespace
}  // namespace ulmar::test
