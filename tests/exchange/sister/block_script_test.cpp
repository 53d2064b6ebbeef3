// A line script reads a block with a kind filter and a condition and writes it to a new one.
#include <cmath>

#include "../stream_test_support.h"
#include "block_fixture.h"
#include "exchange/sister/block_reader.h"
#include "model/world/world.h"
#include "script/line/command_line.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::ScratchDir;

class BlockScript : public BlockTest {
protected:
  ScratchDir dir;
};

TEST_F(BlockScript, ReadsLinesByKindAndConditionAndWritesANewBlock) {
  BlockBuilder b(FromHostPath(dir.File("OLD")));
  b.Line({{1000, 1000}, {1010, 1000}}, 0, 0, {-1, false}, {-1, false}, 2);
  b.Line({{1000, 1000}, {1000, 1010}}, 0, 0, {-1, false}, {-1, false}, 3);
  b.Line({{1000, 1000}, {990, 990}, {980, 990}}, 0, 0, {-1, false}, {-1, false}, 4);
  b.Line({{1000, 1000}, {990, 1000}}, 0, 0, {-1, false}, {-1, false}, 5);
  // Host paths without a dot: the script takes them as they stand.
  const std::string target = dir.File("NEW");
  ElementPtr<TCommandLine> script(New<TCommandLine>());
  script->ByDDE = true;
  script->SetLines({"L:TEntity",
                    "L = FenraBlokReader(BlockName:'" + dir.File("OLD") +
                        "', Kind:'LIN', KindFilter:'-Druh=3', Condition:'Druh > 2')",
                    "L.FenraLinWriter(BlockDir:'" + target + "', NewFile:'TRUE')"});
  script->DoIt();
  for (const std::string& line : script->GetResultLines())
    EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
  for (const std::string& line : protocol) ADD_FAILURE() << line;
  EXPECT_TRUE(script->GetErrorLines().empty()) << script->GetErrorLines().front();

  ElementPtr<TFenraBlokReader> reader(New<TFenraBlokReader>());
  reader->Open(target);
  ElementPtr<TGeometryElementCollection> lines(reader->ReadLines());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->ElementsCount(), 2) << "kind 2 fails the condition, kind 3 the filter";
  auto* first = static_cast<TFenraLineElement*>(lines->Get(0));
  auto* second = static_cast<TFenraLineElement*>(lines->Get(1));
  EXPECT_EQ(first->Cislo, 3);
  EXPECT_EQ(first->Druh, 4);
  EXPECT_EQ(static_cast<TPolyElement*>(first->GetGeometry())->GetCoordsCount(), 3);
  EXPECT_EQ(static_cast<TPolyElement*>(first->GetGeometry())->GetCoordElement(2)->GetX(), -980);
  EXPECT_EQ(second->Cislo, 4);
  EXPECT_EQ(second->Druh, 5);
}

}  // namespace
}  // namespace ulmar::test
