/*
 * Splits a target page into horizontal strips that share one bitmap. SetDevice plans the strip
 * height from the memory budget and, if the bitmap cannot be had, halves it further. PlaceStrip
 * then aligns the strip's projection with the target rows starting at DeviceY. Close copies the
 * strip to the target, and NextTile moves DeviceY down by the strip's height, so Close has to come
 * before NextTile.
 */
#include "render/devices/tile_device.h"

#include <algorithm>
#include <memory>

#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "model/register/system_register.h"
#include "model/world/world.h"
#include "render/devices/print_device.h"
#include "render/memory/memory_element.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTileDevice, "Device")

namespace {

int64_t TileBudget() {
  int64_t budget = TileMemorySetting(World ? World->GetSysReg() : nullptr);
  ElementPtr<TMemoryElement> memory = MakeElement<TMemoryElement>();
  // The setting is capped by the available virtual memory. A result below the floor is raised to
  // 2000000 while the page file has more than that available, otherwise it becomes 500000.
  if (memory->GetAvailVirtual() < uint64_t(budget)) budget = int64_t(memory->GetAvailVirtual());
  if (budget < kTileBudgetFloor) {
    if (memory->GetAvailPageFile() <= uint64_t(kTileBudgetFloor)) {
      PostProtocolText(
          "TILE... Zoufale kritický stav paměti ... uvolněte místo na swapovacím disku!");
      budget = kCriticalTileBudget;
    } else {
      budget = kTileBudgetFloor;
    }
  }
  return budget;
}

}  // namespace

void TTileDevice::SetDevice(TDevice* target) {
  device_ = target;
  TilesCount = 1;
  Tile = 0;
  DeviceY = 0;
  // Set before the early returns below, so a target without a usable page leaves nothing to draw.
  LastTile = true;
  SetBitmap(nullptr);
  T_Page* targetPage = target ? target->Page() : nullptr;
  if (!targetPage || !target->Projection()) return;
  const int32_t width = targetPage->GetWidth(), height = targetPage->GetHeight();
  if (width <= 0 || height <= 0) return;

  const int64_t budget = TileBudget();
  int32_t h = height;
  // Halving rounds up, so TilesCount strips of h rows still cover the page. Width 4000, height
  // 3001 and budget 10000000 give h 1501, then 751, with 4 strips.
  while (3 * int64_t(width) * h > budget && h > 1) {
    TilesCount *= 2;
    h = h / 2 + h % 2;
  }
  std::unique_ptr<TBitmap> strip;
  for (;;) {
    try {
      strip = std::make_unique<TBitmap>(width, h);
      break;
    } catch (const EOutOfResources&) {
      // Halving ends at one row: a page whose single row cannot be had is not drawn.
      if (h == 1) {
        PostProtocolText("TILE... Nelze vytvořit bitmapu dlaždice " + std::to_string(width) +
                         " x 1");
        TilesCount = 0;
        return;
      }
      TilesCount *= 2;
      h = h / 2 + h % 2;
    }
  }
  while (int64_t(TilesCount - 1) * h >= height) --TilesCount;
  PostTextMsg(tm_ShowText, "TILE... Počet dlaždic " + std::to_string(TilesCount), nullptr);
  ProcessPendingMessages();

  SetKillBitmap(true);
  SetBitmap(strip.release());
  T_Page* page = Page();
  page->SetResolution(targetPage->HRes, targetPage->VRes);
  page->SetColor(targetPage->Color);
  LastTile = false;
  PlaceStrip();
}

void TTileDevice::PlaceStrip() {
  TDevice* target = device_.Get();
  TPageProjection* targetProjection = target ? target->Projection() : nullptr;
  TBitmap* strip = GetBitmap();
  if (!targetProjection || !strip) return;
  const int32_t h = strip->Height();
  // Row r of the strip is row DeviceY + r of the target, odd heights included, so that the
  // strips join without a seam.
  const double centreY = targetProjection->GetModelY(DeviceY + h / 2);
  Projection()->ChangeProjection({targetProjection->Center_X, centreY}, targetProjection->Scale,
                                 Page());
  // Symbols are sized at the target's virtual scale in every strip.
  Projection()->VirtualScale = targetProjection->GetVirtualScale();
}

void TTileDevice::NextTile() {
  TBitmap* strip = GetBitmap();
  ++Tile;
  DeviceY += strip ? strip->Height() : 0;
  LastTile = Tile >= TilesCount;
  if (LastTile || !strip) {
    LastTile = true;
    SetBitmap(nullptr);
    return;
  }
  TDevice* target = device_.Get();
  T_Page* targetPage = target ? target->Page() : nullptr;
  if (!targetPage) {
    LastTile = true;
    SetBitmap(nullptr);
    return;
  }
  const int32_t h = strip->Height();
  // The last strip is cut to the rows left: on a page of 5 rows with strips of 2, it starts at row
  // 4 and keeps 1 row. Page rectangle and clip region must follow the new size before PlaceStrip
  // reads the strip's height.
  if (int64_t(DeviceY) + h > targetPage->GetHeight()) {
    const int32_t rest = targetPage->GetHeight() - DeviceY;
    if (rest <= 0) {
      LastTile = true;
      SetBitmap(nullptr);
      return;
    }
    const int32_t width = strip->Width();
    try {
      // The old rows go first, so that the shorter strip fits where the longer one did.
      strip->SetSize(0, 0);
      strip->SetSize(width, rest);
    } catch (const EOutOfResources&) {
      PostProtocolText("TILE... Nelze vytvořit bitmapu dlaždice " + std::to_string(width) + " x " +
                       std::to_string(rest));
      LastTile = true;
      SetBitmap(nullptr);
      return;
    }
    Page()->SetRect(0, 0, width, rest);
    Page()->SetClipRegion({0, 0, width, rest});
  }
  PlaceStrip();
}

void TTileDevice::Close() {
  TDevice* target = device_.Get();
  TBitmap* strip = GetBitmap();
  // After the last NextTile the bitmap is gone, so a further Close does nothing.
  if (!target || !strip) return;
  if (dynamic_cast<TPrintDevice*>(target))
    target->StretchDrawDevice(0, DeviceY, strip->Width(), strip->Height(), 0, 0, strip->Width(),
                              strip->Height(), strip);
  else
    target->DrawDevice(0, DeviceY, strip);
}

}  // namespace ulmar
