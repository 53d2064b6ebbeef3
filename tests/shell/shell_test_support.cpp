/*
 * Turns messages sent to test tools into plain records that can be compared, and wires a small map
 * to a frame so that drawing and repainting can be watched. Input handlers pass their message to
 * Record, which appends a Seen and marks the message as handled; the repainting tool first takes
 * repaint requests for itself and leaves the rest to that path. BindMap depends on its order: the
 * device has its image before the tool gets it, and the renderer has its script and the map before
 * Reset. The fixture answers the main tool's script requests from script_lines, so a test fills
 * that map before it triggers a request.
 */
#include "shell_test_support.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "geometry/shapes/poly_elements.h"
#include "model/values/type_elements.h"
#include "model/world/world.h"
#include "render/geometry_interprets/default_script.h"
#include "render/universal/universal_interpret.h"
#include "shell/frames/image_canvas_device.h"

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TRecordingTool, "test")
ULMAR_DEFINE_CLASS(TRecordingOwner, "test")
ULMAR_DEFINE_CLASS(TRepaintingTool, "test")

namespace {

void ShowWholeMap(TDevice& device) {
  device.Page()->SetColor(clWhite);
  device.Projection()->SetModelView(TDoubleRect{-20, -20, 120, 120});
}

}  // namespace
ULMAR_DEFINE_CLASS(TSlowInterpret, "test")

void TSlowInterpret::Process(TElement*) {
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
}

void TRepaintingTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  if (message && message->Message == tm_RePaint) {
    ++repaints;
    // Counted before the refresh, because the question is whether the request arrived in the
    // middle of a drawing pass. A tool without a renderer yet still counts the repaint itself.
    if (GetInterpret() && GetInterpret()->GetBusy()) ++repaints_while_drawing;
    if (image) image->Refresh();
    handled = true;
    return;
  }
  TRecordingTool::HandleMessage(message, handled);
}

void TRepaintingTool::On_tm_Resize(bool& handled) {
  // The base records the resize first. The renderer is reset last, since it has to start from the
  // page and projection just set up again.
  TRecordingTool::On_tm_Resize(handled);
  if (TDevice* device = GetDevice()) {
    device->SetupPage(nullptr);
    ShowWholeMap(*device);
    if (TInterpret* interpret = GetInterpret()) interpret->Reset(device);
  }
}

TEntity* MakeMap() {
  auto* map = New<TOwnerEntity>();
  map->SetName("mapa");
  auto* area = New<TAreaElement>();
  // Five points for four corners: the ring is closed by repeating 0,0.
  for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}) area->AddXY(x, y);
  area->RecalculateRect();
  map->AddElement(area);
  auto* line = New<TPolyLineElement>();
  line->AddXY(-10, -10);
  // The line overshoots the square by 10 at both ends, yet stays inside the -20 to 120 window of
  // ShowWholeMap.
  line->AddXY(110, 110);
  line->RecalculateRect();
  map->AddElement(line);
  map->AddElement(TStringElement::Create("pauza", ""));
  return map;
}

TRectEntity* MakeRectMap() {
  auto* map = New<TRectEntity>();
  ElementPtr<TEntity> content(MakeMap());
  // Index 0 is taken on every round because a removal moves the rest down. Each element is
  // detached before the new map takes it, so the emptied entity is released without them.
  while (!content->NoElements()) {
    TElement* e = content->Get(0);
    content->RemoveElementIndex(0);
    map->AddAndUpdateRect(e);
  }
  return map;
}

void BindMap(TRepaintingTool& tool, TUlmarGraphic_Frame& frame, TEntity* map) {
  tool.image = frame.Image;
  frame.SetTool(&tool);
  auto* device = New<TImageCanvasDevice>();
  device->SetImage(*frame.Image);
  tool.SetDevice(device);
  ShowWholeMap(*device);
  auto* uni = New<TUniversalInterpret>();
  TInterpretScript* script = CreateGeometryInterpretScript();
  // The string element "pauza" gets the slow renderer: its 3 ms sleep outlasts the timer interval
  // of 1 set below.
  script->SetNewClassAndInterpret(TStringElement::StaticClass(), New<TSlowInterpret>());
  uni->SetScript(script);
  uni->GetTimer()->Interval = 1;
  tool.SetInterpret(uni);
  tool.SetInput(map);
  uni->Reset(device);
}

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{" << s.kind << " " << s.cls << " " << s.x << "," << s.y << " shift " << s.shift
             << " button " << s.button << (s.active ? " active" : "") << "}";
}

std::vector<int> TRecordingTool::Kinds() const {
  std::vector<int> kinds;
  for (const Seen& s : seen) kinds.push_back(s.kind);
  return kinds;
}

void TRecordingTool::Record(TUlmarMessage* message, bool& handled) {
  Seen s{message->Message, message->ClassType()->Name()};
  if (auto* mouse = dynamic_cast<TUlmarMouseEvent*>(message)) {
    s.x = mouse->X;
    s.y = mouse->Y;
    s.button = int(mouse->Button);
    s.active = mouse->WindowActive;
  }
  if (auto* shifted = dynamic_cast<TUlmarShiftEvent*>(message)) s.shift = shifted->Shift;
  // x is shared: it holds a key code or a cursor number for messages that carry no position.
  if (auto* key = dynamic_cast<TUlmarKeyEvent*>(message)) s.x = key->Key;
  if (auto* cursor = dynamic_cast<TUlmarCursorEvent*>(message)) s.x = cursor->Cursor;
  if (auto* device = dynamic_cast<TUlmarExternalDeviceEvent*>(message)) {
    s.x = int(device->X);
    s.y = int(device->Y);
    s.button = device->Button;
  }
  seen.push_back(s);
  handled = true;
}

void TRecordingTool::On_tm_Resize(bool& handled) {
  // This handler receives no message object, so the class name is written out here.
  seen.push_back(Seen{tm_Resize, "TUlmarMessage"});
  handled = true;
}

void TRecordingTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  inherited::HandleMessage(message, handled);
  // Whatever Record has marked as handled stops here, so others receives the remainder.
  if (handled || !message) return;
  auto* text = dynamic_cast<TUlmarTextMessage*>(message);
  others.emplace_back(message->Message, text ? text->Text : std::string());
}

void TRecordingOwner::HandleMessage(TUlmarMessage*& message, bool& handled) {
  Seen s{message->Message, message->ClassType()->Name()};
  if (auto* cursor = dynamic_cast<TUlmarCursorEvent*>(message)) s.x = cursor->Cursor;
  seen.push_back(s);
  handled = true;
}

void ShellTest::SetUp() {
  ScriptRunTest::SetUp();
  main = static_cast<TBasicMainTool*>(World->GetMainTool());
  main->OnRunScript = [this](const std::string& script, TElement* sender) {
    scripts.push_back(script);
    // A missing sender is stored as 0, which keeps both lists the same length and matched by
    // index.
    script_senders.push_back(sender ? sender->Handle() : 0);
    if (auto found = script_lines.find(script); found != script_lines.end())
      RunLineScript(found->second, root);
  };
}

void ShellTest::TearDown() { ScriptRunTest::TearDown(); }

void ShellTest::BeforeCounting() { SystemColorPalette(); }

void ShellTest::Pump() { app->ProcessMessages(); }

TEntity* ShellTest::AddKinds() {
  auto* kinds = New<TOwnerEntity>();
  kinds->SetName("Druhy");
  kinds->AddElement(TBooleanElement::Create("SM", true));
  kinds->AddElement(TBooleanElement::Create("BK", false));
  kinds->AddElement(TBooleanElement::Create("DB", true));
  root->AddElement(kinds);
  return kinds;
}

const std::vector<std::string>& ShellTest::Protocol() {
  // Pending messages are delivered first, so that lines they cause are already in the list.
  Pump();
  return main->Protocol;
}

}  // namespace ulmar::test
