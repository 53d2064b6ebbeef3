/*
 * Builds the scene that the raster tests share and reads back what happened in it. SetUp makes the
 * level first, then gives the manipulator its level's name and its dialog before binding and
 * activating it. It ends by emptying the owner's messages and the protocol, so that a test counts
 * from zero. The two image makers write into the scratch folder and return the system's file name,
 * which is also the name a raster gets on the level.
 */
#include "raster_editor_test.h"

#include <fstream>

#include "model/world/basic_main_tool.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"

namespace ulmar::test {

void RasterEditorTest::SetUp() {
  EditorTest::SetUp();
  level = MakeLayer("RASTRY");
  manipulator = New<TRasterManipulator>();
  manipulator->RasterLayerName = "WORLD.ObjectModel.R.RASTRY";
  dialog = New<TRasterDialog>();
  manipulator->SetDialog(dialog);
  Bind(manipulator);
  manipulator->On_Activate();
  Pump();
  owner->told.clear();
  TakeProtocol();
}

void RasterEditorTest::TearDown() {
  // A test may switch this global off, so it is put back for the tests that follow.
  UseRasters = true;
  owner->FreeElement(manipulator);
  EditorTest::TearDown();
}

std::string RasterEditorTest::Internal(const std::string& name) const {
  return FromHostPath(dir.File(name));
}

std::string RasterEditorTest::Folder() const { return FromHostPath(dir.Path().string()) + "\\"; }

std::string RasterEditorTest::GeoTiff(const std::string& name, double x, double y, int w, int h,
                                      double pixel, int16_t typ, uint16_t compres) {
  TRasterFile raster;
  raster.SetWidth(w);
  raster.SetHeight(h);
  raster.SetRasTyp(typ);
  raster.SetCompres(compres);
  raster.CreateRas(Internal(name));
  // Model x is S-JTSK -Y, model y is -X.
  raster.SetX1(-(y + h * pixel));
  // For x 20, y 40 and 50 x 30 pixels of 2 units, X1 is -(40 + 60) = -100 and Y1 is -(20 + 100) =
  // -120, with Dx 60 and Dy 100.
  raster.SetY1(-(x + w * pixel));
  raster.SetDx(h * pixel);
  raster.SetDy(w * pixel);
  std::vector<uint32_t> row(static_cast<size_t>(w));
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i)
      row[size_t(i)] = typ == 0 ? uint32_t((i + j) % 3 == 0) : uint32_t((i * 7 + j * 13) % 256);
    raster.WriteRow(j, row);
  }
  raster.CloseRas(0);
  return Internal(name);
}

std::string RasterEditorTest::Bmp(const std::string& name, double x, double y, int w, int h,
                                  double pixel) {
  TBitmap bitmap(w, h);
  SaveBmp(bitmap, dir.File(name));
  if (pixel > 0) {
    // The last four characters are replaced, so the name must end in a dot and three letters.
    std::ofstream world(dir.File(name.substr(0, name.size() - 4) + ".bpw"));
    // Pixel sizes, no rotation, the centre of the upper left pixel.
    world << pixel << "\n0\n0\n"
          << -pixel << "\n"
          << x + pixel / 2 << "\n"
          << y + h * pixel - pixel / 2 << "\n";
  }
  return Internal(name);
}

std::vector<std::string> RasterEditorTest::TakeProtocol() {
  Pump();
  auto* main = ElementAs<TBasicMainTool>(World->GetMainTool());
  std::vector<std::string> texts;
  if (!main) return texts;
  // Starts where the last call stopped, so each text is returned once.
  for (size_t i = protocol_seen_; i < main->Protocol.size(); ++i)
    texts.push_back(main->Protocol[i]);
  protocol_seen_ = main->Protocol.size();
  return texts;
}

std::vector<std::string> RasterEditorTest::LevelNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < level->ElementsCount(); ++i) names.push_back(level->Get(i)->GetName());
  return names;
}

TRaster* RasterEditorTest::LevelRaster(int i) const { return ElementAs<TRaster>(level->Get(i)); }

void RasterEditorTest::AnswerDialog(std::vector<DialogAction> answers) {
  for (DialogAction& answer : answers)
    gui->QueueResponder([this, answer = std::move(answer)](TForm&) {
      // Recorded before the answer acts on the form, so `shown` holds the state in which the
      // dialog opened.
      auto* raster = ElementAs<TRaster>(dialog->GetInput());
      shown.push_back(
          {raster ? raster->GetFileName() : "", dialog->GetAllRasters(), dialog->GetNext()});
      return answer(*dialog->GetForm());
    });
}

}  // namespace ulmar::test
