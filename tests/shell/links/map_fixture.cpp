/*
 * Builds a form with a map frame, binds a link tool to it and gives the tests a known first view
 * to return to. SetUp ends in ResetView, so a test starts with the map drawn and the queue pumped.
 */
#include "map_fixture.h"

#include "model/values/type_elements.h"
#include "render/geometry_interprets/default_script.h"

namespace ulmar::test {

void MapFixture::SetUp() {
  ShellTest::SetUp();
  form = std::make_unique<TForm>();
  frame = &form->Create<TUlmarGraphic_Frame>("mapa");
  frame->SetAlign(TAlign::alClient);
  form->Show();
  tool.reset(New<TGraphicLinkTool>());
  tool->SetGFrame(frame);
  form->UserResize(400, 300);
  tool->SetPageColor(clWhite);
  tool->SetInterpretScript(CreateGeometryInterpretScript());
  map.reset(MakeRectMap());
  tool->OnProjectionChanged = [this](double, double, double) { ++announcements; };
  ResetView();
}

void MapFixture::ResetView() {
  form->UserResize(400, 300);
  Pump();
  tool->SetInput(map.get());
  tool->SetViewAll(true);
  tool->DoIt();
  Pump();
  // Cleared last, because fitting the view above announces changes of its own.
  announcements = 0;
}

void MapFixture::TearDown() {
  // The tool goes before the form, whose frame it draws into.
  tool.reset();
  map.reset();
  form.reset();
  ShellTest::TearDown();
}

TDoubleRect MapFixture::View() { return tool->GetProjection()->GetModelView(); }

std::vector<uint32_t> MapFixture::Pixels() {
  const TBitmap& bitmap = frame->Image->Bitmap();
  std::vector<uint32_t> pixels;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back(bitmap.Pixel(x, y));
  return pixels;
}

void MapFixture::SlowPasses() {
  // Only string elements get the slow renderer. The cast below is unchecked and relies on the
  // tool's interpreter being a TUniversalInterpret.
  tool->GetInterpretScript()->SetNewClassAndInterpret(TStringElement::StaticClass(),
                                                      New<TSlowInterpret>());
  static_cast<TUniversalInterpret*>(tool->GetInterpret())->GetTimer()->Interval = 1;
}

}  // namespace ulmar::test
