// Drags a vertex of a 100,000-vertex line in the line editor across 1,000 mouse moves on a
// 1000 x 800 graphic frame, with the rubber band drawn in XOR at every move, and prints the
// time per move (the frame's event, the editor's handling and the drawing). Target: under
// 2 ms a move (a 60 Hz screen leaves 16 ms).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "editing/editing_classes.h"
#include "editing/editors/poly_editor.h"
#include "geometry/geometry_classes.h"
#include "median.h"
#include "model/package.h"
#include "model/world/basic_main_tool.h"
#include "model/world/world.h"
#include "platform/application/application.h"
#include "platform/gui/forms.h"
#include "render/render_classes.h"
#include "shell/frames/image_canvas_device.h"
#include "shell/frames/tool_frames.h"
#include "shell/shell_classes.h"

namespace {

using namespace ulmar;
using Clock = std::chrono::steady_clock;

constexpr int kVertices = 100000;
constexpr int kMoves = 1000;

}  // namespace

int main() {
  LoadPackage({RegisterGeometryClasses, RegisterRenderClasses, RegisterShellClasses,
               RegisterEditingClasses});
  ScopedApplication app;
  ScopedHeadlessGui gui;
  New<TBasicMainTool>();  // the world the messages are delivered in
  auto form = std::make_unique<TForm>();
  auto& frame = form->Create<TUlmarGraphic_Frame>("mapa");
  frame.SetAlign(TAlign::alClient);
  form->Show();
  form->UserResize(1000, 800);
  auto* owner = New<TOwnerEntity>();
  auto* device = New<TImageCanvasDevice>();
  owner->AddElement(device);
  device->SetImage(*frame.Image);
  device->Projection()->SetModelView(TDoubleRect{0, 0, 1000, 800});
  auto* editor = New<TPolyLineEditor>();
  editor->CanCreateNewObject = true;
  owner->AddElement(editor);
  editor->SetDevice(device);
  frame.SetTool(editor);
  editor->On_Activate();
  // A zigzag over the whole frame; the vertex dragged lies in the middle.
  TPolyElement* line = editor->Poly();
  for (int i = 0; i < kVertices; ++i)
    line->AddXY(10 + 980.0 * i / kVertices, 100 + 600 * std::fabs(std::sin(i * 0.01)));
  const int picked = kVertices / 2;
  editor->ActualIndex = kVertices - 1;
  editor->XORDraw();
  app->ProcessMessages();
  TPageProjection* p = device->Projection();
  const int px = p->GetPageX(line->GetX(picked)), py = p->GetPageY(line->GetY(picked));
  TImage& image = *frame.Image;
  image.MouseMove(0, px, py);
  image.MouseDown(TMouseButton::mbLeft, ssLeft, px, py);
  image.MouseMove(ssLeft, px + 1, py);
  app->ProcessMessages();
  std::vector<double> times;
  times.reserve(kMoves);
  int lx = 0, ly = 0;
  for (int k = 0; k < kMoves; ++k) {
    lx = 100 + (k * 7) % 800;
    ly = 100 + (k * 13) % 600;
    const auto start = Clock::now();
    image.MouseMove(ssLeft, lx, ly);
    app->ProcessMessages();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  // The vertex under the press follows the pointer.
  const int active = editor->ActualIndex;
  const bool moved =
      active >= 0 && p->GetPageX(line->GetX(active)) == lx && p->GetPageY(line->GetY(active)) == ly;
  image.MouseUp(TMouseButton::mbLeft, 0, lx, ly);
  app->ProcessMessages();
  double total = 0;
  for (double t : times) total += t;
  std::printf(
      "line editor: %d-vertex line, %d drag moves: %.3f ms a move (median %.3f ms, "
      "largest %.3f ms)%s\n",
      kVertices, kMoves, total / kMoves, bench::Median(times),
      *std::max_element(times.begin(), times.end()),
      moved ? "" : " - the vertex did not follow the pointer");
  frame.SetTool(nullptr);
  form.reset();
  owner->Free();
  FreeWorld();
  return moved ? 0 : 1;
}
