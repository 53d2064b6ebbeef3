#pragma once
// Renderers drawing with the sample libraries and the stroke fonts on a recording canvas of
// 1000 x 800 pixels where a model unit is a pixel (model (500, 400) at the centre; y turned
// over), at the virtual scale 5000: a map millimetre is 5 pixels.
#include <string>

#include "exchange/sister/sister_code_pages.h"
#include "model/text/path_helpers.h"
#include "model/text/string_settings.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/files/paths.h"
#include "render/devices/canvas_device.h"
#include "render/interprets/interpret.h"
#include "render/params/missing_libraries.h"
#include "stream_test_support.h"

namespace ulmar::test {

class RecordingRenderTest : public StreamTest {
protected:
  void SetUp() override {
    StreamTest::SetUp();
    libraries_ = GetPathOfLibraries();
    root_ = RootDirectory;
    SetPathOfLibraries(AddBackSlash(FromHostPath(ULMAR_SAMPLES)));
    RootDirectory = FromHostPath(ULMAR_FONT_DIR);
    ForgetMissingLibraries();
    canvas.SetLogPixels(254, 254);
    device = New<TCanvasDevice>();
    device->Projection()->ChangeProjection({500, 400}, 10000, device->Page());
    device->Projection()->VirtualScale = 5000;
    device->SetCanvas(&canvas);
    keeper.reset(New<TEntity>());
    keeper->AddElement(device);
  }
  void TearDown() override {
    keeper.reset();
    SetPathOfLibraries(libraries_);
    RootDirectory = root_;
    StreamTest::TearDown();
  }
  // One pass of the renderer over e, on a canvas cleared of its calls.
  void Draw(TInterpret& r, TElement* e) {
    canvas.ClearCalls();
    r.Reset(device);
    r.SetInput(e);
    r.DoIt();
    r.Close();
  }

  RecordingCanvas canvas{{1000, 800}};
  TCanvasDevice* device = nullptr;
  ElementPtr<TEntity> keeper;

private:
  std::string libraries_, root_;
};

}  // namespace ulmar::test
