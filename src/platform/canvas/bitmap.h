#pragma once
// 24-bit bitmaps: rows of blue, green, red bytes, each row padded to 4 bytes as the
// platform's device-independent bitmaps are, with a canvas that draws on them.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/canvas/color.h"
#include "platform/exception.h"

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(EOutOfResources, Exception);  // a bitmap could not be created

// The memory that bitmaps charged to it may hold together. The tile device halves its strip
// until a bitmap fits; a budget lets that path run without exhausting the machine.
class BitmapBudget {
public:
  static constexpr size_t kUnlimited = SIZE_MAX;
  explicit BitmapBudget(size_t limit = kUnlimited) : limit_(limit) {}
  BitmapBudget(const BitmapBudget&) = delete;
  BitmapBudget& operator=(const BitmapBudget&) = delete;

  size_t Limit() const { return limit_.load(); }
  void SetLimit(size_t limit) { limit_.store(limit); }
  size_t InUse() const { return in_use_.load(); }
  bool Reserve(size_t bytes);
  void Release(size_t bytes);

private:
  std::atomic<size_t> limit_;
  std::atomic<size_t> in_use_{0};
};

// The budget that bitmaps use unless they are given another; unlimited until set.
BitmapBudget& DefaultBitmapBudget();

// Whether a bitmap of the size a picture file declares fits in the memory budget: the room
// the default budget has left and the memory the machine has available. Decoders ask before
// they allocate or decode anything, as a file of a few bytes may declare any size.
bool PictureFitsInMemory(int64_t width, int64_t height);

class TBitmap;
class TCanvas;

enum class TGraphicFormat { Bitmap, Png, Jpeg, Gif };

// Anything a canvas can draw as a picture.
class TGraphic {
public:
  virtual ~TGraphic() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual TGraphicFormat Format() const = 0;
  virtual const TBitmap& AsBitmap() const = 0;
};

class TBitmap : public TGraphic {
public:
  // Throws EOutOfResources when the budget or the memory refuses the pixels.
  explicit TBitmap(int width = 0, int height = 0, BitmapBudget* budget = nullptr);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap&) = delete;
  ~TBitmap() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  TGraphicFormat Format() const override { return TGraphicFormat::Bitmap; }
  const TBitmap& AsBitmap() const override { return *this; }

  // New pixels are white; the old content is not kept. Throws EOutOfResources on failure
  // and leaves the bitmap as it was.
  void SetSize(int width, int height);
  size_t RowStride() const { return stride_; }
  uint8_t* ScanLine(int y) { return pixels_.data() + size_t(y) * stride_; }
  const uint8_t* ScanLine(int y) const { return pixels_.data() + size_t(y) * stride_; }
  size_t ByteSize() const { return pixels_.size(); }

  // 0x00BBGGRR of a pixel inside the bitmap (no checks: callers clip).
  uint32_t Pixel(int x, int y) const {
    const uint8_t* p = ScanLine(y) + size_t(x) * 3;
    return uint32_t(p[2]) | (uint32_t(p[1]) << 8) | (uint32_t(p[0]) << 16);
  }
  void SetPixelRGB(int x, int y, uint32_t rgb) {
    uint8_t* p = ScanLine(y) + size_t(x) * 3;
    p[0] = GetBValue(rgb);
    p[1] = GetGValue(rgb);
    p[2] = GetRValue(rgb);
  }

  TCanvas& Canvas();

  friend bool operator==(const TBitmap& a, const TBitmap& b);

private:
  int width_ = 0;
  int height_ = 0;
  size_t stride_ = 0;
  std::vector<uint8_t> pixels_;
  BitmapBudget* budget_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace ulmar
