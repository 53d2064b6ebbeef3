#pragma once
// The print dialog: the form that sets the print scale, overlap, centring, fitting and line
// rasterizing of a desktop's sheets and which pages go out, and then stands as the progress
// window of the job. Cancel there asks the print tool to stop at the next sheet; the tool
// that runs the page loop frees the dialog only after it, so nothing is freed under it.
#include <cstdint>
#include <set>
#include <string>

#include "shell/forms/form_tools.h"

namespace ulmar {

class TCheckBox;
class TComboBox;
class TDesktop;
class TDrawRectangle;
class TEdit;
class TGroupBox;
class TImage;
class TImageCanvasDevice;
class TLabel;
class TPanel;
class TPrintDevice;
class TPrintPages;
class TRadioButton;
class TTimerComponent;

// Seconds since the epoch: the start and end times of a job.
double PrintClockNow();

class TPrnDlg : public TUlmarDialog_Form {
public:
  explicit TPrnDlg(TComponent* owner = nullptr);

  // The preview of the sheets over the desktop's frame; its bitmap is the image's size.
  TPanel* PreviewPanel = nullptr;
  TImage* Image = nullptr;
  TButton* OKBtn = nullptr;      // "Tisk"
  TButton* CancelBtn = nullptr;  // "Storno"
  TButton* HelpBtn = nullptr;
  TComboBox* cb_Printer = nullptr;  // the printers of PrinterNames()
  TCheckBox* b_FitToPage = nullptr;
  TCheckBox* b_CenterPage = nullptr;
  TCheckBox* b_CutMark = nullptr;
  TCheckBox* b_RasterLines = nullptr;
  TEdit* ed_Scale = nullptr;
  TEdit* ed_Overlap = nullptr;
  TGroupBox* g_Pages = nullptr;
  TRadioButton* r_AllPages = nullptr;
  TRadioButton* r_Pages = nullptr;
  TEdit* ed_Pages = nullptr;
  TLabel* lbStart = nullptr;
  TLabel* lbTime = nullptr;
  TTimerComponent* Timer = nullptr;

  bool SilentMode = false;
  bool Printing = false;
  double StartTime = 0;  // seconds since the epoch

  // Disables the settings while silent (or printing), enables them otherwise.
  void SetSilentMode(bool silent);
  // The settings (and Tisk) can be changed, or not once the job runs.
  void EnableSettings(bool enabled);
  // The user leaves the scale or overlap edit: a number posts 195 (196), anything else
  // keeps the focus there and changes nothing. Whether the text was taken.
  bool LeaveScale();
  bool LeaveOverlap();
};

class TPrintDialogTool : public TUlmarDialog {
  ULMAR_CLASS(TPrintDialogTool, TUlmarDialog)

  bool MultiPage = false;
  bool SilentMode = false;
  std::string FileName;
  std::string PrinterName;  // offered first; the one chosen after OK

  // The constructor's virtual part after the form: the preview's device and renderer.
  void AfterConstruction() override;
  void CreateForm() override;
  // A device that draws into the preview image's bitmap.
  virtual void CreateDevice();
  virtual void LinkDeviceToForm();
  // A universal renderer with the default script, so the preview draws as the map does.
  virtual void CreateInterpret();
  virtual void LinkInterpretToDevice();
  void Show() { SetVisible(true); }
  void BeforeDestruction() override;
  TPrnDlg* PrnDlg() const;

  void SetPrintDevice(TPrintDevice* device);
  TPrintDevice* GetPrintDevice() const;
  TImageCanvasDevice* PreviewDevice() const;
  // Anything but a desktop is ignored.
  void SetInput(TElement* element) override;
  TDesktop* GetDesktop() const;
  // Made once with the print device and MultiPage, and held as Output; nil without a device.
  TPrintPages* GetPrintPages();
  double GetScale();
  void SetScale(double scale);
  void SetMultiPage(bool on) { MultiPage = on; }
  void SetSilentMode(bool on) { SilentMode = on; }
  void SetFileName(const std::string& name) { FileName = name; }
  void PutStartTime(double time);
  void PutPageNo(const std::string& text);

  // The modal dialog (none when silent), then the progress window. Output stays nil when
  // the user cancels or the page list is malformed.
  void DoIt() override;
  // The pages that "Pouze stránky:" names (empty for all), of a count of pages.
  const std::set<int>& PageList() const { return page_list_; }
  bool PagesOnly() const;
  // Cancel was pressed on the progress window: the page loop stops at the next sheet.
  bool Aborted() const { return aborted_; }
  void Abort() { aborted_ = true; }
  // The job is over: the timer stops and, unless silent or failed, the end is told.
  void EndOfJob(bool failed, const std::string& printerName);

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  virtual void on_tm_FitToPage(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_PrintScaleChanged(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_PrintOverlapChanged(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_CenterPage(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_RasterLines(TUlmarMessage*& message, bool& handled);
  void on_tm_QuitTask(TUlmarMessage*& message, bool& handled) override;
  // The preview scene fitted to the preview on a grey page and drawn.
  void On_tm_Review(TUlmarMessage*& message, bool& handled) override;
  // Showing the form redraws the preview.
  void OnFormShow() override;

  // Only "Pouze stránky:" with a count of pages: the list parsed, or false with a message.
  bool ReadPageList(int count);

  static void DescribeProperties(PropertyBuilder<TPrintDialogTool>& b);

private:
  void FreeScene();
  // The sheets laid anew, the scene's rectangle taken round them and the preview redrawn.
  void Recompute();

  TWeakRef<TPrintDevice> device_;
  TWeakRef<TDesktop> desktop_;
  TWeakRef<TPrintPages> pages_;
  TWeakRef<TDesktop> scene_;
  std::set<int> page_list_;
  bool aborted_ = false;
};

}  // namespace ulmar
