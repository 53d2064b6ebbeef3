/*
 * Sends one small picture through PNG, BMP, GIF and JPEG files, partly written by ImageMagick, and
 * feeds the loader files that are cut, patched or foreign. The fixture makes a temporary directory
 * before each test and removes it afterwards; Sample paints the reference picture, Convert runs
 * the outside tool on a PNG saved beforehand, and WriteBytes stores altered bytes. JpegAnnouncing
 * and GifAnnouncing build headers that promise far more pixels than the data holds, to pin down
 * which exception is thrown and how soon. The last test leaves files aside and draws a bitmap onto
 * a canvas.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "canvas_test_support.h"
#include "platform/application/memory_status.h"
#include "platform/canvas/picture_io.h"
#include "platform/canvas/raster_canvas.h"

namespace ulmar {
namespace {

namespace fs = std::filesystem;

// ImageMagick's own converter (the one in /usr/local/bin is not it).
constexpr const char* kConvert = "/usr/bin/convert";

// The directory name carries the process id, so test processes running side by side do not touch
// each other's files. Within one process the name repeats, and TearDown has emptied it by then.
class Pictures : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ulmar_canvas_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A picture of a few flat colours with sharp edges: exact through palette formats.
  static TBitmap Sample() {
    TBitmap b(37, 23);  // odd width: rows need padding
    TCanvas& c = b.Canvas();
    c.Brush().Color = clNavy;
    c.FillRect({0, 0, 37, 12});
    c.Brush().Color = clYellow;
    c.Pen().Color = clRed;
    c.Ellipse(5, 3, 30, 21);
    // The lime pixel sits in the last column and last row, so a row or column lost or shifted in a
    // format shows up in the comparison.
    c.SetPixel(36, 22, clLime);
    return b;
  }

  // The arguments go to the shell as they are, so paths must not need quoting and parentheses must
  // come escaped. A failed ASSERT leaves only this helper; the calling test runs on and fails
  // again when it loads the file.
  void Convert(const std::string& args) {
    const std::string command = std::string(kConvert) + " " + args + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  void WriteBytes(const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // caller loads it.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string JpegAnnouncing(int side);
  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  fs::path dir_;
};

TEST_F(Pictures, PngAndBmpWrittenByTheCanvasReadBackIdentical) {
  const TBitmap sample = Sample();
  SavePng(sample, Path("a.png"));
  SaveBmp(sample, Path("a.bmp"));
  const auto png = LoadGraphic(Path("a.png"));
  EXPECT_EQ(png->Format(), TGraphicFormat::Png);
  EXPECT_TRUE(png->AsBitmap() == sample);
  const auto bmp = LoadGraphic(Path("a.bmp"));
  EXPECT_EQ(bmp->Format(), TGraphicFormat::Bitmap);
  EXPECT_TRUE(bmp->AsBitmap() == sample);
}

TEST_F(Pictures, FilesMadeByAnIndependentToolLoad) {
  const TBitmap sample = Sample();
  SavePng(sample, Path("s.png"));
  Convert(Path("s.png") + " -quality 95 " + Path("s.jpg"));
  Convert(Path("s.png") + " " + Path("s.gif"));
  // An interlaced GIF stores its rows in four passes; the loader has to put them back in order to
  // match the sample.
  Convert(Path("s.png") + " -interlace GIF " + Path("i.gif"));
  // The two BMP files cover pixels stored as palette indices and pixels stored as direct colours.
  Convert(Path("s.png") + " -type Palette BMP3:" + Path("p.bmp"));
  Convert(Path("s.png") + " -type TrueColor BMP3:" + Path("t.bmp"));

  const auto jpeg = LoadGraphic(Path("s.jpg"));
  EXPECT_EQ(jpeg->Format(), TGraphicFormat::Jpeg);
  ASSERT_EQ(jpeg->Width(), sample.Width());
  ASSERT_EQ(jpeg->Height(), sample.Height());
  // Lossy: compare far from the edges, where the colours are flat.
  const uint32_t navy = jpeg->AsBitmap().Pixel(2, 1), yellow = jpeg->AsBitmap().Pixel(17, 12);
  EXPECT_NEAR(GetBValue(navy), 0x80, 12);
  EXPECT_NEAR(GetRValue(navy), 0, 12);
  EXPECT_NEAR(GetRValue(yellow), 255, 12);
  EXPECT_NEAR(GetBValue(yellow), 0, 12);

  for (const char* name : {"s.gif", "i.gif"}) {
    const auto gif = LoadGraphic(Path(name));
    EXPECT_EQ(gif->Format(), TGraphicFormat::Gif);
    EXPECT_TRUE(gif->AsBitmap() == sample) << name;
  }
  for (const char* name : {"p.bmp", "t.bmp"})
    EXPECT_TRUE(LoadGraphic(Path(name))->AsBitmap() == sample) << name;
}

TEST_F(Pictures, TopDownBmpRowsAreReadInTheirOrder) {
  const TBitmap sample = Sample();
  SaveBmp(sample, Path("up.bmp"));
  std::ifstream in(Path("up.bmp"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Same pixels stored top row first, announced by a negative height.
  const size_t stride = sample.RowStride(), rows = size_t(sample.Height());
  // The first 54 bytes are the 14-byte file header and the 40-byte info header. The height is at
  // offset 22, low byte first: -23 becomes E9 FF FF FF.
  std::string down = bytes.substr(0, 54);
  const int32_t height = -int32_t(rows);
  for (int i = 0; i < 4; ++i) down[22 + i] = char(uint32_t(height) >> (8 * i));
  // Stored rows run from the bottom up, so r = 0 fetches the last stored row, which is the top
  // one. Whole strides are copied, 112 bytes for 37 pixels, padding included.
  for (size_t r = 0; r < rows; ++r) down += bytes.substr(54 + (rows - 1 - r) * stride, stride);
  WriteBytes("down.bmp", down);
  EXPECT_TRUE(*LoadBitmapFile(Path("down.bmp")) == sample);
}

TEST_F(Pictures, DamagedOrForeignFilesAreRefused) {
  const TBitmap sample = Sample();
  SavePng(sample, Path("good.png"));
  SaveBmp(sample, Path("good.bmp"));
  std::string png, bmp;
  {
    std::ifstream in(Path("good.png"), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
    std::ifstream inb(Path("good.bmp"), std::ios::binary);
    bmp.assign(std::istreambuf_iterator<char>(inb), {});
  }
  WriteBytes("short.png", png.substr(0, png.size() / 2));
  // Ten bytes less leave the last stored row incomplete while the headers still announce it.
  WriteBytes("short.bmp", bmp.substr(0, bmp.size() - 10));
  std::string far = bmp;
  far[10] = '\xFF', far[11] = '\xFF', far[12] = '\xFF', far[13] = '\x7F';  // pixels far away
  WriteBytes("far.bmp", far);
  std::string wide = bmp;
  // At three bytes a pixel such a row does not fit in 32 bits, so a size worked out in 32 bits
  // would wrap.
  wide[18] = '\xFF', wide[19] = '\xFF', wide[20] = '\xFF', wide[21] = '\x7F';  // width 2^31-1
  WriteBytes("wide.bmp", wide);
  WriteBytes("text.txt", "Tohle není obrázek");
  WriteBytes("short.jpg", "\xFF\xD8\xFF\xE0\x00\x10JFIF");
  WriteBytes("short.gif", "GIF89a\x10\x00");
  for (const char* name :
       {"short.png", "short.bmp", "far.bmp", "wide.bmp", "text.txt", "short.jpg", "short.gif"})
    EXPECT_THROW(LoadGraphic(Path(name)), EInvalidGraphic) << name;
  // A file that cannot be opened or created is an I/O error, kept apart from a file with bad
  // contents.
  EXPECT_THROW(LoadGraphic(Path("missing.png")), EInOutError);
  EXPECT_THROW(SavePng(sample, Path("no/such/dir/x.png")), EInOutError);
}

// The sample as a progressive JPEG whose frame header announces side x side pixels, with
// the few hundred bytes of data it has.
std::string Pictures::JpegAnnouncing(int side) {
  SavePng(Sample(), Path("s.png"));
  Convert(Path("s.png") + " -interlace JPEG " + Path("p.jpg"));  // progressive
  std::string jpeg = ReadBytes("p.jpg");
  // The walk starts behind the two-byte start marker. A segment's length counts its own two bytes
  // but not the marker, so a segment of length 16 at offset 2 leads to offset 20. C2 marks a
  // progressive frame header.
  size_t at = 2;
  while (at + 9 < jpeg.size() && uint8_t(jpeg[at + 1]) != 0xC2)
    at += 2 + size_t(uint8_t(jpeg[at + 2]) << 8 | uint8_t(jpeg[at + 3]));
  EXPECT_LT(at + 9, jpeg.size());
  // In the frame header the height is at offset 5 and the width at offset 7, high byte first:
  // 16000 is stored as 3E 80. The side must therefore fit in 16 bits.
  for (const size_t field : {at + 5, at + 7}) {
    jpeg.at(field) = char(side >> 8);
    jpeg.at(field + 1) = char(side & 0xFF);
  }
  return jpeg;
}

// A GIF of a 2-colour screen and one image of side x side pixels, cut short after the
// image descriptor, then the given bytes.
std::string GifAnnouncing(int side, const std::string& after = "") {
  // GIF stores sizes low byte first, so 16000 becomes 80 3E.
  const std::string size{char(side & 0xFF), char(side >> 8), char(side & 0xFF), char(side >> 8)};
  // The pieces with zero bytes are built with explicit lengths, since a plain literal would end at
  // its first zero.
  return "GIF89a" + size + std::string("\x80\0\0", 3) + std::string("\0\0\0\xFF\xFF\xFF", 6) + "," +
         std::string(4, '\0') + size + std::string(1, '\0') + after;
}

TEST_F(Pictures, AGifCutShortAfterItsImageDescriptorIsADamagedPicture) {
  const std::string cut = GifAnnouncing(1);
  // 6 for the signature, 4 + 3 for the screen, 6 for the palette, then 1 + 4 + 4 + 1 for the image
  // descriptor.
  ASSERT_EQ(cut.size(), 29u);
  WriteBytes("cut.gif", cut);
  try {
    LoadGraphic(Path("cut.gif"));
    ADD_FAILURE() << "no error";
  } catch (const EInvalidGraphic& e) {
    // rfind from position 0 can match only at the start, so this tests a prefix and allows further
    // detail after it.
    EXPECT_EQ(std::string(e.what()).rfind("Poškozený soubor GIF", 0), 0u) << e.what();
  }
}

TEST_F(Pictures, APictureLargerThanTheMemoryAvailableIsRefusedBeforeDecoding) {
  // 16000 x 16000 pixels are 768 MB; the machine has 256 MB available.
  TMemoryStatus small;
  small.dwTotalPhys = small.dwAvailPhys = uint64_t(256) << 20;
  SetMemoryStatusOverride(small);
  // The bytes after the descriptor matter: without them the same GIF is expected to fail with
  // EInvalidGraphic, as in the next test.
  WriteBytes("huge.gif", GifAnnouncing(16000, std::string("\x02\x16\x8c\x2d", 4)));
  WriteBytes("huge.jpg", JpegAnnouncing(16000));
  for (const char* name : {"huge.gif", "huge.jpg"})
    EXPECT_THROW(LoadGraphic(Path(name)), EOutOfResources) << name;
  // The override lasts beyond this test unless dropped. The checks above are EXPECTs, so a failed
  // one does not skip this line.
  SetMemoryStatusOverride(std::nullopt);
  // A refused picture must not leave any of the shared budget reserved.
  EXPECT_EQ(DefaultBitmapBudget().InUse(), 0u);
}

TEST_F(Pictures, AHugeGifWithoutItsPixelsIsRefusedWithoutAllocatingThem) {
  WriteBytes("huge.gif", GifAnnouncing(16000));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(LoadGraphic(Path("huge.gif")), EInvalidGraphic);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(Pictures, ATinyJpegThatAnnouncesAHugePictureIsRefusedAtOnce) {
  WriteBytes("huge.jpg", JpegAnnouncing(20000));
  // The clock starts after the file is made, so the run of the converter is not counted. No memory
  // override is set here, unlike in the 16000 case.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(LoadGraphic(Path("huge.jpg")), EOutOfResources);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

// Where the first image descriptor of a GIF starts: after the screen, its palette and the
// extensions before the image.
size_t FirstGifImageAt(const std::string& gif) {
  const uint8_t flags = uint8_t(gif.at(10));
  // 13 bytes are the signature and the screen. With bit 7 set a palette follows, of 2^(n+1)
  // entries of three bytes, n being the low three bits: flags 0x80 give 6 bytes and offset 19.
  size_t at = 13 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0);
  while (at < gif.size() && gif[at] == '!') {
    // Skips the introducer and the label; then come blocks of a length byte and that many bytes,
    // ended by a zero length that the last step passes.
    at += 2;
    while (at < gif.size() && gif[at] != 0) at += 1 + uint8_t(gif[at]);
    ++at;
  }
  return at;
}

TEST_F(Pictures, AGifGivesItsFirstImageWhateverFollows) {
  const TBitmap sample = Sample();
  SavePng(sample, Path("s.png"));
  // The second frame is the sample upside down, so a loader that took the wrong frame, or merged
  // both, would not match.
  Convert(Path("s.png") + " \\( " + Path("s.png") + " -flip \\) " + Path("two.gif"));
  const std::string two = ReadBytes("two.gif");
  EXPECT_TRUE(LoadGraphic(Path("two.gif"))->AsBitmap() == sample);
  // The second frame cut short does not matter: it is never decoded.
  WriteBytes("cut.gif", two.substr(0, two.size() - 8));
  EXPECT_TRUE(LoadGraphic(Path("cut.gif"))->AsBitmap() == sample);
  // A first image that announces 30000 x 30000 is refused before anything is allocated.
  std::string huge = two;
  const size_t at = FirstGifImageAt(huge);
  ASSERT_EQ(huge.at(at), ',');
  // Width and height follow the comma and the two offsets of the image; 30000 is stored as 30 75.
  for (const size_t field : {at + 5, at + 7}) {
    huge[field] = char(30000 & 0xFF);
    huge[field + 1] = char(30000 >> 8);
  }
  WriteBytes("huge.gif", huge);
  EXPECT_THROW(LoadGraphic(Path("huge.gif")), EOutOfResources);
}

TEST_F(Pictures, DrawCopiesAndStretchDrawTakesTheNearestPixel) {
  TBitmap picture(2, 2);
  picture.SetPixelRGB(0, 0, 0x0000FF);
  picture.SetPixelRGB(1, 0, 0x00FF00);
  picture.SetPixelRGB(0, 1, 0xFF0000);
  picture.SetPixelRGB(1, 1, 0x000000);
  TBitmap b(20, 20);
  TCanvas& c = b.Canvas();
  c.Pen().Mode = pmXor;     // no effect on pictures
  c.Draw(-1, 18, picture);  // only (1, 0) lands at (0, 18); row 1 at (0, 19)
  EXPECT_EQ(b.Pixel(0, 18), 0x00FF00u);
  EXPECT_EQ(b.Pixel(0, 19), 0x000000u);
  EXPECT_EQ(test::PixelsNot(b).size(), 2u);
  c.StretchDraw({4, 4, 10, 8}, picture);  // 3x2 per source pixel
  for (int y = 4; y < 8; ++y)
    for (int x = 4; x < 10; ++x)
      EXPECT_EQ(b.Pixel(x, y), picture.Pixel((x - 4) / 3, (y - 4) / 2)) << x << "," << y;
  // The source rectangle is one column of two pixels, so each covers 2 x 2 of the target: rows 0
  // and 1 green, rows 2 and 3 black.
  c.StretchDraw({12, 0, 14, 4}, picture, {1, 0, 2, 2});  // the right column only
  EXPECT_EQ(b.Pixel(13, 0), 0x00FF00u);
  EXPECT_EQ(b.Pixel(12, 3), 0x000000u);
  c.StretchDraw({5, 5, 5, 9}, picture);  // empty target: nothing
  // The picture has no white pixel, so each painted pixel counts: 2 from Draw, 6 x 4 and 2 x 4
  // from the two stretches.
  EXPECT_EQ(test::PixelsNot(b).size(), 2u + 24u + 8u);
}

}  // namespace
}  // namespace ulmar
