#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>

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

// Rows walked from `from` down to `to`, or columns of a span clamped to [from, to].
struct TRows {
  int32_t from = INT32_MAX, to = INT32_MIN;
  // The span's part that can reach the clip; false when none. One pixel either side is kept,
  // so that a clamped end still lies outside and draws nothing that the whole span would not.
  bool Clamp(int32_t& x1, int32_t& x2) const {
    x1 = std::max(x1, from);
    x2 = std::min(x2, to);
    return x1 <= x2;
  }
};

// The canvas's clip rectangle; none for a device without a canvas.
std::optional<TRect> DeviceClip(TDevice* device) {
  try {
    if (TCanvas* canvas = device->GetHandle()) return canvas->ClipRect();
  } catch (const Exception&) {
  }
  return std::nullopt;
}

TRows ClippedRows(const THatchEdgeTable& table, const std::optional<TRect>& clip, bool exchange) {
  TRows rows{table.StartRow(), table.LowestRow()};
  if (!clip) return rows;
  rows.from = std::min(rows.from, (exchange ? clip->Right : clip->Bottom) - 1);
  rows.to = std::max(rows.to, exchange ? clip->Left : clip->Top);
  return rows;
}

TRows ClippedSpans(const std::optional<TRect>& clip, bool exchange) {
  if (!clip) return {INT32_MIN, INT32_MAX};
  if (exchange) return {clip->Top - 1, clip->Bottom};
  return {clip->Left - 1, clip->Right};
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
  // The edges along a row are the area's own: drawn with the pen the fill was called with,
  // not with a hatch colour an earlier layer left.
  const TColor edge_color = pen.Color;
  auto flat = [device](TPoint a, TPoint b) { DrawFlat(device, a, b); };
  const std::optional<TRect> clip = DeviceClip(device);
  THatchEdgeTable table;
  for (TVrstvaSraf* layer = layers_; layer; layer = layer->Next) {
    if (!layer->Head) continue;
    const bool diagonal = layer->Direction == 1 || layer->Direction == 3;
    const bool exchange = layer->Direction == 2;
    SetPenColor(device, edge_color);
    table.Build(points, used, exchange, flat);
    if (table.Empty()) continue;
    // Only the rows (columns) and the parts of spans that the clip rectangle holds: one far
    // vertex would otherwise have every row of the area's extent walked.
    const TRows rows = ClippedRows(table, clip, exchange);
    const TRows cols = ClippedSpans(clip, exchange);
    if (rows.from < rows.to) continue;
    if (rows.from < table.StartRow()) table.SkipTo(rows.from);
    if (!diagonal) {
      TSrafa* hatch = layer->Head;
      int32_t left = hatch->Width;
      bool gap = false;
      auto next_row = [&] {
        if (--left > 0) return;
        if (!gap && hatch->Spacing > 0) {
          gap = true;
          left = hatch->Spacing;
        } else {
          hatch = hatch->Next;
          left = hatch->Width;
          gap = false;
        }
      };
      // The stripes run from the area's top row: the rows skipped still count.
      int64_t period = 0;
      for (const TSrafa* h = hatch; period == 0 || h != hatch; h = h->Next)
        period += std::max<int64_t>(h->Width, 1) + (h->Spacing > 0 ? h->Spacing : 0);
      for (int64_t n = (int64_t(table.StartRow()) - rows.from) % std::max<int64_t>(period, 1);
           n > 0; --n)
        next_row();
      SetPenColor(device, HatchColor(hatch));
      for (int32_t y = rows.from; y >= rows.to; --y) {
        table.Activate(y);
        if (!gap) {
          table.CountAndSort();
          for (auto [x1, x2] : table.Spans()) {
            if (!cols.Clamp(x1, x2)) continue;
            if (hatch->Dashed)
              DashedSpan(device, exchange, y, x1, x2, *hatch);
            else
              Span(device, exchange, y, x1, x2 + 1);
          }
        }
        table.Advance();
        const TSrafa* before = hatch;
        next_row();
        if (hatch != before) SetPenColor(device, HatchColor(hatch));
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
    for (int32_t y = rows.from; y >= rows.to; --y) {
      table.Activate(y);
      table.CountAndSort();
      // The phase follows the row of the whole drawing, not the area's top row, so that
      // diagonals run on across areas, strips and tiles.
      const int64_t row = int64_t(y) + offset_row;
      const int64_t offset = layer->Direction == 1 ? -row : row;
      for (auto [x1, x2] : table.Spans()) {
        if (!cols.Clamp(x1, x2)) continue;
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
