#pragma once
// The raster manipulator in the editor harness: a raster level under the root, the
// manipulator with its dialog bound to the frame (one model unit a pixel over 200 x 200),
// and rasters made on the fly in a scratch folder, georeferenced on model rectangles.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cartography/rasters/raster.h"
#include "editing/rasters/raster_dialog.h"
#include "editing/rasters/raster_manipulator.h"
#include "editor_harness.h"
#include "support/scratch_dir.h"

namespace ulmar::test {

class RasterEditorTest : public EditorTest {
public:
  using DialogAction = std::function<int(TRasterDialog_Form& form)>;

protected:
  void SetUp() override;
  void TearDown() override;

  // A GeoTIFF of w x h pixels of `pixel` metres with its lower left model corner at (x, y),
  // grey unless told otherwise, a pattern of values in it; the system's file name.
  std::string GeoTiff(const std::string& name, double x, double y, int w, int h, double pixel = 1,
                      int16_t typ = 1, uint16_t compres = 1);
  // A BMP of w x h pixels, with a world file that places it as above when `pixel` > 0.
  std::string Bmp(const std::string& name, double x, double y, int w, int h, double pixel);
  std::string Host(const std::string& name) const { return dir.File(name); }
  std::string Internal(const std::string& name) const;
  std::string Folder() const;  // the scratch folder's system name, with "\"

  // The main tool's protocol texts since the last call.
  std::vector<std::string> TakeProtocol();
  std::vector<std::string> LevelNames() const;
  TRaster* LevelRaster(int i) const;
  // The raster dialog's next answers, each of which may first act on the form; what it
  // showed goes into `shown`.
  void AnswerDialog(std::vector<DialogAction> answers);

  testing::ScratchDir dir;
  TRectEntity* level = nullptr;
  TRasterManipulator* manipulator = nullptr;
  TRasterDialog* dialog = nullptr;
  // What the dialog showed each time it ran: its raster's file name ("" for none) and tab.
  struct Shown {
    std::string file;
    bool all = false;
    bool next = false;
  };
  std::vector<Shown> shown;

private:
  size_t protocol_seen_ = 0;
};

}  // namespace ulmar::test
