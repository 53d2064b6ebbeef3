/*
 * Holds padded 24-bit pixel rows and charges their bytes to a shared budget. Every allocation
 * passes through SetSize, which reserves, allocates and only then gives back the old bytes; the
 * destructor returns the rest.
 */
#include "platform/canvas/bitmap.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/application/memory_status.h"
#include "platform/canvas/raster_canvas.h"

namespace ulmar {

bool BitmapBudget::Reserve(size_t bytes) {
  size_t used = in_use_.load();
  do {
    const size_t limit = limit_.load();
    // Testing bytes against the limit first keeps the subtraction from wrapping, and used + bytes
    // is never formed where it could overflow. A failed exchange reloads `used`, and the check
    // runs again.
    if (bytes > limit || used > limit - bytes) return false;
  } while (!in_use_.compare_exchange_weak(used, used + bytes));
  return true;
}

void BitmapBudget::Release(size_t bytes) { in_use_.fetch_sub(bytes); }

BitmapBudget& DefaultBitmapBudget() {
  static BitmapBudget budget;
  return budget;
}

namespace {

// Bitmaps wider or taller than this are refused outright, as the platform refuses them.
constexpr int kMaxSide = 1 << 20;
constexpr int64_t kMaxPixels = int64_t(1) << 28;

}  // namespace

bool PictureFitsInMemory(int64_t width, int64_t height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
      width * height > kMaxPixels)
    return false;
  // Rows round up to 4 bytes: a width of 5 needs 15 and takes 16.
  const uint64_t bytes = uint64_t((width * 3 + 3) & ~int64_t(3)) * uint64_t(height);
  const BitmapBudget& budget = DefaultBitmapBudget();
  const size_t limit = budget.Limit();
  // The min() leaves zero room when the limit was lowered below what is in use: limit 100 with 120
  // in use gives 0, not a wrapped value.
  if (bytes > limit - std::min(limit, budget.InUse())) return false;
  const TMemoryStatus memory = GlobalMemoryStatus();
  // No figures (a host that gives none) refuse nothing.
  return memory.dwTotalPhys == 0 || bytes <= memory.dwAvailPhys;
}

TBitmap::TBitmap(int width, int height, BitmapBudget* budget)
    : budget_(budget ? budget : &DefaultBitmapBudget()) {
  SetSize(width, height);
}

// The canvas is not copied, as it is bound to the other bitmap; Canvas() makes a new one on
// demand.
TBitmap::TBitmap(const TBitmap& other) : TGraphic(), budget_(other.budget_) {
  SetSize(other.width_, other.height_);
  pixels_ = other.pixels_;
}

TBitmap::~TBitmap() { budget_->Release(pixels_.size()); }

void TBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
      int64_t(width) * height > kMaxPixels)
    throw EOutOfResources("Nedostatek prostředků pro bitmapu");
  if (width == 0 || height == 0) width = height = 0;
  const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
  const size_t bytes = stride * size_t(height);
  // The old pixels stay charged until the new ones exist, so a resize needs room for both at once.
  if (!budget_->Reserve(bytes)) throw EOutOfResources("Nedostatek paměti pro bitmapu");
  std::vector<uint8_t> pixels;
  try {
    pixels.assign(bytes, 0xFF);
  } catch (const std::bad_alloc&) {
    budget_->Release(bytes);
    throw EOutOfResources("Nedostatek paměti pro bitmapu");
  }
  budget_->Release(pixels_.size());
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
  stride_ = stride;
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<RasterCanvas>(*this);
  return *canvas_;
}

bool operator==(const TBitmap& a, const TBitmap& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) return false;
  // Padding bytes are left out of the comparison.
  const size_t row = size_t(a.width_) * 3;
  for (int y = 0; y < a.height_; ++y)
    if (!std::equal(a.ScanLine(y), a.ScanLine(y) + row, b.ScanLine(y))) return false;
  return true;
}

}  // namespace ulmar
