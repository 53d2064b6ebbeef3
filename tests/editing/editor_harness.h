#pragma once
// The headless editor harness: an editor in a graphic frame of a form, drawing through the
// frame's image canvas device with a page projection of one model unit a pixel (y up),
// owned by an owner that records what the editor tells it; gestures made on the frame's
// image, so that they reach the editor as the frame posts them; the questions and modal
// dialogs answered from a queue; and the XOR parity check of the bitmap.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cartography/cartography_classes.h"
#include "domain/domain_classes.h"
#include "editing/editing_classes.h"
#include "editing/editors/level_line_editor.h"
#include "editing/editors/poly_editor.h"
#include "exchange/exchange_classes.h"
#include "geometry/geometry_classes.h"
#include "platform/gui/forms.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "shell/frames/image_canvas_device.h"
#include "shell/frames/tool_frames.h"
#include "shell/shell_classes.h"
#include "support/package_test.h"
#include "support/script_run_test.h"

namespace ulmar::test {

// One message that reached the owner.
struct Told {
  int kind = 0;
  std::string text;  // of kind 58
  int cursor = 0;    // of kind 77
  THandle data = 0;
};

class TEditorOwner : public TOwnerEntity {
  ULMAR_CLASS(TEditorOwner, TOwnerEntity)

  std::vector<Told> told;
  int Count(int kind) const;
  // The text of the last message of the kind ("" without one).
  std::string LastText(int kind) const;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
};

// A select sub-tool: the test makes it report an element (kind 7 to its owner, the editor).
class TPickingTool : public TInterfaceTool {
  ULMAR_CLASS(TPickingTool, TInterfaceTool)

  int activations = 0;
  std::vector<int> kinds;  // of the messages that reached it
  void On_Activate() override;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  void Pick(TElement* element);
};

// A store tool that adds each line it is given to a layer and keeps what it got.
class TLayerStoreTool : public TTool {
  ULMAR_CLASS(TLayerStoreTool, TTool)

  TEntity* layer = nullptr;
  std::vector<THandle> stored;
  void DoIt() override;
};

using EditorPackageTest =
    PackageTest<RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
                RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses,
                RegisterShellClasses, RegisterEditingClasses>;

class EditorTest : public ScriptRunTest<EditorPackageTest> {
protected:
  void SetUp() override;
  void TearDown() override;
  void BeforeCounting() override;

public:  // the gestures, also for the tables' scripts
  // Makes an editor of class T in the frame, owned by the recording owner, and activates it.
  template <class T>
  T* MakeEditor(bool activate = true) {
    T* editor = New<T>();
    Bind(editor);
    if (activate) editor->On_Activate();
    Pump();
    return editor;
  }
  void Bind(TGraphicEditor* editor);
  // Gives the editor a picking select tool, binds and activates it; the picker.
  TPickingTool* BindWithPicker(TGraphicEditor* editor);

  // Gestures at model points (pixel-exact: model units are whole pixels).
  void MoveTo(double x, double y, TShiftState shift = 0);
  // The shift state (Shift, Ctrl) is held from the press to the release.
  void Click(double x, double y, TShiftState shift = 0);
  void RightClick(double x, double y);
  // A press at `from`, moves through `via`, a release at the last point.
  void Drag(double fx, double fy, const std::vector<std::pair<double, double>>& via,
            TShiftState shift = 0);
  void Key(uint16_t key, TShiftState shift = 0);
  void Puck(int button, double x, double y);
  void Pump();

  // The next questions' answers, in order; an unexpected question fails the test.
  void Answer(std::vector<DialogAnswer> answers);
  // The next modal forms' results.
  void AnswerForms(std::vector<int> results);
  std::vector<std::string> questions;

protected:
  // The bitmap's checksum.
  uint64_t Picture() const;

  // A layer under the root, indexed by its children's rectangles on demand.
  TRectEntity* MakeLayer(const std::string& name);
  TPolyLineElement* AddLine(TEntity* layer, const std::vector<std::pair<double, double>>& xy);
  // The element of the tree under the point (tolerance 1), none without one.
  static TElement* FoundIn(TRectEntityQTree* tree, double x, double y);
  static std::vector<std::pair<double, double>> Vertices(TPolyElement* poly);

  int32_t PixelX(double x) const;
  int32_t PixelY(double y) const;

public:
  std::unique_ptr<TForm> form;
  TUlmarGraphic_Frame* frame = nullptr;
  TImageCanvasDevice* device = nullptr;
  TEditorOwner* owner = nullptr;

protected:
  ScopedHeadlessGui gui;

private:
  std::deque<DialogAnswer> answers_;
  std::deque<int> form_results_;
};

}  // namespace ulmar::test
