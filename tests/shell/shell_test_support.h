#pragma once
// What the shell's tests share: the package with every folder's classes, a world with the
// basic main tool whose script requests (kind 107) the test answers, a headless GUI, and an
// interface tool that records every message its handlers get.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "geometry/elements/rect_entity.h"
#include "geometry/geometry_classes.h"
#include "model/world/basic_main_tool.h"
#include "platform/gui/forms.h"
#include "render/colors/color_palette.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "shell/frames/tool_frames.h"
#include "shell/input/input_events.h"
#include "shell/shell_classes.h"
#include "shell/tools/interface_tool.h"
#include "support/package_test.h"
#include "support/script_run_test.h"

namespace ulmar::test {

// One message as a handler of the recording tool got it.
struct Seen {
  int kind = 0;
  std::string cls;  // the class of the message delivered
  int x = 0;
  int y = 0;
  int shift = 0;
  int button = 0;
  bool active = false;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Seen& seen);

class TRecordingTool : public TInterfaceTool {
  ULMAR_CLASS(TRecordingTool, TInterfaceTool)

  std::vector<Seen> seen;
  // The kinds alone, in arrival order.
  std::vector<int> Kinds() const;

  void On_tm_Cursor(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_Keydown(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_MouseDown(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_MouseUp(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_MouseMove(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_StartDrag(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_DragOver(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_DragDrop(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_DragEnd(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_ExternalDeviceMove(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_ExternalDeviceDown(TUlmarMessage*& m, bool& h) override { Record(m, h); }
  void On_tm_Resize(bool& h) override;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;

  // Kinds other than the input ones that reached the tool (52, 76, ...), with their texts.
  std::vector<std::pair<int, std::string>> others;

private:
  void Record(TUlmarMessage* message, bool& handled);
};

// An entity that keeps the kinds and cursor numbers of the messages it gets.
class TRecordingOwner : public TOwnerEntity {
  ULMAR_CLASS(TRecordingOwner, TOwnerEntity)

  std::vector<Seen> seen;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
};

// A tool that repaints its frame's image when its device asks (52), counting the repaints
// that came while its renderer was drawing, and sets its device up anew on a resize.
class TRepaintingTool : public TRecordingTool {
  ULMAR_CLASS(TRepaintingTool, TRecordingTool)

  TImage* image = nullptr;
  int repaints = 0;
  int repaints_while_drawing = 0;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  void On_tm_Resize(bool& handled) override;
};

// Takes its time over each element it is given.
class TSlowInterpret : public TInterpret {
  ULMAR_CLASS(TSlowInterpret, TInterpret)
  void Process(TElement*) override;
};

// A small map, the caller's: a square area, a line across it, and an element whose renderer
// takes a few milliseconds, so that the universal renderer's repaint alarm rings in the pass.
TEntity* MakeMap();
// The same content in a rectangle entity whose rectangle holds it, as a displayed map is.
TRectEntity* MakeRectMap();
// Binds the tool to the frame: an image canvas device showing the whole map, the universal
// renderer with the geometry renderers' script (its repaint alarm at every element) and the
// map as input. A redraw (34) to the tool draws the map.
void BindMap(TRepaintingTool& tool, TUlmarGraphic_Frame& frame, TEntity* map);

using ShellPackageTest =
    PackageTest<RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
                RegisterShellClasses>;

class ShellTest : public ScriptRunTest<ShellPackageTest> {
protected:
  void SetUp() override;
  void TearDown() override;
  // The world's palette lives with the process.
  void BeforeCounting() override;
  // Delivers what is pending.
  void Pump();
  // Adds "Druhy" to the root: boolean elements SM (true), BK (false) and DB (true).
  TEntity* AddKinds();
  // The protocol lines so far.
  const std::vector<std::string>& Protocol();

  TBasicMainTool* main = nullptr;
  // The scripts that kind 107 asked for, in order, with their senders' handles.
  std::vector<std::string> scripts;
  std::vector<THandle> script_senders;
  // What a requested script runs, by its name (none: nothing).
  std::map<std::string, std::vector<std::string>> script_lines;
  ScopedHeadlessGui gui;
};

}  // namespace ulmar::test
