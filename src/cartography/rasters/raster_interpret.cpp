/*
 * Draws raster elements onto a canvas device, tile by tile, so that a large picture needs only a
 * bounded piece of memory at once. Process opens the raster if it is in view and passes it to
 * Draw. Draw clips it to the view, takes a tile height from TileBudget and renders each tile from
 * the file. Bilevel rasters are drawn as coloured line runs that leave the ground visible, the
 * others as opaque bitmaps.
 */
#include "cartography/rasters/raster_interpret.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/core/world_hooks.h"
#include "model/register/system_register.h"
#include "model/values/value_lists.h"
#include "model/world/world.h"
#include "render/devices/canvas_device.h"
#include "render/devices/tile_device.h"
#include "render/memory/memory_element.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TRasterInterpret, "Rasters")

void TRasterInterpret::DescribeProperties(PropertyBuilder<TRasterInterpret>&) {}

bool TRasterInterpret::IsItsClass(TElement* e) { return e && e->Is<TRaster>(); }

bool TRasterInterpret::QProcessBefore(TElement* e) { return IsItsClass(e); }

void TRasterInterpret::SetProtocol(const std::string& text) { PostProtocolText(text); }

// Gives the bytes one tile may take: a built-in default, replaced by a positive entry of the
// RASTER list in the system register and then capped by the available memory.
int64_t TRasterInterpret::TileBudget(bool bilevel) {
  int64_t budget = kRasterTileMemory;
  TSystemRegister* reg = World ? World->GetSysReg() : nullptr;
  // Without a world, a register or a list of the right class the default stays in force.
  if (TElement* list = reg ? reg->FindElementName("RASTER") : nullptr;
      list && list->Is<TStringListElement>()) {
    const int32_t v = static_cast<TStringListElement*>(list)->GetIntegerByName(
        bilevel ? "MEMORY_BW" : "MEMORY_C");
    if (v > 0) budget = v;
  }
  ElementPtr<TMemoryElement> memory = MakeElement<TMemoryElement>();
  const uint64_t available = memory->GetAvailVirtual();
  if (available < uint64_t(kRasterCriticalMemory)) {
    // The least tile, never one tile of the whole window.
    PostProtocolText(
        "RASTER... Zoufale kritický stav paměti ... uvolněte místo na swapovacím disku!");
    // Taking the minimum keeps a configured budget that is smaller still.
    return std::min(budget, kCriticalTileBudget);
  }
  return std::min(budget, int64_t(available));
}

void TRasterInterpret::Process(TElement* e) {
  // The cast is unchecked, so e must already have passed IsItsClass.
  auto* raster = static_cast<TRaster*>(e);
  auto* device = dynamic_cast<TCanvasDevice*>(GetDevice());
  if (!device || !device->Projection()) return;
  // A raster never activated has no rectangle yet: opening it places it.
  if (!raster->GetActive() && raster->GetMaxX() <= raster->GetMinX()) raster->SetActive(true);
  // A raster outside the view is closed, so scrolling away from it releases its file.
  if (!InView(raster)) {
    raster->SetActive(false);
    return;
  }
  // Returns at once when the raster is already open; otherwise this is a new attempt, even after
  // an earlier failure.
  raster->SetActive(true);
  // The file object is tested as well, because with UseRasters off nothing is opened although
  // Error may be 0.
  if (raster->Error > 0 || !raster->RasterFile()) {
    SetProtocol("Raster" + raster->GetFileName() + " : " + raster->GetErrorText());
    return;
  }
  Draw(raster, device);
}

namespace {

// Stands for samples beyond the raster, which must not be looked up as file values.
constexpr uint32_t kOutside = 0xFFFFFFFF;

// Halves until a tile of `rows` fits `budget`, as the tile count doubles.
void Split(int64_t bytes_per_line, int64_t budget, int32_t& tiles, int32_t& rows) {
  // A line of 3000 bytes and 1000 rows against a budget of 1000000 ends at 4 tiles of 250 rows.
  // Halving rounds up so that the tiles still cover the height, and it stops at one row even if
  // that exceeds the budget.
  while (bytes_per_line * rows > budget && rows > 1) {
    tiles *= 2;
    rows = (rows + 1) / 2;
  }
}

}  // namespace

void TRasterInterpret::Draw(TRaster* raster, TCanvasDevice* device) {
  TPageProjection* p = device->Projection();
  TRasterFile& file = *raster->RasterFile();
  const TRasterPlace place{raster->GetMinX(), raster->GetMinY(),
                           raster->GetMaxX() - raster->GetMinX(),
                           raster->GetMaxY() - raster->GetMinY()};
  // The raster is clipped to the view before conversion, so only its visible part takes up tiles.
  const int32_t x0 = p->GetPageX(std::max(raster->GetMinX(), MinX));
  const int32_t x1 = p->GetPageX(std::min(raster->GetMaxX(), MaxX));
  // Page rows count downwards, so the top row comes from the largest model Y.
  const int32_t y0 = p->GetPageY(std::min(raster->GetMaxY(), MaxY));
  const int32_t y1 = p->GetPageY(std::max(raster->GetMinY(), MinY));
  const int32_t w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const bool bilevel = file.RasTyp() == kRasBilevel;
  const int64_t bytes_per_line = bilevel ? int64_t(w) : 3 * int64_t(w);

  int32_t tiles = 1, rows = h;
  Split(bytes_per_line, TileBudget(bilevel), tiles, rows);
  std::unique_ptr<TBitmap> bitmap;
  std::vector<uint32_t> values;
  // Bounded: each failure halves the tile, and a one-row tile that fails ends the raster.
  for (;;) {
    // The buffer is allocated before any drawing, so a failure can still change the tiling.
    try {
      if (bilevel)
        values.resize(size_t(w) * size_t(rows));
      else
        bitmap = std::make_unique<TBitmap>(w, rows);
      break;
    } catch (const std::exception&) {
      if (rows <= 1) {
        SetProtocol("Raster" + raster->GetFileName() + " : nedostatek paměti pro dlaždici");
        return;
      }
      tiles *= 2;
      rows = (rows + 1) / 2;
    }
  }
  while (tiles > 1 && int64_t(tiles - 1) * rows >= h) --tiles;
  // Rounding up can leave surplus tiles: 5 lines halved twice give 4 tiles of 2 rows, which the
  // loop above has cut to 3.
  TilesCount = tiles;
  const std::string name = raster->GetFileName();
  SetProgressText(name + " Počet dlaždic " + std::to_string(tiles));

  for (int32_t i = 1; i <= tiles; ++i) {
    const int32_t top = y0 + (i - 1) * rows;
    // The last tile takes what remains: 5 lines in tiles of 2 give 2, 2 and 1.
    const int32_t n = std::min(rows, y1 - top);
    if (n <= 0) break;
    // The model limits are converted back from page pixels, so each tile asks for just the area
    // its pixels cover and neighbouring tiles share an edge.
    const double min_x = p->GetModelX(x0), max_x = p->GetModelX(x1);
    const double max_y = p->GetModelY(top), min_y = p->GetModelY(top + n);
    try {
      SetProgressText(name + " interpretace " + std::to_string(i) + ". dlaždice z " +
                      std::to_string(tiles));
      // Messages are handled before the break test, so a stop requested during them takes effect
      // before this tile is drawn.
      ProcessPendingMessages();
      if (GetBreakWork()) break;
      if (bilevel) {
        // Set pixels are the dark ones, whichever value the file stores for them.
        file.SampleWindow(place, min_x, min_y, max_x, max_y, w, n, values, kOutside);
        // Reduces the samples to 1 for pure black and 0 for the rest; the outside mark is tested
        // first so that it never reaches ToRgb.
        for (uint32_t& v : values) v = v != kOutside && (file.ToRgb(v) & 0xFFFFFF) == 0 ? 1 : 0;
        DrawTransparentBinaryBitmap(device, x0, top, raster->Color, values, w);
      } else {
        // The bitmap is reused between tiles of equal height and replaced for a shorter last one.
        if (bitmap->Height() != n) bitmap = std::make_unique<TBitmap>(w, n);
        // Painted white first, so that nothing of the previous tile remains where the raster does
        // not reach.
        bitmap->Canvas().Brush() = TBrush{clWhite, bsSolid};
        bitmap->Canvas().FillRect({0, 0, w + 1, n + 1});
        file.DrawWindow(place, min_x, min_y, max_x, max_y, *bitmap);
        device->DrawDevice(x0, top, bitmap.get());
      }
    } catch (const EBreakInterpret&) {
      // Passed on so that a break ends the whole drawing instead of being logged as a failed tile.
      throw;
    } catch (const std::exception& ex) {
      // Other failures are logged with the tile's model limits, and the loop goes on with the next
      // tile.
      SetProtocol(ex.what());
      SetProtocol(name + "... Chyba v transformaci nebo kde !!!!!!!");
      SetProtocol("   Minx: " + std::to_string(min_x));
      SetProtocol("   Miny: " + std::to_string(min_y));
      SetProtocol("   H   : " + std::to_string(max_y - min_y));
      SetProtocol("   W   : " + std::to_string(max_x - min_x));
      SetProtocol("   x   : " + std::to_string(w));
    }
  }
  SetProgressText("");
}

void DrawTransparentBinaryBitmap(TDevice* device, int32_t x, int32_t y, int32_t color,
                                 const std::vector<uint32_t>& values, int32_t width) {
  // Also keeps zero out of the division below.
  if (width <= 0) return;
  device->SetPen(TPen{color, 1, psSolid, pmCopy});
  // Rounded down, so an incomplete last line is not drawn.
  const int32_t lines = int32_t(values.size() / size_t(width));
  for (int32_t line = 0; line < lines; ++line) {
    const uint32_t* row = values.data() + size_t(line) * size_t(width);
    for (int32_t c = 0; c < width;) {
      if (row[c] == 0) {
        ++c;
        continue;
      }
      // Set pixels are joined into runs, with end one past the last. For x = 10 the row 0 1 1 1 0
      // 0 1 gives lines from 11 to 14 and from 16 to 17; zeros are never painted.
      int32_t end = c;
      while (end < width && row[end] != 0) ++end;
      device->MoveToDevice(x + c, y + line);
      device->LineToDevice(x + end, y + line);
      c = end;
    }
    // Messages are handled after every 100 lines, so the program keeps responding during a tall
    // tile.
    if (line % 100 == 99) ProcessPendingMessages();
  }
  ProcessPendingMessages();
}

}  // namespace ulmar
