// A raster shifted by two picked points: its copy "sh_..." lies where the first point moved
// to the second (gdalinfo reads the corners back), the raster stands on the copy, the
// overlay goes as it came, and a copy that cannot be made changes nothing but says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

#include "raster_editor_test.h"
#include "support/file_size_limit.h"
#include "support/tool_run.h"

namespace ulmar::test {
namespace {

using testing::FileSizeLimit;
using testing::RunTool;
using testing::ScratchDir;

// A corner that gdalinfo prints ("Upper Left  (  35.000,  88.000) ...").
bool GdalCorner(const std::string& info, const std::string& corner, double& x, double& y) {
  const size_t at = info.find(corner);
  if (at == std::string::npos) return false;
  const size_t open = info.find('(', at);
  return open != std::string::npos && std::sscanf(info.c_str() + open, "(%lf,%lf)", &x, &y) == 2;
}

// The scratch folder made unwritable for the test's length, even for root (the immutable
// flag), where the file system lets it.
class UnwritableFolder {
public:
  explicit UnwritableFolder(const std::filesystem::path& path) : path_(path) {
    ::chmod(path_.c_str(), 0555);
    if (!CanCreate()) {
      made_ = true;
      return;
    }
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) ::close(fd);
    made_ = immutable_ && !CanCreate();
  }
  ~UnwritableFolder() {
    if (immutable_) {
      const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
    ::chmod(path_.c_str(), 0755);
  }
  bool Made() const { return made_; }

private:
  bool CanCreate() const {
    const std::string probe = (path_ / "probe").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }
  std::filesystem::path path_;
  bool immutable_ = false;
  bool made_ = false;
};

class RasterShiftTest : public RasterEditorTest {
protected:
  void SetUp() override {
    RasterEditorTest::SetUp();
    // 100 x 60 pixels of 1 m, uncompressed (6,000 bytes of pixels), on model 20..120 x 40..100.
    geo = GeoTiff("geo.tif", 20, 40, 100, 60);
    manipulator->AddRasterFile(geo);
    Pump();
    raster = LevelRaster(0);
    ASSERT_NE(raster, nullptr);
    original = ScratchDir::Contents(Host("geo.tif"));
    owner->told.clear();
  }
  // Opens the dialog on the raster, chooses the shift and picks the two points.
  void PickShift(double x1, double y1, double x2, double y2) {
    AnswerDialog({[](TRasterDialog_Form&) { return 6; }});
    Click(60, 60);
    Click(x1, y1);
    Click(x2, y2);
  }
  std::set<std::string> FolderEntries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }
  // Nothing changed: the raster on its file, which is as it was, and nothing else there but
  // what `others` names.
  void ExpectUnchanged(const std::set<std::string>& others) {
    EXPECT_EQ(raster->GetFileName(), geo);
    EXPECT_TRUE(raster->GetActive());
    EXPECT_DOUBLE_EQ(raster->GetMinX(), 20);
    EXPECT_DOUBLE_EQ(raster->GetMaxY(), 100);
    EXPECT_EQ(ScratchDir::Contents(Host("geo.tif")), original);
    std::set<std::string> expected = others;
    expected.insert("geo.tif");
    EXPECT_EQ(FolderEntries(), expected);
    EXPECT_EQ(owner->Count(tm_ModelChanged), 0);
    EXPECT_EQ(manipulator->EditorStatus, gesSelect);
    EXPECT_EQ(manipulator->GetSelStatus(), 0);
  }

  std::string geo, original;
  TRaster* raster = nullptr;
};

TEST_F(RasterShiftTest, TheCopyLiesWhereTheFirstPointMovedToTheSecond) {
  const uint64_t before = Picture();
  PickShift(30, 50, 45, 38);
  EXPECT_EQ(manipulator->GetSelStatus(), 3);
  EXPECT_EQ(manipulator->GetCursorIndex(), 3);
  EXPECT_NE(Picture(), before) << "the raster's outline and the points are shown";
  Click(150, 150);  // the confirming click
  EXPECT_EQ(Picture(), before) << "the overlay went as it came";
  EXPECT_EQ(manipulator->EditorStatus, gesSelect);
  EXPECT_EQ(manipulator->GetSelStatus(), 0);

  // Moved by (15, -12) in the model.
  const std::string shifted = Internal("sh_geo.tif");
  EXPECT_EQ(raster->GetFileName(), shifted);
  EXPECT_EQ(raster->GetName(), geo);
  EXPECT_DOUBLE_EQ(raster->GetMinX(), 35);
  EXPECT_DOUBLE_EQ(raster->GetMinY(), 28);
  EXPECT_DOUBLE_EQ(raster->GetMaxX(), 135);
  EXPECT_DOUBLE_EQ(raster->GetMaxY(), 88);
  EXPECT_EQ(ScratchDir::Contents(Host("geo.tif")), original);
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"geo.tif", "sh_geo.tif"}));
  // The owners redraw the old and the new place.
  EXPECT_EQ(owner->Count(tm_ModelChanged), 1);
  ASSERT_EQ(owner->Count(tm_ReviewByElement), 1);
  for (const Told& t : owner->told)
    if (t.kind == tm_ReviewByElement) {
      auto* area = ElementAs<TRectEntity>(ElementByHandle(t.data));
      ASSERT_NE(area, nullptr);
      EXPECT_DOUBLE_EQ(area->GetMinX(), 20);
      EXPECT_DOUBLE_EQ(area->GetMinY(), 28);
      EXPECT_DOUBLE_EQ(area->GetMaxX(), 135);
      EXPECT_DOUBLE_EQ(area->GetMaxY(), 100);
    }
}

TEST_F(RasterShiftTest, GdalReadsTheShiftedCorners) {
  if (RunTool("gdalinfo --version").Status != 0) GTEST_SKIP() << "gdalinfo is missing";
  PickShift(30, 50, 45, 38);
  Click(150, 150);
  const std::string info = RunTool("gdalinfo '" + Host("sh_geo.tif") + "'").Output;
  EXPECT_NE(info.find("Size is 100, 60"), std::string::npos) << info;
  const double tenth_of_a_pixel = 0.1;
  struct {
    const char* corner;
    double x, y;
  } corners[] = {{"Upper Left", 35, 88},
                 {"Lower Left", 35, 28},
                 {"Upper Right", 135, 88},
                 {"Lower Right", 135, 28}};
  for (const auto& c : corners) {
    SCOPED_TRACE(c.corner);
    double x = 0, y = 0;
    ASSERT_TRUE(GdalCorner(info, c.corner, x, y)) << info;
    EXPECT_NEAR(x, c.x, tenth_of_a_pixel);
    EXPECT_NEAR(y, c.y, tenth_of_a_pixel);
  }
}

TEST_F(RasterShiftTest, ARightClickCancelsTheShiftAtEachStep) {
  for (int picked = 0; picked < 3; ++picked) {
    SCOPED_TRACE(picked);
    const uint64_t before = Picture();
    AnswerDialog({[](TRasterDialog_Form&) { return 6; }});
    Click(60, 60);
    if (picked > 0) Click(30, 50);
    if (picked > 1) Click(45, 38);
    EXPECT_EQ(manipulator->GetSelStatus(), picked + 1);
    RightClick(150, 150);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(manipulator->GetCursorIndex(), 0);
    ExpectUnchanged({});
  }
}

// A copy that cannot be made: the raster stays on its old file, the user is told why, and
// no partial copy is left behind.
TEST_F(RasterShiftTest, AFailedCopyKeepsTheOldFileAndLeavesNoPart) {
  enum class Failure { kFileSizeLimit, kUnwritableFolder };
  struct {
    Failure failure;
    std::string error;  // the start of the text shown
  } cases[] = {
      {Failure::kFileSizeLimit, "Error: Cannot write "},
      {Failure::kUnwritableFolder, "Error: Cannot create " + Internal("sh_geo.tif")},
  };
  bool skipped = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    PickShift(30, 50, 45, 38);
    std::optional<FileSizeLimit> limit;
    std::optional<UnwritableFolder> unwritable;
    if (c.failure == Failure::kFileSizeLimit) {
      limit.emplace(4096);
    } else if (!unwritable.emplace(dir.Path()).Made()) {
      RightClick(150, 150);
      skipped = true;
      continue;
    }
    Answer({DialogAnswer::Ok});
    Click(150, 150);
    limit.reset();
    unwritable.reset();
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.back().rfind(c.error, 0), 0u) << questions.back();
    ExpectUnchanged({});
  }
  if (skipped) GTEST_SKIP() << "the folder cannot be made unwritable here";
}

TEST_F(RasterShiftTest, AnExistingCopyIsReplacedOnlyWhenTheUserSaysSo) {
  ScratchDir::Put(Host("sh_geo.tif"), "the user's own file");
  struct {
    DialogAnswer answer;
    bool replaced;
  } cases[] = {{DialogAnswer::No, false}, {DialogAnswer::Yes, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replaced);
    PickShift(30, 50, 45, 38);
    Answer({c.answer});
    Click(150, 150);
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.back(), "Soubor " + Internal("sh_geo.tif") + " již existuje. Přepsat?");
    if (!c.replaced) {
      EXPECT_EQ(ScratchDir::Contents(Host("sh_geo.tif")), "the user's own file");
      ExpectUnchanged({"sh_geo.tif"});
      continue;
    }
    EXPECT_EQ(raster->GetFileName(), Internal("sh_geo.tif"));
    EXPECT_DOUBLE_EQ(raster->GetMinX(), 35);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"geo.tif", "sh_geo.tif"}));
  }
}

}  // namespace
}  // namespace ulmar::test
