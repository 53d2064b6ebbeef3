// `ulmar render --page`: a desktop of two pages with two views each (the second following
// the first), text boxes and a picture, saved as a model and drawn page by page into PDF
// pages of the pages' size; the views' model points land on their paper points within
// 0.01 mm, read from the PDF's own path coordinates.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "cartography/cartography_classes.h"
#include "cartography/desktops/desktops.h"
#include "cartography/desktops/views.h"
#include "cartography/rasters/graphic_file_element.h"
#include "domain/domain_classes.h"
#include "exchange/exchange_classes.h"
#include "exchange/stream/model_stream_saver.h"
#include "geometry/geometry_classes.h"
#include "geometry/shapes/poly_elements.h"
#include "model/package.h"
#include "platform/canvas/picture_io.h"
#include "program_support.h"
#include "render/render_classes.h"
#include "script/script_classes.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using ulmar::testing::ScratchDir;

constexpr double kCentreX = -744600, kCentreY = -1051700;
// The line each view shows, in model units.
// Short enough to lie inside every frame, so that no view cuts it.
constexpr double kFromX = -744540, kFromY = -1051720, kToX = -744460, kToY = -1051680;

struct ViewPlan {
  const char* name;
  double minX, minY, maxX, maxY;  // on the page, metres of paper from its lower left corner
  double scale;
};

// Page p (0 or 1) of 200 x 150 mm beside the other: "Hlavni" at 1:10 000 or 1:5 000, and
// "Detail" following it 100 m east at 1:5 000 or 1:2 000.
std::vector<ViewPlan> Plans(int p) {
  return {{"Hlavni", 0.02, 0.02, 0.12, 0.10, p == 0 ? 10000.0 : 5000.0},
          {"Detail", 0.13, 0.02, 0.19, 0.08, p == 0 ? 5000.0 : 2000.0}};
}

TView* AddView(TDesktop* page, const ViewPlan& plan, double x0) {
  auto* view = New<TView>();
  view->SetName(plan.name);
  view->SetByDoubleRect({x0 + plan.minX, plan.minY, x0 + plan.maxX, plan.maxY});
  view->SetScale(plan.scale);
  auto* model = New<TEntity>();
  auto* line = New<TPolyLineElement>();
  line->AddXY(kFromX, kFromY);
  line->AddXY(kToX, kToY);
  line->RecalculateRect();
  model->AddElement(line);
  view->SetModel(model);
  page->AddElement(view);
  return view;
}

void SaveDesktop(const std::string& file, const std::string& picture) {
  LoadPackage({RegisterGeometryClasses, RegisterDomainClasses, RegisterScriptClasses,
               RegisterRenderClasses, RegisterCartographyClasses, RegisterExchangeClasses});
  ElementPtr<TMultiPageDesktop> desktop(New<TMultiPageDesktop>());
  desktop->NumberTextName = "Cislo";
  for (int p = 0; p < 2; ++p) {
    auto* page = New<TDesktop>();
    const double x0 = p * 0.2;
    page->SetByDoubleRect({x0, 0, x0 + 0.2, 0.15});
    desktop->AddElement(page);
    TView* main = AddView(page, Plans(p)[0], x0);
    main->SetModelCenterX(kCentreX);
    main->SetModelCenterY(kCentreY);
    TView* detail = AddView(page, Plans(p)[1], x0);
    detail->ControlViewName = "Hlavni";
    detail->ModelDeltaX = 100;
    for (const char* name : {"Cislo", "Titulek"}) {
      auto* text = New<TText>();
      text->SetName(name);
      text->Text = "Lesní úsek";
      text->FontName = "DejaVu Sans";
      const double left = name[0] == 'C' ? 0.17 : 0.02;
      text->SetByDoubleRect({x0 + left, 0.12, x0 + left + 0.08, 0.13});
      page->AddElement(text);
    }
    auto* logo = New<TBMPFileElement>();
    logo->SetFileName(picture);
    logo->SetByDoubleRect({x0 + 0.15, 0.11, x0 + 0.19, 0.14});
    page->AddElement(logo);
  }
  desktop->FillNumbers();
  SaveModelStream(desktop.get(), file);
}

// The segments "x y m x y l" of the PDF's content streams, in millimetres from the page's
// upper left corner (Cairo turns the page over and writes points).
std::vector<std::array<double, 4>> Segments(const std::string& pdf) {
  std::vector<std::array<double, 4>> segments;
  const std::string bytes = ScratchDir::Contents(pdf);
  size_t at = 0;
  while ((at = bytes.find("stream", at)) != std::string::npos) {
    size_t start = at + 6;
    if (bytes.compare(start, 2, "\r\n") == 0)
      start += 2;
    else if (bytes[start] == '\n')
      ++start;
    const size_t end = bytes.find("endstream", start);
    if (end == std::string::npos) break;
    std::string out(1 << 24, '\0');
    uLongf size = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(bytes.data() + start), end - start) == Z_OK) {
      out.resize(size);
      static const std::regex segment(R"(([-\d.]+) ([-\d.]+) m ([-\d.]+) ([-\d.]+) l)");
      for (std::sregex_iterator i(out.begin(), out.end(), segment), e; i != e; ++i) {
        std::array<double, 4> s;
        for (int k = 0; k < 4; ++k) s[k] = std::stod((*i)[k + 1]) * 25.4 / 72;
        segments.push_back(s);
      }
    }
    at = end;
  }
  return segments;
}

TEST(RenderPage, ViewsLandOnTheirPaperWithinAHundredthOfAMillimetre) {
  ScratchDir dir;
  SavePng(TBitmap(30, 20), dir.File("znak.png"));
  SaveDesktop(dir.File("desktop.ulm"), "znak.png");
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    const std::string pdf = dir.File("page" + std::to_string(p + 1) + ".pdf");
    ASSERT_EQ(Status("render " + dir.File("desktop.ulm") + " --page " + std::to_string(p + 1) +
                     " --out " + pdf),
              0);
    const std::string text = ScratchDir::Contents(pdf);
    const std::smatch box = [&] {
      std::smatch m;
      std::regex_search(text, m, std::regex(R"(/MediaBox \[ 0 0 ([\d.]+) ([\d.]+) \])"));
      return m;
    }();
    ASSERT_EQ(box.size(), 3u);
    EXPECT_NEAR(std::stod(box[1]) * 25.4 / 72, 200, 0.05);  // the page's own size
    EXPECT_NEAR(std::stod(box[2]) * 25.4 / 72, 150, 0.05);
    const std::vector<std::array<double, 4>> segments = Segments(pdf);
    for (const ViewPlan& plan : Plans(p)) {
      SCOPED_TRACE(plan.name);
      // The view's model centre is at its frame's centre; the detail 100 m east.
      const double cx = kCentreX + (plan.name[0] == 'D' ? 100 : 0), cy = kCentreY;
      const double fx = (plan.minX + plan.maxX) / 2, fy = (plan.minY + plan.maxY) / 2;
      auto paper = [&](double x, double y) {
        return std::array<double, 2>{(fx + (x - cx) / plan.scale) * 1000,
                                     150 - (fy + (y - cy) / plan.scale) * 1000};
      };
      const auto from = paper(kFromX, kFromY), to = paper(kToX, kToY);
      bool found = false;
      for (const auto& s : segments)
        if (std::abs(s[0] - from[0]) < 0.01 && std::abs(s[1] - from[1]) < 0.01 &&
            std::abs(s[2] - to[0]) < 0.01 && std::abs(s[3] - to[1]) < 0.01)
          found = true;
      EXPECT_TRUE(found) << "no segment from " << from[0] << "," << from[1] << " to " << to[0]
                         << "," << to[1] << " among " << segments.size();
    }
  }
  // A page the model lacks, and --page beside the map's own options.
  EXPECT_EQ(Status("render " + dir.File("desktop.ulm") + " --page 3 --out " + dir.File("x.pdf")),
            1);
  EXPECT_EQ(Status("render " + dir.File("desktop.ulm") + " --page 1 --scale 5000 --out " +
                   dir.File("x.pdf")),
            2);
}

}  // namespace
}  // namespace ulmar::test
