#pragma once
// A graphic link tool bound to a headless map frame of 400 x 300 pixels, drawing a small
// map (a square area 0..100 and a line across it) with the geometry renderers.
#include <memory>
#include <vector>

#include "geometry/elements/rect_entity.h"
#include "shell/links/graphic_link_tool.h"
#include "shell_test_support.h"

namespace ulmar::test {

class MapFixture : public ShellTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Back to the first view of the whole map at 400 x 300, drawn, nothing announced.
  void ResetView();
  // The view's model rectangle now.
  TDoubleRect View();
  // The bitmap's pixels now.
  std::vector<uint32_t> Pixels();
  // Makes each pass slow enough that messages arrive while it draws.
  void SlowPasses();

public:  // the gesture tables reach these from their lambdas
  std::unique_ptr<TForm> form;
  TUlmarGraphic_Frame* frame = nullptr;
  ElementPtr<TGraphicLinkTool> tool;
  ElementPtr<TRectEntity> map;
  int announcements = 0;
};

}  // namespace ulmar::test
