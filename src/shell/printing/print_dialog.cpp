/*
 * Builds the print form and runs the tool behind it, from the preview of a desktop's sheets to the
 * message that ends the job. The form's check boxes and edits mostly post messages instead of
 * acting at once; the on_tm_ methods read the form when the message arrives, change the sheets or
 * the print device, and call Recompute where the layout is affected. The print device has to be
 * set before SetInput, because GetPrintPages makes no sheets without one. DoIt asks the user, then
 * leaves the form standing as the progress window until EndOfJob hides it.
 */
#include "shell/printing/print_dialog.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "cartography/desktops/desktops.h"
#include "cartography/desktops/print_pages.h"
#include "exchange/sister/interprets/fenra_script_creator.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "model/world/world.h"
#include "platform/application/user_service.h"
#include "platform/gui/timer_component.h"
#include "platform/numbers/float_text.h"
#include "render/devices/print_device.h"
#include "render/universal/universal_interpret.h"
#include "shell/frames/image_canvas_device.h"
#include "shell/main/main_tool.h"
#include "shell/printing/help_jump.h"
#include "shell/printing/page_list.h"
#include "shell/printing/printer_queue.h"
#include "shell/projects/project_descriptors.h"

namespace ulmar {
namespace {

constexpr const char* kSection = "PRINT";
constexpr const char* kRasterKey = "RasterizeLinesByUlmar";

// "hh:mm:ss" of a span of seconds.
std::string Clock(double seconds) {
  // A negative span, possible when the system clock is set back, counts as zero. 3661.4 rounds to
  // 3661 and reads "01:01:01".
  const long s = std::lround(std::max(0.0, seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

// The local time of day of a moment.
std::string TimeOfDay(double time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
  return text;
}

TOldMainTool* MainTool() {
  // Null without a world, or when its main tool is of another class, so callers test the result
  // before using the ini settings.
  return World ? dynamic_cast<TOldMainTool*>(World->GetMainTool()) : nullptr;
}

template <class C>
C* Place(TWinControl& parent, const char* name, const char* text, int x, int y, int w, int h) {
  C* control = &parent.Create<C>(name);
  control->SetBounds(x, y, w, h);
  control->SetCaption(text);
  return control;
}

}  // namespace

double PrintClockNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

TPrnDlg::TPrnDlg(TComponent* owner) : TUlmarDialog_Form(owner) {
  SetCaption("Tiskový dialog");
  SetBounds(Left(), Top(), 475, 315);
  OKBtn = b_OK;
  OKBtn->SetCaption("Tisk");
  CancelBtn = b_Storno;
  CancelBtn->SetCaption("Storno");
  // The button panel takes the lowest 43 of the form's 315, from y = 272. Controls placed on the
  // form itself must end above that; the printer list ends at 240 + 22 = 262.
  Panel1->SetBounds(0, 315 - 43, 475, 43);
  PreviewPanel = Place<TPanel>(*this, "PreviewPanel", "", 8, 8, 234, 226);
  Image = Place<TImage>(*PreviewPanel, "Image", "", 0, 0, 234, 226);
  Image->SetAlign(TAlign::alClient);
  Image->Bitmap().SetSize(234, 226);
  HelpBtn = Place<TButton>(*Panel1, "HelpBtn", "&Nápověda", 200, 10, 75, 25);
  b_FitToPage = Place<TCheckBox>(*this, "b_FitToPage", "Zarovnat na stránku", 250, 8, 215, 22);
  b_CenterPage = Place<TCheckBox>(*this, "b_CenterPage", "Vycentrovat v rámci stránky (stránek)",
                                  250, 34, 215, 22);
  b_CutMark = Place<TCheckBox>(*this, "b_CutMark", "Značky pro ořez", 250, 60, 215, 22);
  b_CutMark->SetEnabled(false);
  b_RasterLines = Place<TCheckBox>(*this, "b_RasterLines", "Rastrovat linie prostředky Ulmaru ",
                                   250, 86, 215, 22);
  Place<TLabel>(*this, "Label1", "Měřítko 1 : ", 250, 116, 80, 16);
  ed_Scale = Place<TEdit>(*this, "ed_Scale", "1", 340, 112, 120, 22);
  Place<TLabel>(*this, "Label2", "Přesah v mm:", 250, 142, 80, 16);
  ed_Overlap = Place<TEdit>(*this, "ed_Overlap", "0", 340, 138, 120, 22);
  g_Pages = Place<TGroupBox>(*this, "g_Pages", "", 250, 166, 215, 70);
  r_AllPages = Place<TRadioButton>(*g_Pages, "r_AllPages", "Všechno", 8, 8, 100, 20);
  r_AllPages->SetChecked(true);
  r_Pages = Place<TRadioButton>(*g_Pages, "r_Pages", "Pouze stránky:", 8, 36, 100, 20);
  ed_Pages = Place<TEdit>(*g_Pages, "ed_Pages", "", 110, 34, 95, 22);
  ed_Pages->SetEnabled(false);
  // One handler serves both radio buttons. It looks at r_Pages and not at the sender, so the edit
  // is enabled exactly when the page list is the current choice.
  r_AllPages->OnClick = [this](TComponent&) { ed_Pages->SetEnabled(r_Pages->Checked()); };
  r_Pages->OnClick = r_AllPages->OnClick;
  Place<TLabel>(*this, "Label4", "Tiskárna:", 8, 244, 60, 16);
  cb_Printer = Place<TComboBox>(*this, "cb_Printer", "", 70, 240, 170, 22);
  cb_Printer->Style = TComboBoxStyle::csDropDownList;
  Place<TLabel>(*this, "Label3", "Start:", 250, 244, 40, 16);
  lbStart = Place<TLabel>(*this, "lbStart", "", 300, 244, 80, 16);
  lbTime = Place<TLabel>(*this, "lbTime", "", 390, 244, 70, 16);
  Timer = &Create<TTimerComponent>("Timer");
  Timer->SetInterval(500);
  Timer->SetEnabled(false);
}

void TPrnDlg::SetSilentMode(bool silent) {
  SilentMode = silent;
  EnableSettings(!silent);
}

void TPrnDlg::EnableSettings(bool enabled) {
  // Cancel is not in this list, so the user can still stop a job whose settings are locked.
  for (TControl* c :
       std::initializer_list<TControl*>{OKBtn, b_FitToPage, b_CenterPage, b_CutMark, b_RasterLines,
                                        ed_Scale, ed_Overlap, cb_Printer})
    c->SetEnabled(enabled);
  b_CutMark->SetEnabled(false);  // cut marks are not drawn
}

bool TPrnDlg::LeaveScale() {
  double scale = 0;
  // Written as !(scale > 0) so that a NaN is refused along with zero and negative numbers.
  if (!TryStrToFloat(ed_Scale->Text(), scale) || !(scale > 0)) {
    ed_Scale->SetFocus();
    return false;
  }
  // The message carries no value: on_tm_PrintScaleChanged parses the edit again when it is
  // handled.
  if (TTool* tool = Tool()) tool->PostMsg(tm_PrintScaleChanged, tool, nullptr, false);
  return true;
}

bool TPrnDlg::LeaveOverlap() {
  int64_t overlap = 0;
  // Only whole millimetres are taken. Zero is allowed here, unlike for the scale, and means no
  // overlap.
  if (!TryStrToInt(ed_Overlap->Text(), overlap) || overlap < 0) {
    ed_Overlap->SetFocus();
    return false;
  }
  if (TTool* tool = Tool()) tool->PostMsg(tm_PrintOverlapChanged, tool, nullptr, false);
  return true;
}

// ---- the tool ----

ULMAR_DEFINE_CLASS(TPrintDialogTool, "Print")

void TPrintDialogTool::DescribeProperties(PropertyBuilder<TPrintDialogTool>& b) {
  b.Boolean("MultiPage", &TPrintDialogTool::MultiPage, &TPrintDialogTool::MultiPage);
  b.Boolean("SilentMode", &TPrintDialogTool::SilentMode, &TPrintDialogTool::SilentMode);
  b.String("FileName", &TPrintDialogTool::FileName, &TPrintDialogTool::FileName);
}

void TPrintDialogTool::AfterConstruction() {
  // The order below counts: LinkDeviceToForm looks up the device that CreateDevice has set, and
  // LinkInterpretToDevice needs both the device and the interpret.
  inherited::AfterConstruction();
  CreateDevice();
  LinkDeviceToForm();
  CreateInterpret();
  LinkInterpretToDevice();
}

void TPrintDialogTool::CreateDevice() {
  auto* device = New<TImageCanvasDevice>();
  AddElement(device);
  SetDevice(device);
}

void TPrintDialogTool::LinkDeviceToForm() {
  TPrnDlg* form = PrnDlg();
  if (TImageCanvasDevice* device = PreviewDevice(); device && form) device->SetImage(*form->Image);
}

void TPrintDialogTool::CreateInterpret() {
  auto* interpret = New<TUniversalInterpret>();
  interpret->SetScript(CreateFenraInterpretScript());
  SetInterpret(interpret);
}

void TPrintDialogTool::LinkInterpretToDevice() {
  if (TInterpret* interpret = GetInterpret()) interpret->SetDevice(GetDevice());
}

TImageCanvasDevice* TPrintDialogTool::PreviewDevice() const {
  return dynamic_cast<TImageCanvasDevice*>(GetDevice());
}

void TPrintDialogTool::OnFormShow() {
  inherited::OnFormShow();
  PostMsg(tm_Review, this, nullptr, false);
}

void TPrintDialogTool::On_tm_Review(TUlmarMessage*& message, bool& handled) {
  auto* scene = dynamic_cast<TRectEntity*>(GetInput());
  TImageCanvasDevice* device = PreviewDevice();
  // Leaving here keeps the message unhandled and the page untouched.
  if (!scene || !device || !device->GetBitmap()) return;
  device->SetupPage(nullptr);
  device->Page()->SetColor(0x808080);
  // Refitted at each review, since Recompute may have changed the scene's rectangle. It has to
  // precede the inherited call, which draws with this projection.
  device->Projection()->ChangeProjectionByRectangle(scene->GetRect(), device->Page());
  inherited::On_tm_Review(message, handled);
  handled = true;
}

void TPrintDialogTool::CreateForm() {
  auto* form = new TPrnDlg(nullptr);
  form->SetTool(this);
  form->SetIsPossibleToClose(false);
  // The form's handlers hold the tool weakly, so a click that arrives after the tool is gone does
  // nothing. They hold the form as a plain pointer, which is enough because they belong to the
  // form or to its own controls.
  const TWeakRef<TPrintDialogTool> self = this;
  auto post = [self](int32_t kind) {
    return [self, kind](TComponent&) {
      if (TPrintDialogTool* tool = self.Get()) tool->PostMsg(kind, tool, nullptr, false);
    };
  };
  form->b_FitToPage->OnClick = post(tm_FitToPage);
  form->b_CenterPage->OnClick = post(tm_CenterPage);
  form->b_RasterLines->OnClick = post(tm_RasterLines);
  // Locks the settings as soon as Tisk is pressed; DoIt still works through the changes posted
  // before that.
  form->OKBtn->OnClick = [form](TComponent&) { form->EnableSettings(false); };
  form->HelpBtn->OnClick = [](TComponent&) { HelpJump(kPrintDialogHelp); };
  // Cancel on the progress window only asks the page loop to stop; the print tool frees
  // the dialog when the loop is over.
  form->CancelBtn->OnClick = [self, form](TComponent&) {
    form->Timer->SetEnabled(false);
    // While the dialog is modal Printing is false, so Cancel does not set the abort flag there;
    // DoIt learns of it from ShowModal's answer.
    if (TPrintDialogTool* tool = self.Get(); tool && form->Printing) tool->Abort();
  };
  form->OnShow = [self](TComponent&) {
    if (TPrintDialogTool* tool = self.Get()) tool->OnFormShow();
  };
  form->Timer->OnTimer = [form](TComponent&) {
    form->lbTime->SetCaption(Clock(PrintClockNow() - form->StartTime));
  };
  SetForm(form);
}

void TPrintDialogTool::BeforeDestruction() {
  FreeScene();
  inherited::BeforeDestruction();
}

TPrnDlg* TPrintDialogTool::PrnDlg() const { return dynamic_cast<TPrnDlg*>(Form()); }

void TPrintDialogTool::SetPrintDevice(TPrintDevice* device) { device_ = device; }
TPrintDevice* TPrintDialogTool::GetPrintDevice() const { return device_.Get(); }
TDesktop* TPrintDialogTool::GetDesktop() const { return desktop_.Get(); }

// Drops the scene and each reference to it, so the next GetPrintPages starts with new sheets. The
// desktop being printed is not freed, and desktop_ goes on naming it.
void TPrintDialogTool::FreeScene() {
  if (TDesktop* scene = scene_.Get()) scene->Free();
  scene_ = nullptr;
  pages_ = nullptr;
  // The inherited setter is needed: this class's own SetInput ignores anything that is not a
  // desktop, null included, and would leave the freed scene as input.
  inherited::SetInput(nullptr);
  TTool::SetOutput(nullptr);
}

void TPrintDialogTool::SetInput(TElement* element) {
  auto* desktop = dynamic_cast<TDesktop*>(element);
  if (!desktop) return;
  FreeScene();
  desktop_ = desktop;
  // The preview: the sheets over a red frame of the desktop.
  auto* scene = New<TDesktop>();
  // Set before GetPrintPages is called: with scene_ still empty that method would add the sheets
  // to the tool itself, though they are added to the scene below.
  scene_ = scene;
  auto* frame = New<TDrawRectangle>();
  frame->SetByDoubleRect(desktop->GetRect()->GetDoubleRect());
  frame->PenWidth = 0.002;
  frame->PenColor = 255;
  frame->PenStyle = psSolid;
  frame->BrushColor = 0xFFFFFF;
  frame->BrushStyle = bsClear;
  inherited::SetInput(scene);
  try {
    if (TPrintPages* pages = GetPrintPages()) {
      pages->SetDesktop(desktop);
      scene->AddElement(pages);
    }
  } catch (const Exception&) {
    // A desktop that cannot be cut still shows its frame.
  }
  scene->AddElement(frame);
}

// Makes the sheets on first use and returns the same ones until FreeScene. MultiPage is read only
// at that moment, so SetMultiPage has to come before SetInput to have an effect on them.
TPrintPages* TPrintDialogTool::GetPrintPages() {
  if (!device_.Get()) return nullptr;
  if (!pages_.Get()) {
    auto* pages = New<TPrintPages>();
    pages->SetDevice(device_.Get());
    pages->SetMultiPage(MultiPage);
    pages_ = pages;
    // Held by the scene once added; until then by the tool's output alone.
    if (!scene_.Get()) AddElement(pages);
    // A set Output also tells TPrint::OpenDialog that there is something to print.
    TTool::SetOutput(pages);
  }
  return pages_.Get();
}

double TPrintDialogTool::GetScale() { return GetPrintPages() ? GetPrintPages()->GetScale() : 1; }
void TPrintDialogTool::SetScale(double scale) {
  if (TPrintPages* pages = GetPrintPages()) pages->SetScale(scale);
}

void TPrintDialogTool::PutStartTime(double time) {
  if (TPrnDlg* form = PrnDlg()) {
    form->StartTime = time;
    // The day, month, year and the space after them take 11 characters, so only the time of day is
    // left for the label.
    form->lbStart->SetCaption(TimeOfDay(time).substr(11));
  }
}

void TPrintDialogTool::PutPageNo(const std::string& text) {
  if (TPrnDlg* form = PrnDlg()) form->SetCaption(text);
}

bool TPrintDialogTool::PagesOnly() const {
  const TPrnDlg* form = PrnDlg();
  // The page choice counts only in a multi-page job; otherwise its group is hidden and the
  // button's state means nothing.
  return form && MultiPage && form->r_Pages->Checked();
}

bool TPrintDialogTool::ReadPageList(int count) {
  // An empty list stands for all pages, and it is also what a refused text leaves behind, so the
  // caller has to check the result before using PageList. An accepted text never gives an empty
  // list, because ParsePageList refuses an empty item.
  page_list_.clear();
  if (!PagesOnly()) return true;
  const std::optional<std::set<int>> pages = ParsePageList(PrnDlg()->ed_Pages->Text(), count);
  if (!pages) {
    ShowError("Chybný seznam stránek: " + PrnDlg()->ed_Pages->Text());
    return false;
  }
  page_list_ = *pages;
  return true;
}

void TPrintDialogTool::Recompute() {
  TPrintPages* pages = pages_.Get();
  // The sheets come first, as their count and extent are used below.
  if (pages) pages->PreparePages();
  TDesktop* scene = scene_.Get();
  TDesktop* desktop = desktop_.Get();
  if (!scene || !desktop) return;
  // Starts again from the desktop's own rectangle before taking in the sheets, so the scene can
  // also shrink when a new scale or overlap needs less room.
  scene->SetByDoubleRect(desktop->GetRect()->GetDoubleRect());
  if (pages && pages->GetPagesCount() > 0) scene->UpdateRect(pages);
  PostMsg(tm_Review, this, nullptr, false);
}

// Sets the form from the stored settings, asks the user unless silent, and returns with the
// progress window open. The page loop itself is run by the caller, TPrint.
void TPrintDialogTool::DoIt() {
  TPrnDlg* form = PrnDlg();
  if (!GetInput() || !form) return;
  const size_t slash = FileName.find_last_of("\\/");
  // Either kind of slash ends the directory part: "out/map.ps" shows as "map.ps", and a name
  // without a slash is shown whole.
  const std::string name = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
  const bool raster = MainTool() && MainTool()->GetIniBoolean(kSection, kRasterKey, false);
  form->b_RasterLines->SetChecked(raster);
  if (TPrintDevice* device = GetPrintDevice()) device->ThickLines = raster;
  form->b_CenterPage->SetChecked(true);
  if (TPrintPages* pages = GetPrintPages()) pages->SetCentering(true);
  ProcessPendingMessages();  // the clicks of the settings above
  Recompute();
  form->g_Pages->SetVisible(MultiPage);
  form->SetSilentMode(SilentMode);
  form->SetCaption("Příprava tisku: " + name);
  std::vector<std::string> printers = PrinterNames();
  // A printer the caller named stays offered though CUPS does not list it (yet).
  if (!PrinterName.empty() &&
      std::find(printers.begin(), printers.end(), PrinterName) == printers.end())
    printers.push_back(PrinterName);
  form->cb_Printer->SetItems(printers);
  // Stays 0 when PrinterName is empty or is first in the list; any other name is sure to be found,
  // as it was added above if it was missing.
  int chosen = 0;
  for (size_t i = 0; i < printers.size(); ++i)
    if (printers[i] == PrinterName) chosen = static_cast<int>(i);
  form->cb_Printer->SetItemIndex(chosen);
  if (!SilentMode) {
    const TWeakRef<TPrintDialogTool> self = this;
    const int answer = form->ShowModal();
    // The modal loop handles events, and the tool may be freed during it. Nothing of the tool or
    // the form may be touched before this test.
    if (!self.Get()) return;
    ProcessPendingMessages();  // what the user changed before pressing Tisk
    if (answer != mrOk) {
      Result = 2;
      // Clears Output along with the scene, which is how the caller sees that the user cancelled.
      FreeScene();
      return;
    }
  }
  Result = 1;
  // With no item chosen the caller's printer name is kept.
  if (form->cb_Printer->ItemIndex() >= 0) PrinterName = form->cb_Printer->Text();
  form->SetCaption("Tisk: " + name);
  form->Show();
  // From here on Cancel means Abort, and EndOfJob may announce the end of the job.
  form->Printing = true;
  form->Timer->SetEnabled(true);
}

void TPrintDialogTool::EndOfJob(bool failed, const std::string& printerName) {
  TPrnDlg* form = PrnDlg();
  if (!form) return;
  form->Timer->SetEnabled(false);
  // Worked out before Printing is cleared on the next line. A job that failed, was cancelled, ran
  // silently or never reached the progress window ends without a message.
  const bool told = form->Printing && !failed && !aborted_ && !form->SilentMode && !SilentMode;
  form->Printing = false;
  form->Hide();
  if (told) {
    const double end = PrintClockNow();
    ShowMessage(TimeOfDay(end) + "\r\r" + "Ukončen tisk na \"" + printerName + "\"\r\r" +
                "Trvání: " + Clock(end - form->StartTime));
  }
}

void TPrintDialogTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  inherited::HandleMessage(message, handled);
  // The inherited handler goes first and, having the pointer by reference, can also clear it, so
  // both are tested before the switch.
  if (handled || !message) return;
  switch (message->Message) {
    case tm_FitToPage: on_tm_FitToPage(message, handled); break;
    case tm_PrintScaleChanged: on_tm_PrintScaleChanged(message, handled); break;
    case tm_PrintOverlapChanged: on_tm_PrintOverlapChanged(message, handled); break;
    case tm_CenterPage: on_tm_CenterPage(message, handled); break;
    case tm_RasterLines: on_tm_RasterLines(message, handled); break;
    case tm_RePaint:
      handled = true;
      if (TPrnDlg* form = PrnDlg()) form->Image->Refresh();
      break;
    default: break;
  }
}

void TPrintDialogTool::on_tm_FitToPage(TUlmarMessage*&, bool&) {
  TPrnDlg* form = PrnDlg();
  TPrintPages* pages = GetPrintPages();
  TDesktop* desktop = GetDesktop();
  // Unticking the box changes nothing: the last scale stays. Sheets that are not null also prove
  // that the print device exists, so it is used below without a test.
  if (!form || !pages || !desktop || !form->b_FitToPage->Checked()) return;
  TPrintDevice* device = GetPrintDevice();
  // The overlap is lost on both sides. A sheet 0.21 wide with an overlap of 0.01 leaves 0.19, so a
  // desktop 190 wide needs a scale of 1000.
  const double w = device->GetRealWidth() - 2 * pages->GetOverlap();
  const double h = device->GetRealHeight() - 2 * pages->GetOverlap();
  if (!(w > 0) || !(h > 0)) return;
  // The larger ratio wins, so the desktop fits in both directions.
  const double scale = std::max((desktop->GetMaxX() - desktop->GetMinX()) / w,
                                (desktop->GetMaxY() - desktop->GetMinY()) / h);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", scale);
  form->ed_Scale->SetText(text);
  // The sheets get the exact scale; only the text in the edit is rounded to two decimals.
  pages->SetScale(scale);
  Recompute();
}

void TPrintDialogTool::on_tm_PrintScaleChanged(TUlmarMessage*&, bool&) {
  TPrnDlg* form = PrnDlg();
  double scale = 0;
  if (!form || !TryStrToFloat(form->ed_Scale->Text(), scale)) return;
  SetScale(scale);
  // A typed scale replaces the fitted one. If unticking posts tm_FitToPage, its handler returns at
  // once because the box is no longer checked.
  form->b_FitToPage->SetChecked(false);
  Recompute();
}

void TPrintDialogTool::on_tm_PrintOverlapChanged(TUlmarMessage*&, bool&) {
  TPrnDlg* form = PrnDlg();
  int64_t overlap = 0;
  if (!form || !TryStrToInt(form->ed_Overlap->Text(), overlap)) return;
  // Millimetres become metres: 5 gives 0.005.
  if (TPrintPages* pages = GetPrintPages()) pages->SetOverlap(overlap / 1000.0);
  form->b_FitToPage->SetChecked(false);
  Recompute();
}

void TPrintDialogTool::on_tm_CenterPage(TUlmarMessage*&, bool&) {
  TPrnDlg* form = PrnDlg();
  if (TPrintPages* pages = GetPrintPages(); pages && form)
    pages->SetCentering(form->b_CenterPage->Checked());
  Recompute();
}

void TPrintDialogTool::on_tm_RasterLines(TUlmarMessage*&, bool& handled) {
  handled = true;
  TPrnDlg* form = PrnDlg();
  if (!form) return;
  const bool on = form->b_RasterLines->Checked();
  // DoIt reads the same key, so the choice is offered again at the next print.
  if (TOldMainTool* main = MainTool()) main->SetIniBoolean(kSection, kRasterKey, on);
  if (TPrintDevice* device = GetPrintDevice()) device->ThickLines = on;
}

void TPrintDialogTool::on_tm_QuitTask(TUlmarMessage*& message, bool& handled) {
  // Stopped first, so that no further tick writes to the form while the task is being taken down.
  if (TPrnDlg* form = PrnDlg()) form->Timer->SetEnabled(false);
  FreeScene();
  inherited::on_tm_QuitTask(message, handled);
}

}  // namespace ulmar
