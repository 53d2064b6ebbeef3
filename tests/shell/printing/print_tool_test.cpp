// The print tool on the virtual printer: a desktop cut into A4 sheets with an overlap, one
// PDF page per sheet centred on the sheet at the print scale; silent and file modes; a
// multi-page desktop's page list; Cancel during the page loop (no use after free, no file);
// a failing page reported without the end message; a CUPS printer fed through a fake `lp`;
// the dialog's preview; a small model drawn by the real renderers, its pages rasterised;
// the platform's printer as the program's own; the dialog's help.
#include "shell/printing/print_tool.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "cartography/desktops/desktops.h"
#include "cartography/desktops/print_pages.h"
#include "exchange/sister/interprets/fenra_script_creator.h"
#include "model/core/class_registry.h"
#include "platform/application/application.h"
#include "platform/application/user_service.h"
#include "platform/canvas/bitmap.h"
#include "platform/canvas/virtual_printer.h"
#include "platform/text/file_name_text.h"
#include "render/devices/canvas_device.h"
#include "render/interprets/interpret.h"
#include "render/universal/universal_interpret.h"
#include "shell/printing/help_jump.h"
#include "shell/printing/page_list.h"
#include "shell/printing/print_dialog.h"
#include "shell/printing/printer_queue.h"
#include "shell_test_support.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

// Draws a box round the centre of what the device shows and records where that was.
class TSheetInterpret : public TInterpret {
  ULMAR_CLASS(TSheetInterpret, TInterpret)

  std::vector<TDoubleCoord> centres;
  std::vector<double> scales;
  std::function<void(int)> onSheet;  // called with the sheet's index before it is drawn
  int failAt = -1;

  void DoIt() override {
    const int index = static_cast<int>(centres.size());
    if (onSheet) onSheet(index);
    if (index == failAt) throw EInvalidOperation("sheet failed");
    TPageProjection* p = GetDevice()->Projection();
    centres.push_back({p->Center_X, p->Center_Y});
    scales.push_back(p->Scale);
    TCanvas* canvas = static_cast<TCanvasDevice*>(GetDevice())->GetCanvas();
    canvas->Rectangle(100, 100, 400, 400);
  }
};
ULMAR_DEFINE_CLASS(TSheetInterpret, "Test")

std::string Run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

int PdfPages(const std::string& pdf) {
  const std::string info = Run("pdfinfo '" + pdf + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class PrintTool : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    Printer().SetPaper(210, 297);
    Printer().SetResolution(100, 100);
    Printer().OutputDirectory = dir.Path().string();
    model = New<TEntity>();
    root->AddElement(model);
    interpret = New<TSheetInterpret>();
    root->AddElement(interpret);
    screen = New<TCanvasDevice>();
    interpret->Reset(screen);
    interpret->SetInput(model);
  }
  void BeforeCounting() override {
    ShellTest::BeforeCounting();
    if (!GetUlmarClass("TSheetInterpret")) RegisterUlmarClass(TSheetInterpret::StaticClass());
  }
  void TearDown() override {
    Printer().OutputDirectory.clear();
    ShellTest::TearDown();
  }
  // A3 landscape: three A4 columns and two rows with 10 mm of overlap at 1:1.
  TDesktop* AddDesktop() {
    auto* desktop = New<TDesktop>();
    desktop->SetByDoubleRect({0, 0, 0.420, 0.297});
    model->AddElement(desktop);
    return desktop;
  }
  // The dialog's settings as the user types them, then Tisk.
  void Answer(const std::string& scale, const std::string& overlap, const std::string& pages = {}) {
    gui->QueueResponder([=](TForm& form) {
      auto& dlg = dynamic_cast<TPrnDlg&>(form);
      dlg.ed_Scale->UserSetText(scale);
      dlg.LeaveScale();
      dlg.ed_Overlap->UserSetText(overlap);
      dlg.LeaveOverlap();
      if (!pages.empty()) {
        dlg.r_Pages->UserClick();
        dlg.ed_Pages->UserSetText(pages);
      }
      return mrOk;
    });
  }
  std::unique_ptr<TPrint, void (*)(TPrint*)> Tool() {
    auto* tool = New<TPrint>();
    tool->SetInput(interpret);
    return {tool, [](TPrint* t) { t->Free(); }};
  }
  std::vector<std::string> Texts() { return user->Texts(); }
  // The model printed into the file by a universal renderer with the default script, as the
  // map window draws it; whether the job went out whole.
  bool PrintWithRenderers(const std::string& file) {
    ElementPtr<TUniversalInterpret> renderer(New<TUniversalInterpret>());
    renderer->SetScript(CreateFenraInterpretScript());
    ElementPtr<TCanvasDevice> device(New<TCanvasDevice>());
    renderer->Reset(device.get());
    renderer->SetInput(model);
    ElementPtr<TPrint> tool(New<TPrint>());
    tool->SetInput(renderer.get());
    tool->FileName = file;
    tool->DoIt();
    renderer->Reset(nullptr);
    return tool->Succeeded();
  }

  ScratchDir dir;
  ScopedHeadlessUser user;
  TEntity* model = nullptr;
  TSheetInterpret* interpret = nullptr;
  TCanvasDevice* screen = nullptr;
};

TEST_F(PrintTool, ADesktopGoesOutSheetBySheetWithTheOverlap) {
  AddDesktop();
  Answer("1", "10");
  auto tool = Tool();
  tool->FileName = dir.File("desk.pdf");
  tool->DoIt();
  ASSERT_TRUE(tool->Succeeded()) << ::testing::PrintToString(Texts());
  // 420 mm in steps of the page less the overlap (827 x 1169 pixels at 100 dpi).
  const double w = 827 * 0.0254 / 100, h = 1169 * 0.0254 / 100;
  ASSERT_EQ(interpret->centres.size(), 6u);
  EXPECT_EQ(PdfPages(dir.File("desk.pdf")), 6);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(interpret->scales[i], 1);
    EXPECT_NEAR(interpret->centres[i].X - interpret->centres[i / 3 * 3].X, (i % 3) * (w - 0.01),
                1e-9);
    EXPECT_NEAR(interpret->centres[i].Y - interpret->centres[i % 3].Y, (i / 3) * (h - 0.01), 1e-9);
  }
  // Centred: the sheets stand out of the desktop alike on both sides.
  const double left = interpret->centres[0].X - w / 2, right = interpret->centres[2].X + w / 2;
  EXPECT_NEAR(left - 0, 0.420 - right, 1e-9);
  // The interpret has its screen back, the end is told and the owners hear the end of print.
  EXPECT_EQ(interpret->GetDevice(), screen);
  EXPECT_FALSE(interpret->Printing);
  ASSERT_FALSE(Texts().empty());
  EXPECT_NE(Texts().back().find("Ukončen tisk na \"ULMAR PDF\""), std::string::npos);
  EXPECT_EQ(tool->Dialog(), nullptr);
}

TEST_F(PrintTool, AtTenThousandAnA0DesktopNeedsManyMoreSheetsThanAtOne) {
  // Scale 2 halves the sheets' count on each side of an A0 desktop.
  auto* desktop = AddDesktop();
  desktop->SetByDoubleRect({0, 0, 0.841, 1.189});
  Answer("2", "10");
  auto tool = Tool();
  tool->DoIt();
  ASSERT_TRUE(tool->Succeeded());
  EXPECT_EQ(interpret->centres.size(), 9u);
  EXPECT_DOUBLE_EQ(interpret->scales[0], 2);
  // Without a file of its own the job is named by its title in the output directory.
  EXPECT_EQ(PdfPages(dir.File("ULMAR tisk.pdf")), 9);
}

TEST_F(PrintTool, SilentModeShowsNoDialogAndNoEndMessage) {
  AddDesktop();
  auto tool = Tool();
  tool->SetSilentMode(true);
  tool->FileName = dir.File("silent.pdf");
  tool->DoIt();
  EXPECT_TRUE(tool->Succeeded());
  EXPECT_TRUE(gui->ModalForms().empty());
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
  // The dialog's settings as they stand: 1:1 without overlap, two sheets.
  EXPECT_EQ(interpret->centres.size(), 2u);
  EXPECT_EQ(PdfPages(dir.File("silent.pdf")), 2);
}

TEST_F(PrintTool, ACancelledDialogAbortsTheJob) {
  AddDesktop();
  gui->QueueResponder([](TForm&) { return mrCancel; });
  auto tool = Tool();
  tool->FileName = dir.File("none.pdf");
  tool->DoIt();
  EXPECT_FALSE(tool->Succeeded());
  EXPECT_TRUE(interpret->centres.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.pdf")));
  EXPECT_FALSE(Printer().Printing());
}

TEST_F(PrintTool, CancelOnTheProgressWindowStopsTheLoopBeforeTheDialogGoes) {
  AddDesktop();
  Answer("1", "10");
  auto tool = Tool();
  tool->FileName = dir.File("cancel.pdf");
  TPrint* print = tool.get();
  interpret->onSheet = [print](int index) {
    if (index != 2) return;
    TPrnDlg* form = print->Dialog()->PrnDlg();
    ASSERT_TRUE(form->Visible());  // the progress window
    form->CancelBtn->UserClick();
    form->UserClose();
  };
  tool->DoIt();
  EXPECT_FALSE(tool->Succeeded());
  EXPECT_EQ(interpret->centres.size(), 3u);  // the sheet under way ends, no other begins
  EXPECT_FALSE(std::filesystem::exists(dir.File("cancel.pdf")));
  for (const std::string& text : Texts()) EXPECT_EQ(text.find("Ukončen tisk"), std::string::npos);
  EXPECT_EQ(interpret->GetDevice(), screen);
}

TEST_F(PrintTool, AFailingSheetIsReportedAndTheEndIsNotTold) {
  AddDesktop();
  Answer("1", "10");
  interpret->failAt = 1;
  auto tool = Tool();
  tool->FileName = dir.File("failed.pdf");
  tool->DoIt();
  EXPECT_FALSE(tool->Succeeded());
  ASSERT_EQ(Texts().size(), 1u) << ::testing::PrintToString(Texts());
  EXPECT_EQ(Texts()[0], "Problémy s tiskem: sheet failed");
  EXPECT_FALSE(std::filesystem::exists(dir.File("failed.pdf")));
  EXPECT_FALSE(interpret->Printing);
}

TEST_F(PrintTool, APlainDrawingPrintsOneSheetAtTheScreensCentreWithoutDialog) {
  screen->Projection()->ChangeProjection({1000, 2000}, 10000, screen->Page());
  auto tool = Tool();
  tool->FileName = dir.File("plain.pdf");
  tool->DoIt();
  EXPECT_TRUE(tool->Succeeded());
  EXPECT_TRUE(gui->ModalForms().empty());
  ASSERT_EQ(interpret->centres.size(), 1u);
  EXPECT_NEAR(interpret->centres[0].X, 1000, 1e-9);
  EXPECT_NEAR(interpret->scales[0], 10000, 1e-9);
  EXPECT_EQ(PdfPages(dir.File("plain.pdf")), 1);
}

TEST_F(PrintTool, ErrorsBeforeTheJob) {
  auto tool = Tool();
  interpret->Reset(nullptr);
  screen->Free();
  tool->DoIt();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Není nastaveno zařízení interpretru"});
}

// The preview draws the sheets, white with black borders, on a grey page and the desktop's
// red frame over them, through the default renderers; a new scale lays and draws them anew.
TEST_F(PrintTool, ThePreviewDrawsTheSheetsOverTheDesktopsFrame) {
  TDesktop* desktop = AddDesktop();
  std::vector<uint32_t> first, second;
  int sheets = 0;
  gui->QueueResponder([&](TForm& form) {
    auto& dlg = dynamic_cast<TPrnDlg&>(form);
    ProcessPendingMessages();
    const TBitmap& bitmap = dlg.Image->Bitmap();
    EXPECT_EQ(bitmap.Width(), dlg.Image->Width());
    auto* tool = dynamic_cast<TPrintDialogTool*>(dlg.Tool());
    TPageProjection* p = tool->GetDevice()->Projection();
    // Near a pixel (one pixel either way), whether the colour is there.
    auto near = [&bitmap](TPoint at, uint32_t colour) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = at.X + dx, y = at.Y + dy;
          if (x >= 0 && y >= 0 && x < bitmap.Width() && y < bitmap.Height() &&
              bitmap.Pixel(x, y) == colour)
            return true;
        }
      return false;
    };
    const double midY = (desktop->GetMinY() + desktop->GetMaxY()) / 2;
    EXPECT_TRUE(near(p->GetPagePoint(desktop->GetMinX(), midY), 0x0000FF)) << "the frame";
    EXPECT_TRUE(near(p->GetPagePoint(desktop->GetMaxX(), midY), 0x0000FF));
    TPrintPages* pages = tool->GetPrintPages();
    sheets = pages->GetPagesCount();
    TDrawRectangle* second_sheet = pages->GetPrintPage(1);
    const double sheetMidY = (second_sheet->GetMinY() + second_sheet->GetMaxY()) / 2;
    EXPECT_TRUE(near(p->GetPagePoint(second_sheet->GetMinX(), sheetMidY), 0)) << "a sheet's edge";
    EXPECT_EQ(bitmap.Pixel(p->GetPageX((second_sheet->GetMinX() + second_sheet->GetMaxX()) / 2),
                           p->GetPageY(sheetMidY)),
              0xFFFFFFu);
    EXPECT_EQ(bitmap.Pixel(0, 0), 0x808080u) << "the page beside the sheets";
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) first.push_back(bitmap.Pixel(x, y));
    dlg.ed_Scale->UserSetText("2");
    dlg.LeaveScale();
    ProcessPendingMessages();
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) second.push_back(bitmap.Pixel(x, y));
    return mrCancel;
  });
  Tool()->DoIt();
  EXPECT_EQ(sheets, 2);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second) << "one sheet at 1:2 is drawn anew";
}

// A PDF page rasterised in grey (pdftoppm), row by row from the top.
struct GreyPage {
  int width = 0, height = 0;
  std::string pixels;
  int At(int x, int y) const { return static_cast<unsigned char>(pixels[size_t(y) * width + x]); }
};

GreyPage Rasterise(const std::string& pdf, int page, int dpi, const std::string& stem) {
  Run("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
      std::to_string(page) + " -singlefile '" + pdf + "' '" + stem + "'");
  std::ifstream in(stem + ".pgm", std::ios::binary);
  std::string magic;
  GreyPage grey;
  int depth = 0;
  in >> magic >> grey.width >> grey.height >> depth;
  in.get();
  grey.pixels.assign(size_t(grey.width) * grey.height, '\0');
  in.read(grey.pixels.data(), std::streamsize(grey.pixels.size()));
  if (magic != "P5" || !in) grey = {};
  return grey;
}

// A small model drawn by the default renderers: the desktop of two A4 sheets holds a black
// box and a text on each half. Each PDF page, rasterised, shows its sheet's half where the
// sheet lies.
TEST_F(PrintTool, TheRealRenderersDrawEachSheetWhereItLies) {
  TDesktop* desktop = AddDesktop();
  desktop->BrushStyle = bsClear;
  struct Mark {
    const char* text;
    double x;  // the box's left, in metres of the desktop
  } marks[] = {{"LEVA", 0.05}, {"PRAVA", 0.26}};
  for (const Mark& m : marks) {
    auto* box = New<TDrawRectangle>();
    box->SetByDoubleRect({m.x, 0.10, m.x + 0.08, 0.18});
    box->BrushStyle = bsSolid;
    box->BrushColor = clBlack;
    desktop->AddElement(box);
    auto* text = New<TText>();
    text->Text = m.text;
    text->SetByDoubleRect({m.x, 0.22, m.x + 0.08, 0.24});
    desktop->AddElement(text);
  }
  Answer("1", "0");
  ASSERT_TRUE(PrintWithRenderers(dir.File("rendered.pdf"))) << ::testing::PrintToString(Texts());
  const std::string pdf = dir.File("rendered.pdf");
  ASSERT_EQ(PdfPages(pdf), 2);
  EXPECT_NE(test::Run("pdfinfo '" + pdf + "'").find("595.44 x 841.68 pts"), std::string::npos)
      << "A4 at 100 dpi: 827 by 1169 pixels";
  // The sheets, centred on the desktop: 827 pixels at 100 dpi each.
  const double w = 827 * 0.0254 / 100, h = 1169 * 0.0254 / 100;
  const double left = 0.21 - w, bottom = 0.1485 - h / 2;
  constexpr int kDpi = 50;
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const GreyPage grey = Rasterise(pdf, page, kDpi, dir.File("page" + std::to_string(page)));
    ASSERT_GT(grey.width, 0);
    const double sheetLeft = left + (page - 1) * w;
    auto pixel = [&](double x, double y) {
      const int px = int((x - sheetLeft) / w * grey.width);
      const int py = int((bottom + h - y) / h * grey.height);
      return px >= 0 && py >= 0 && px < grey.width && py < grey.height ? grey.At(px, py) : -1;
    };
    const Mark& own = marks[page - 1];
    EXPECT_LT(pixel(own.x + 0.04, 0.14), 64) << "the sheet's own box, black where it lies";
    EXPECT_GT(pixel(own.x + 0.04, 0.20), 192) << "white above it";
    EXPECT_GT(pixel(own.x - 0.02, 0.14), 192) << "white beside it";
    // The text is drawn as outlines (the PDF keeps vectors, no fonts): ink in its box.
    int ink = 0, all = 0;
    for (double x = own.x; x < own.x + 0.08; x += 0.001)
      for (double y = 0.22; y < 0.24; y += 0.001, ++all) ink += pixel(x, y) < 128;
    EXPECT_GT(ink, all / 20) << "the sheet's own text";
    EXPECT_LT(ink, all / 2) << "letters, not a box";
  }
}

// At 1:10 000 with 10 mm of overlap a 4 by 2.97 km desktop takes four A4 sheets; page i of
// the PDF is sheet i of the print pages: a box of its own size at each sheet's centre shows
// at the page's centre, as wide as 1:10 000 makes it.
TEST_F(PrintTool, AtTenThousandEachPageShowsItsSheetOfThePrintPages) {
  TDesktop* desktop = AddDesktop();
  desktop->SetByDoubleRect({0, 0, 4000, 2970});
  desktop->BrushStyle = bsClear;
  std::vector<double> sizes;
  gui->QueueResponder([&](TForm& form) {
    auto& dlg = dynamic_cast<TPrnDlg&>(form);
    dlg.ed_Scale->UserSetText("10000");
    dlg.LeaveScale();
    dlg.ed_Overlap->UserSetText("10");
    dlg.LeaveOverlap();
    ProcessPendingMessages();
    TPrintPages* pages = dynamic_cast<TPrintDialogTool*>(dlg.Tool())->GetPrintPages();
    for (int i = 0; i < pages->GetPagesCount(); ++i) {
      TDrawRectangle* sheet = pages->GetPrintPage(i);
      const double cx = (sheet->GetMinX() + sheet->GetMaxX()) / 2;
      const double cy = (sheet->GetMinY() + sheet->GetMaxY()) / 2;
      const double half = 100 + 50 * i;
      auto* box = New<TDrawRectangle>();
      box->SetByDoubleRect({cx - half, cy - half, cx + half, cy + half});
      box->BrushStyle = bsSolid;
      box->BrushColor = clBlack;
      desktop->AddElement(box);
      sizes.push_back(2 * half);
    }
    return mrOk;
  });
  ASSERT_TRUE(PrintWithRenderers(dir.File("smo.pdf"))) << ::testing::PrintToString(Texts());
  ASSERT_EQ(sizes.size(), 4u);
  ASSERT_EQ(PdfPages(dir.File("smo.pdf")), 4);
  const double w = 10000 * 827 * 0.0254 / 100;  // metres of ground across a page
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    const GreyPage grey = Rasterise(dir.File("smo.pdf"), page, 50, dir.File("smo"));
    ASSERT_GT(grey.width, 0);
    const int y = grey.height / 2;
    int run = 0;
    for (int x = 0; x < grey.width; ++x) run += grey.At(x, y) < 64;
    EXPECT_LT(grey.At(grey.width / 2, y), 64) << "the sheet's box at the page's centre";
    // Give or take the outline and a pixel at each edge.
    EXPECT_NEAR(run, sizes[size_t(page) - 1] / w * grey.width, 3.0) << "at 1:10 000";
  }
}

class MultiPagePrint : public PrintTool {
protected:
  void SetUp() override {
    PrintTool::SetUp();
    multi = New<TMultiPageDesktop>();
    model->AddElement(multi);
    for (int i = 0; i < 4; ++i) {
      auto* page = New<TDesktop>();
      page->SetByDoubleRect({i * 0.2, 0, i * 0.2 + 0.18, 0.25});
      multi->AddElement(page);
    }
  }
  TMultiPageDesktop* multi = nullptr;
};

TEST_F(MultiPagePrint, APageListPrintsThePagesItNames) {
  Answer("1", "0", "1,3-4");
  auto tool = Tool();
  tool->FileName = dir.File("multi.pdf");
  tool->DoIt();
  ASSERT_TRUE(tool->Succeeded()) << ::testing::PrintToString(Texts());
  ASSERT_EQ(interpret->centres.size(), 3u);
  EXPECT_NEAR(interpret->centres[1].X - interpret->centres[0].X, 0.4, 1e-9);
  EXPECT_NEAR(interpret->centres[2].X - interpret->centres[1].X, 0.2, 1e-9);
  EXPECT_EQ(PdfPages(dir.File("multi.pdf")), 3);
  EXPECT_EQ(interpret->GetInput(), model);
}

TEST_F(MultiPagePrint, AMalformedPageListIsRefusedBeforeAnythingIsPrinted) {
  for (const char* list : {"1,,3", "2-1", "5", "x", ""}) {
    SCOPED_TRACE(list);
    user->Clear();
    interpret->centres.clear();
    gui->QueueResponder([list](TForm& form) {
      auto& dlg = dynamic_cast<TPrnDlg&>(form);
      dlg.r_Pages->UserClick();
      dlg.ed_Pages->UserSetText(list);
      return mrOk;
    });
    auto tool = Tool();
    tool->FileName = dir.File("bad.pdf");
    tool->DoIt();
    EXPECT_FALSE(tool->Succeeded());
    EXPECT_TRUE(interpret->centres.empty());
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string("Chybný seznam stránek: ") + list});
    EXPECT_FALSE(std::filesystem::exists(dir.File("bad.pdf")));
  }
}

TEST(PageList, NumbersAndRanges) {
  EXPECT_EQ(ParsePageList("1,3-4", 4), (std::set<int>{1, 3, 4}));
  EXPECT_EQ(ParsePageList(" 2 , 2-3 ", 3), (std::set<int>{2, 3}));
  for (const char* bad : {"", "1,", "0", "4", "3-2", "1-", "a", "1.5", "-2"})
    EXPECT_FALSE(ParsePageList(bad, 3).has_value()) << bad;
}

// Programs of the test's own ahead of the system's on PATH while it lives.
class FakePrograms {
public:
  FakePrograms() : path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", (bin_.Path().string() + ":" + path_).c_str(), 1);
  }
  ~FakePrograms() { ::setenv("PATH", path_.c_str(), 1); }
  void Add(const std::string& name, const std::string& script) {
    std::ofstream(bin_.File(name)) << "#!/bin/sh\n" << script;
    ::chmod(bin_.File(name).c_str(), 0755);
  }

private:
  ScratchDir bin_;
  std::string path_;
};

// A CUPS queue gets the finished PDF through `lp`: the printer name and the copies as
// arguments of their own, however the name is spelt, and the PDF on its input.
TEST_F(PrintTool, ACupsPrinterGetsTheJobThroughLp) {
  FakePrograms fake;
  fake.Add("lp", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir.File("lp.args") +
                     "'\ncat > '" + dir.File("lp.input") + "'\n");
  AddDesktop();
  Answer("1", "10");
  auto tool = Tool();
  tool->PrinterName = "Office; rm -rf x";
  tool->Copies = 3;
  tool->DoIt();
  ASSERT_TRUE(tool->Succeeded()) << ::testing::PrintToString(Texts());
  EXPECT_EQ(ScratchDir::Contents(dir.File("lp.args")),
            "-d\nOffice; rm -rf x\n-n\n3\n-t\nULMAR tisk\n");
  EXPECT_EQ(ScratchDir::Contents(dir.File("lp.input")).substr(0, 5), "%PDF-");
  EXPECT_EQ(PdfPages(dir.File("lp.input")), 6);
  // The job's file was only its carrier.
  EXPECT_FALSE(std::filesystem::exists(dir.File("ULMAR tisk.pdf")));
  EXPECT_NE(Texts().back().find("Ukončen tisk na \"Office; rm -rf x\""), std::string::npos);
  // A queue that fails is said, not told as done.
  user->Clear();
  fake.Add("lp", "cat >/dev/null\nexit 1\n");
  Answer("1", "10");
  tool->DoIt();
  EXPECT_FALSE(tool->Succeeded());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Problémy s tiskem: lp: exit status 1"});
}

TEST_F(PrintTool, TheDialogOffersTheCupsPrintersAndTheOneChosenGetsTheJob) {
  FakePrograms fake;
  fake.Add("lp", "printf '%s\\n' \"$2\" > '" + dir.File("lp.args") + "'\ncat >/dev/null\n");
  AddDesktop();
  // Without CUPS only the virtual printer is offered.
  std::vector<std::string> offered;
  gui->QueueResponder([&offered](TForm& form) {
    offered = dynamic_cast<TPrnDlg&>(form).cb_Printer->Items().Items();
    return mrOk;
  });
  Tool()->DoIt();
  EXPECT_EQ(offered, std::vector<std::string>{"ULMAR PDF"});
  fake.Add("lpstat", "printf 'Office\\nPlotter\\n'\n");
  gui->QueueResponder([&offered](TForm& form) {
    auto& dlg = dynamic_cast<TPrnDlg&>(form);
    offered = dlg.cb_Printer->Items().Items();
    dlg.cb_Printer->UserSelect(2);
    dlg.OKBtn->UserClick();
    return dlg.ModalResult();
  });
  auto tool = Tool();
  tool->DoIt();
  ASSERT_TRUE(tool->Succeeded()) << ::testing::PrintToString(Texts());
  EXPECT_EQ(offered, (std::vector<std::string>{"ULMAR PDF", "Office", "Plotter"}));
  EXPECT_EQ(tool->PrinterName, "Plotter");
  EXPECT_EQ(ScratchDir::Contents(dir.File("lp.args")), "Plotter\n");
  // Tisk clicked by the user still ends with the end message.
  EXPECT_NE(Texts().back().find("Ukončen tisk na \"Plotter\""), std::string::npos);
}

// The platform's default CUPS queue becomes the program's printer, which a job without a
// printer of its own goes to; without CUPS (or its default) it is the virtual printer.
TEST_F(PrintTool, ThePlatformsPrinterBecomesTheProgramsOwn) {
  struct Restore {
    ~Restore() { SetPrinterByPrinters(); }
  } restore;  // once the fake programs are gone: the virtual printer again
  FakePrograms fake;
  EXPECT_EQ(GetPrintersPrinter().Device, kVirtualPrinterName);
  EXPECT_EQ(GetPrintersPrinter().Driver, "PDF");
  fake.Add("lpstat", "echo 'no system default destination'\n");
  EXPECT_EQ(GetPrintersPrinter().Device, kVirtualPrinterName);
  fake.Add("lpstat",
           "if [ \"$1\" = -d ]; then echo 'system default destination: Plotter'; "
           "else printf 'Office\\nPlotter\\n'; fi\n");
  fake.Add("lp", "printf '%s\\n' \"$2\" > '" + dir.File("lp.args") + "'\ncat >/dev/null\n");
  const TPrinterSetting platform = GetPrintersPrinter();
  EXPECT_EQ(platform.Device, "Plotter");
  EXPECT_EQ(platform.Driver, "CUPS");
  EXPECT_EQ(ProgramPrinter().Device, kVirtualPrinterName) << "not before it is copied";
  SetPrinterByPrinters();
  EXPECT_EQ(ProgramPrinter().Device, "Plotter");
  AddDesktop();
  std::string offered;
  gui->QueueResponder([&offered](TForm& form) {
    offered = dynamic_cast<TPrnDlg&>(form).cb_Printer->Text();
    return mrOk;
  });
  auto tool = Tool();
  tool->DoIt();
  ASSERT_TRUE(tool->Succeeded()) << ::testing::PrintToString(Texts());
  EXPECT_EQ(offered, "Plotter") << "the dialog offers the program's printer first";
  EXPECT_EQ(ScratchDir::Contents(dir.File("lp.args")), "Plotter\n");
}

// Nápověda opens the dialog's topic beside the help file, or the help file without one; a
// context never reaches out of the help's directory; the expert help is the executable's.
TEST_F(PrintTool, HelpOpensTheTopicOfItsContext) {
  struct Restore {
    std::string file = Application().HelpFile();
    ~Restore() { Application().SetHelpFile(file); }
  } restore;
  HelpJump("ctx_PrintDialog");
  EXPECT_TRUE(user->HelpFiles().empty()) << "no help file, no help";
  const std::string help = dir.File("ulmar.html");
  std::ofstream(help) << "<html></html>";
  Application().SetHelpFile(help);
  AddDesktop();
  gui->QueueResponder([](TForm& form) {
    dynamic_cast<TPrnDlg&>(form).HelpBtn->UserClick();
    return mrCancel;
  });
  Tool()->DoIt();
  std::ofstream(dir.File("ctx_PrintDialog.html")) << "<html></html>";
  gui->QueueResponder([](TForm& form) {
    dynamic_cast<TPrnDlg&>(form).HelpBtn->UserClick();
    return mrCancel;
  });
  Tool()->DoIt();
  std::ofstream(dir.File("x.html")) << "<html></html>";
  HelpJump("../" + dir.Path().filename().string() + "/x");
  EXPECT_EQ(user->HelpFiles(),
            (std::vector<std::string>{help, dir.File("ctx_PrintDialog.html"), help}));
  ExpertJump("ctx_PrintDialog", "expert.html");
  ASSERT_EQ(user->HelpFiles().size(), 4u);
  EXPECT_EQ(user->HelpFiles()[3], ExtractFilePath(Application().ExeName()) + "expert.html");
  EXPECT_EQ(Application().HelpFile(), help) << "the application's help file is restored";
  ExpertJump("ctx_PrintDialog", "../expert.html");
  EXPECT_EQ(user->HelpFiles().size(), 4u);
}

}  // namespace
}  // namespace ulmar::test
