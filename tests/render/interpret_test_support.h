#pragma once
// Renderer tests: a canvas device on a recording canvas of 1000 x 800 pixels where a model
// unit is a pixel (centre 500, 400; y turned over), and small shapes.
#include <string>
#include <vector>

#include "geometry/plane/double_coord.h"
#include "geometry/shapes/poly_elements.h"
#include "model/world/world.h"
#include "platform/canvas/recording_canvas.h"
#include "render/devices/canvas_device.h"
#include "render/render_test_support.h"

namespace ulmar::test {

class InterpretTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Element messages reach their receivers when the queue is pumped.
    InstallWorldHooks();
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
    canvas.SetLogPixels(254, 254);
    device = New<TCanvasDevice>();
    device->Projection()->ChangeProjection({500, 400}, 10000, device->Page());
    device->SetCanvas(&canvas);
    keeper.reset(New<TEntity>());
    keeper->AddElement(device);  // the renderers hold it too, and let go of it on Close
  }
  void TearDown() override {
    keeper.reset();
    SetProcessMessagesHook(nullptr);
    RenderTest::TearDown();
  }
  template <class T>
  static T* Shape(const std::vector<TDoubleCoord>& vertices) {
    T* shape = New<T>();
    for (const TDoubleCoord& v : vertices) shape->AddXY(v.X, v.Y);
    shape->RecalculateRect();
    return shape;
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const CanvasCall& c : canvas.Calls()) calls.push_back(c.ToString());
    return calls;
  }

  RecordingCanvas canvas{{1000, 800}};
  TCanvasDevice* device = nullptr;
  ElementPtr<TEntity> keeper;
};

}  // namespace ulmar::test
