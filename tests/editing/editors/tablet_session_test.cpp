// A digitiser session end to end: a tablet configured by its text file on a pseudo-terminal
// sends its records, a bridge of an identity calibration turns each button press into
// kind 79 and each move into kind 81 for the line editor, and the editor draws and stores
// the line the puck gave.
#include <gtest/gtest.h>

#include "editing/tablet/tablet.h"
#include "editor_harness.h"
#include "support/pty_pair.h"
#include "support/scratch_dir.h"

namespace ulmar::test {

namespace {

using testing::PtyPair;
using testing::PumpUntil;
using testing::ScratchDir;

class TabletSessionTest : public EditorTest {
protected:
  void TearDown() override {
    if (tablet) tablet->Free();
    EditorTest::TearDown();
  }

  ScratchDir dir;
  PtyPair pty;
  TTablet* tablet = nullptr;
};

TEST_F(TabletSessionTest, ASimulatedSessionDrawsALineInTheLineEditor) {
  TRectEntity* layer = MakeLayer("nove");
  auto* editor = New<TPolyLineEditor>();
  editor->CanCreateNewObject = true;
  auto* store = New<TLayerStoreTool>();
  store->layer = layer;
  editor->SetStoreTool(store);
  Bind(editor);
  editor->On_Activate();
  Pump();
  const uint64_t blank = Picture();

  // Text records of five digits of X, five of Y and the button.
  const std::string config = dir.File("tablet.cfg");
  ScratchDir::Put(config, "'" + pty.SlaveName() +
                              "'\r\n38400\r\n'N'\r\n8\r\n1\r\n''\r\n'XXXXXYYYYYB'\r\n'unused'\r\n"
                              "'1','a','TAKE'\r\n");
  tablet = New<TTablet>();
  tablet->ConfigFile = config;
  int presses = 0, moves = 0;
  tablet->SetonTabletAction([&](double x, double y, int32_t button, bool changed) {
    const bool press = changed && button != 0;
    (press ? presses : moves)++;
    editor->PostExternalDeviceEvent(press ? tm_ExternalDeviceDown : tm_ExternalDeviceMove, editor,
                                    button, x, y);
  });
  tablet->SetActive(true);
  ASSERT_TRUE(tablet->Active);
  tablet->SetRTOExtraDelayTime(10);
  tablet->SetRTOCharDelayTime(0);

  pty.Send(
      "00020000201\r\n"  // take (20, 20)
      "00020000200\r\n"
      "00030000300\r\n"  // the puck moves
      "00040000400\r\n"
      "00040000401\r\n"  // take (40, 40)
      "00040000400\r\n"
      "00120000600\r\n"
      "00120000601\r\n"  // take (120, 60)
      "00120000600\r\n"
      "00120000604\r\n");  // store
  ASSERT_TRUE(PumpUntil([&] { return layer->ElementsCount() == 1; }));
  EXPECT_EQ(Vertices(ElementAs<TPolyLineElement>(layer->Get(0))),
            (std::vector<std::pair<double, double>>{{20, 20}, {40, 40}, {120, 60}}));
  EXPECT_EQ(presses, 4);  // three points taken and the store
  EXPECT_EQ(moves, 6);    // the moves and the releases (button 0)
  EXPECT_EQ(Picture(), blank);
}

}  // namespace

}  // namespace ulmar::test
