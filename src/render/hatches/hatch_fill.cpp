#include <numeric>

#include "platform/canvas/canvas.h"
#include "render/colors/color_code.h"
#include "render/devices/device.h"
#include "render/devices/tile_device.h"
#include "render/hatches/edge_table.h"
#include "render/hatches/hatch_symbols.h"

namespace ulmar {

namespace {

// A remainder that is never negative, so that patterns run on across x = 0 and y = 0.
int64_t Phase(int64_t v, int64_t period) {
  const int64_t r = v % period;
  return r < 0 ? r + period : r;
}

void SetPenColor(TDevice* device, TColor color) {
  if (TPen* pen = device->GetPen()) pen->Color = color;
}

void Span(TDevice* device, bool exchange, int32_t row, int32_t from, int32_t to) {
  if (exchange) {
    device->MoveToDevice(row, from);
    device->LineToDevice(row, to);
  } else {
    device->MoveToDevice(from, row);
    device->LineToDevice(to, row);
  }
}

void DrawFlat(TDevice* device, TPoint from, TPoint to) {
  device->MoveToDevice(from.X, from.Y);
  device->LineToDevice(to.X, to.Y);
}

// The dash pattern laid on absolute positions along the row, so that dashes line up.
void DashedSpan(TDevice* device, bool exchange, int32_t row, int32_t x1, int32_t x2,
                const TSrafa& h) {
  const int64_t rest = h.Period - Phase(x1, h.Period);
  int64_t start = x1, end;
  if (h.D2 > rest) {
    start = x1 + rest + h.D1;
    end = start + h.PatternLength;
  } else {
    int64_t t = rest - h.D2;
    if (t > h.PatternLength) {
      start = x1 + t - h.PatternLength;
      t = h.PatternLength;
    }
    end = start + t;
  }
  while (end < x2) {
    Span(device, exchange, row, int32_t(start), int32_t(end + 1));
    start = end + h.D2 + h.D1;
    end = start + h.PatternLength;
  }
  // The span's last pixel is drawn, as an undashed span draws it.
  if (start <= x2) Span(device, exchange, row, int32_t(start), x2 + 1);
}

// The row of the whole drawing: a strip's row 0 lies on its target's row DeviceY.
int32_t TargetRowOffset(TDevice* device) {
  auto* tile = dynamic_cast<TTileDevice*>(device);
  return tile ? tile->DeviceY : 0;
}

}  // namespace

TColor TPlosnaZnacka::HatchColor(const TSrafa* hatch) const {
  if (hatch->UseExternalColor) return ExternalColor;
  if (hatch->ByTrueColor) return hatch->TrueColor;
  return DejBarvicku(static_cast<int16_t>(hatch->Color));
}

void TPlosnaZnacka::FillBackgroundOf(TDevice* device, const std::vector<TPoint>& points,
                                     const std::vector<int32_t>& counts) {
  TColor color;
  if (Color == -1) return;
  if (Color == -2) {
    color = ExternalColor;
  } else if ((Color & 0xFFFF) != 0) {
    color = ByTrueColor ? TrueColor : DejBarvicku(static_cast<int16_t>(Color));
  } else if (FillBackground) {
    color = DejBarvicku(0);
  } else {
    return;
  }
  TBrush brush;
  brush.Color = color;
  brush.Style = bsSolid;
  device->SetBrush(brush);
  TPen pen = device->GetPen() ? *device->GetPen() : TPen();
  pen.Style = psClear;
  device->SetPen(pen);
  std::vector<int> ints(counts.begin(), counts.end());
  if (TCanvas* canvas = device->GetHandle()) canvas->PolyPolygon(points, ints);
}

void TPlosnaZnacka::VyplnPlochu(TDevice* device, const std::vector<TPoint>& points,
                                const std::vector<int32_t>& counts, int32_t rings) {
  if (!device) return;
  const std::vector<int32_t> used(counts.begin(),
                                  counts.begin() + std::clamp<size_t>(rings, 0, counts.size()));
  FillBackgroundOf(device, points, used);
  if (JeStatus(kOnlyBackground)) return;
  TPen pen = device->GetPen() ? *device->GetPen() : TPen();
  pen.Style = psSolid;
  pen.Width = 1;
  device->SetPen(pen);
  auto flat = [device](TPoint a, TPoint b) { DrawFlat(device, a, b); };
  THatchEdgeTable table;
  for (TVrstvaSraf* layer = layers_; layer; layer = layer->Next) {
    if (!layer->Head) continue;
    const bool diagonal = layer->Direction == 1 || layer->Direction == 3;
    const bool exchange = layer->Direction == 2;
    table.Build(points, used, exchange, flat);
    if (!diagonal) {
      if (table.Empty()) continue;
      TSrafa* hatch = layer->Head;
      SetPenColor(device, HatchColor(hatch));
      int32_t left = hatch->Width;
      bool gap = false;
      for (int32_t y = table.StartRow(); y >= table.LowestRow(); --y) {
        table.Activate(y);
        if (!gap) {
          table.CountAndSort();
          for (auto [x1, x2] : table.Spans()) {
            if (hatch->Dashed)
              DashedSpan(device, exchange, y, x1, x2, *hatch);
            else
              Span(device, exchange, y, x1, x2 + 1);
          }
        }
        table.Advance();
        if (--left > 0) continue;
        if (!gap && hatch->Spacing > 0) {
          gap = true;
          left = hatch->Spacing;
        } else {
          hatch = hatch->Next;
          SetPenColor(device, HatchColor(hatch));
          left = hatch->Width;
          gap = false;
        }
      }
      continue;
    }
    if (table.Size() < 2) continue;
    std::vector<const TSrafa*> ring;
    const TSrafa* h = layer->Head;
    do {
      ring.push_back(h);
      h = h->Next;
    } while (h && h != layer->Head);
    int64_t period = 0;
    for (const TSrafa* s : ring) period += int64_t(s->Width) + s->Spacing;
    if (period <= 0) continue;
    const int32_t offset_row = TargetRowOffset(device);
    for (int32_t y = table.StartRow(); y >= table.LowestRow(); --y) {
      table.Activate(y);
      table.CountAndSort();
      // The phase follows the row of the whole drawing, not the area's top row, so that
      // diagonals run on across areas, strips and tiles.
      const int64_t row = int64_t(y) + offset_row;
      const int64_t offset = layer->Direction == 1 ? -row : row;
      for (auto [x1, x2] : table.Spans()) {
        int64_t phase = Phase(offset + x1, period);
        size_t i = 0;
        int64_t start = x1, end;
        for (;; i = (i + 1) % ring.size()) {
          if (phase <= ring[i]->Width) {
            end = x1 + (ring[i]->Width - phase);
            break;
          }
          phase -= ring[i]->Width;
          if (phase <= ring[i]->Spacing) {
            start = x1 + (ring[i]->Spacing - phase);
            i = (i + 1) % ring.size();
            end = start + ring[i]->Width;
            break;
          }
          phase -= ring[i]->Spacing;
        }
        while (end < x2) {
          SetPenColor(device, HatchColor(ring[i]));
          Span(device, false, y, int32_t(start), int32_t(end + 1));
          start = end + ring[i]->Spacing;
          i = (i + 1) % ring.size();
          end = start + ring[i]->Width;
        }
        // The span's last pixel is drawn also when a run begins on it.
        if (start <= x2) {
          SetPenColor(device, HatchColor(ring[i]));
          Span(device, false, y, int32_t(start), x2 + 1);
        }
      }
      table.Advance();
    }
  }
}

}  // namespace ulmar
