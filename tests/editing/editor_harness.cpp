#include "editor_harness.h"

#include "geometry/index/qtree_tools.h"
#include "model/values/type_elements.h"
#include "model/world/world.h"
#include "render/colors/color_palette.h"
#include "shell/input/input_events.h"

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TEditorOwner, "test")
ULMAR_DEFINE_CLASS(TPickingTool, "test")
ULMAR_DEFINE_CLASS(TLayerStoreTool, "test")

int TEditorOwner::Count(int kind) const {
  int n = 0;
  for (const Told& t : told) n += t.kind == kind;
  return n;
}

std::string TEditorOwner::LastText(int kind) const {
  for (auto it = told.rbegin(); it != told.rend(); ++it)
    if (it->kind == kind) return it->text;
  return {};
}

void TEditorOwner::HandleMessage(TUlmarMessage*& message, bool& handled) {
  Told t;
  t.kind = message->Message;
  if (auto* text = dynamic_cast<TUlmarTextMessage*>(message)) t.text = text->Text;
  if (auto* cursor = dynamic_cast<TUlmarCursorEvent*>(message)) t.cursor = cursor->Cursor;
  t.data = HandleOf(message->Data.Get());
  told.push_back(t);
  handled = true;
}

void TPickingTool::On_Activate() {
  ++activations;
  TInterfaceTool::On_Activate();
}

void TPickingTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  if (message) kinds.push_back(message->Message);
  TInterfaceTool::HandleMessage(message, handled);
}

void TPickingTool::Pick(TElement* element) { PostMsgToOwners(tm_ElementSelected, element, false); }

void TLayerStoreTool::DoIt() {
  TTool::DoIt();
  TElement* input = GetInput();
  if (!input || !layer) return;
  stored.push_back(input->Handle());
  if (auto* rect = ElementAs<TRectEntity>(layer))
    rect->AddAndUpdateRect(input);
  else
    layer->AddElement(input);
}

void EditorTest::BeforeCounting() { SystemColorPalette(); }

void EditorTest::SetUp() {
  ScriptRunTest::SetUp();
  form = std::make_unique<TForm>();
  frame = &form->Create<TUlmarGraphic_Frame>("mapa");
  frame->SetAlign(TAlign::alClient);
  form->Show();
  form->UserResize(200, 200);
  owner = New<TEditorOwner>();
  root->AddElement(owner);
  device = New<TImageCanvasDevice>();
  owner->AddElement(device);
  device->SetImage(*frame->Image);
  device->Page()->SetColor(clWhite);
  const TBitmap& b = frame->Image->Bitmap();
  device->Projection()->SetModelView(TDoubleRect{0, 0, double(b.Width()), double(b.Height())});
  device->Clear();
  user->SetPolicy([this](const HeadlessUserService::Record& r) {
    questions.push_back(r.text);
    if (answers_.empty()) {
      ADD_FAILURE() << "an unexpected question: " << r.text;
      return DialogAnswer::Cancel;
    }
    const DialogAnswer a = answers_.front();
    answers_.pop_front();
    return a;
  });
  gui->SetDefaultResponder([this](TForm& f) {
    if (form_results_.empty()) {
      ADD_FAILURE() << "an unexpected dialog: " << f.Name();
      return 2;
    }
    const int r = form_results_.front();
    form_results_.pop_front();
    return r;
  });
}

void EditorTest::TearDown() {
  EXPECT_TRUE(answers_.empty()) << "answers left over";
  EXPECT_TRUE(form_results_.empty()) << "dialog results left over";
  frame->SetTool(nullptr);
  form.reset();
  ScriptRunTest::TearDown();
}

void EditorTest::Bind(TGraphicEditor* editor) {
  owner->AddElement(editor);
  editor->SetDevice(device);
  frame->SetTool(editor);
}

TPickingTool* EditorTest::BindWithPicker(TGraphicEditor* editor) {
  auto* picker = New<TPickingTool>();
  editor->SetSelectTool(picker);
  Bind(editor);
  editor->On_Activate();
  Pump();
  return picker;
}

void EditorTest::Pump() { app->ProcessMessages(); }

int32_t EditorTest::PixelX(double x) const { return device->Projection()->GetPageX(x); }
int32_t EditorTest::PixelY(double y) const { return device->Projection()->GetPageY(y); }

void EditorTest::MoveTo(double x, double y, TShiftState shift) {
  frame->Image->MouseMove(shift, PixelX(x), PixelY(y));
  Pump();
}

void EditorTest::Click(double x, double y, TShiftState shift) {
  MoveTo(x, y, shift);
  frame->Image->MouseDown(TMouseButton::mbLeft, ssLeft | shift, PixelX(x), PixelY(y));
  frame->Image->MouseUp(TMouseButton::mbLeft, shift, PixelX(x), PixelY(y));
  Pump();
}

void EditorTest::RightClick(double x, double y) {
  MoveTo(x, y);
  frame->Image->MouseDown(TMouseButton::mbRight, ssRight, PixelX(x), PixelY(y));
  frame->Image->MouseUp(TMouseButton::mbRight, 0, PixelX(x), PixelY(y));
  Pump();
}

void EditorTest::Drag(double fx, double fy, const std::vector<std::pair<double, double>>& via,
                      TShiftState shift) {
  MoveTo(fx, fy, shift);
  frame->Image->MouseDown(TMouseButton::mbLeft, ssLeft | shift, PixelX(fx), PixelY(fy));
  // The move of one pixel that begins the drag, as a hand makes it.
  frame->Image->MouseMove(ssLeft | shift, PixelX(fx) + 1, PixelY(fy));
  Pump();
  for (auto [x, y] : via) {
    frame->Image->MouseMove(ssLeft | shift, PixelX(x), PixelY(y));
    Pump();
  }
  const auto [lx, ly] = via.empty() ? std::pair{fx, fy} : via.back();
  frame->Image->MouseUp(TMouseButton::mbLeft, shift, PixelX(lx), PixelY(ly));
  Pump();
}

void EditorTest::Key(uint16_t key, TShiftState shift) {
  auto* editor = ElementAs<TInterfaceTool>(frame->Tool());
  ASSERT_NE(editor, nullptr);
  editor->PostKeyEvent(tm_Keydown, editor, key, shift);
  Pump();
}

void EditorTest::Puck(int button, double x, double y) {
  auto* editor = ElementAs<TInterfaceTool>(frame->Tool());
  ASSERT_NE(editor, nullptr);
  editor->PostExternalDeviceEvent(tm_ExternalDeviceDown, editor, button, x, y);
  Pump();
}

void EditorTest::Answer(std::vector<DialogAnswer> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void EditorTest::AnswerForms(std::vector<int> results) {
  form_results_.insert(form_results_.end(), results.begin(), results.end());
}

uint64_t EditorTest::Picture() const {
  const TBitmap& b = frame->Image->Bitmap();
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < b.Height(); ++y) {
    const uint8_t* row = b.ScanLine(y);
    for (int i = 0; i < b.Width() * 3; ++i) h = (h ^ row[i]) * 1099511628211ull;
  }
  return h;
}

TRectEntity* EditorTest::MakeLayer(const std::string& name) {
  auto* layer = New<TRectEntity>();
  layer->SetName(name);
  root->AddElement(layer);
  return layer;
}

TPolyLineElement* EditorTest::AddLine(TEntity* layer,
                                      const std::vector<std::pair<double, double>>& xy) {
  auto* line = New<TPolyLineElement>();
  for (auto [x, y] : xy) line->AddXY(x, y);
  line->RecalculateRect();
  if (auto* rect = ElementAs<TRectEntity>(layer))
    rect->AddAndUpdateRect(line);
  else
    layer->AddElement(line);
  return line;
}

TElement* EditorTest::FoundIn(TRectEntityQTree* tree, double x, double y) {
  if (!tree) return nullptr;
  ElementPtr<TFindRectEntityInQTreeByXY> finder(New<TFindRectEntityInQTreeByXY>());
  finder->SetInput(tree);
  finder->X = x;
  finder->Y = y;
  finder->Tolerance = 1;
  finder->DoIt();
  return finder->GetOutput();
}

std::vector<std::pair<double, double>> EditorTest::Vertices(TPolyElement* poly) {
  std::vector<std::pair<double, double>> v;
  if (!poly) return v;
  for (int i = 0; i < poly->GetCoordsCount(); ++i) v.emplace_back(poly->GetX(i), poly->GetY(i));
  return v;
}

}  // namespace ulmar::test
