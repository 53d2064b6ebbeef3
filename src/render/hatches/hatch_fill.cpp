#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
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

// The lines of the fill in the order drawn: those along rows of one pen colour go to the
// device together, a column, a colour change or a flat edge drawing what is pending first.
class TFillLines {
public:
  explicit TFillLines(TDevice* device) : device_(device) {}
  void Color(TColor color) {
    TPen* pen = device_->GetPen();
    if (!pen) return;
    if (!rows_.empty() && pen->Color != color) Flush();
    pen->Color = color;
  }
  void Line(bool exchange, int32_t row, int32_t from, int32_t to) {
    if (!exchange) return rows_.push_back({row, from, to});
    Flush();
    device_->MoveToDevice(row, from);
    device_->LineToDevice(row, to);
  }
  void Flush() {
    if (rows_.empty()) return;
    device_->RowLinesToDevice(rows_);
    rows_.clear();
  }

private:
  TDevice* device_;
  SpanList rows_;
};

void DrawFlat(TDevice* device, TPoint from, TPoint to) {
  device->MoveToDevice(from.X, from.Y);
  device->LineToDevice(to.X, to.Y);
}

// The dash pattern laid on absolute positions along the row, so that dashes line up.
void DashedSpan(TFillLines& lines, bool exchange, int32_t row, int32_t x1, int32_t x2,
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
    lines.Line(exchange, row, int32_t(start), int32_t(end + 1));
    start = end + h.D2 + h.D1;
    end = start + h.PatternLength;
  }
  // The span's last pixel is drawn, as an undashed span draws it.
  if (start <= x2) lines.Line(exchange, row, int32_t(start), x2 + 1);
}

// Rows walked from `from` down to `to`, or columns of a span clamped to [from, to].
struct TRows {
  int32_t from = INT32_MAX, to = INT32_MIN;
  // The span's part that can reach the clip; false when none.
  bool Clamp(int32_t& x1, int32_t& x2) const {
    x1 = std::max(x1, from);
    x2 = std::min(x2, to);
    return x1 <= x2;
  }
};

// The device's canvas; none for a device without one.
TCanvas* DeviceCanvas(TDevice* device) {
  try {
    return device->GetHandle();
  } catch (const Exception&) {
    return nullptr;
  }
}

TRows ClippedRows(const THatchEdgeTable& table, const std::optional<TRect>& clip, bool exchange) {
  TRows rows{table.StartRow(), table.LowestRow()};
  if (!clip) return rows;
  rows.from = std::min(rows.from, (exchange ? clip->Right : clip->Bottom) - 1);
  rows.to = std::max(rows.to, exchange ? clip->Left : clip->Top);
  return rows;
}

// One pixel either side of the clip is kept, so that a clamped end still lies outside and
// draws nothing that the whole span would not.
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

// The layer's hatches from its head on, once round the ring.
std::vector<const TSrafa*> RingOf(const TVrstvaSraf& layer) {
  std::vector<const TSrafa*> ring;
  for (const TSrafa* h = layer.Head; h && (ring.empty() || h != layer.Head); h = h->Next)
    ring.push_back(h);
  return ring;
}

// The rows of one round of stripes: each hatch's width (one row at least) and spacing.
int64_t StripePeriod(const std::vector<const TSrafa*>& ring) {
  int64_t period = 0;
  for (const TSrafa* h : ring) period += std::max<int32_t>(h->Width, 1) + std::max(h->Spacing, 0);
  return period;
}

// The pixels along a row of one round of diagonals.
int64_t DiagonalPeriod(const std::vector<const TSrafa*>& ring) {
  int64_t period = 0;
  for (const TSrafa* h : ring) period += int64_t(h->Width) + h->Spacing;
  return period;
}

// The layer's hatches as lines on a surface that keeps vectors, where the fill by rows puts
// its pixels: bands along rows (columns) or diagonals, inside the rings.
void LayVectorLayer(TCanvas& surface, const TVrstvaSraf& layer, const std::vector<TPoint>& points,
                    const std::vector<int32_t>& counts, int32_t top_row, const TRows& rows,
                    bool exchange, int32_t offset_row,
                    const std::function<TColor(const TSrafa*)>& colour) {
  // The extent across the rows, as the rings and the clip have it.
  int64_t lo = INT64_MAX, hi = INT64_MIN;
  for (const TPoint& p : points) {
    lo = std::min<int64_t>(lo, exchange ? p.Y : p.X);
    hi = std::max<int64_t>(hi, exchange ? p.Y : p.X);
  }
  const TRect clip = surface.ClipRect();
  lo = std::max<int64_t>(lo, exchange ? clip.Top : clip.Left);
  hi = std::min<int64_t>(hi, (exchange ? clip.Bottom : clip.Right) - 1);
  if (lo > hi) return;
  const std::vector<int> ints(counts.begin(), counts.end());
  const std::vector<const TSrafa*> ring = RingOf(layer);
  // A line along a row (column) at `centre`, from `from` up to `to`, in surface pixels.
  auto along = [&](double centre, double from, double to) {
    return exchange ? TVectorLine{centre, from, centre, to} : TVectorLine{from, centre, to, centre};
  };
  if (layer.Direction == 0 || layer.Direction == 2) {
    // Bands of Width rows from the area's top row, Spacing rows apart, as the rows are drawn;
    // the bands above the clip are passed by whole periods.
    const int64_t period = StripePeriod(ring);
    if (period <= 0) return;
    int64_t y = top_row;
    if (y > rows.from) y -= (y - rows.from) / period * period;
    // Bands of one width and colour go to the surface together: one clip by the rings and
    // one stroke for them all.
    std::vector<TVectorLine> lines;
    double lines_width = 0;
    TColor lines_colour = clNone;
    auto lay = [&] {
      if (!lines.empty()) surface.ClippedLines(points, ints, lines, lines_width, lines_colour);
      lines.clear();
    };
    for (size_t i = 0; y >= rows.to; i = (i + 1) % ring.size()) {
      const TSrafa& h = *ring[i];
      const int64_t bottom = y - std::max<int32_t>(h.Width, 1) + 1;
      if (bottom <= rows.from) {
        // Rows bottom..y are the pixels [bottom, y + 1) across.
        const double centre = (double(bottom) + double(y) + 1) / 2;
        const double width = double(y - bottom + 1);
        const TColor band_colour = colour(&h);
        if (width != lines_width || band_colour != lines_colour) {
          lay();
          lines_width = width;
          lines_colour = band_colour;
        }
        if (!h.Dashed) {
          lines.push_back(along(centre, double(lo), double(hi) + 1));
        } else if (h.Period > 0) {
          // Dashes on absolute positions: pixels D1 to D1 + pattern length of each period.
          for (int64_t p = lo - Phase(lo, h.Period); p <= hi; p += h.Period) {
            const double from = std::max<double>(lo, double(p + h.D1));
            const double to =
                std::min<double>(double(hi) + 1, double(p + h.D1 + h.PatternLength) + 1);
            if (from < to) lines.push_back(along(centre, from, to));
          }
        }
      }
      y = bottom - 1 - std::max(h.Spacing, 0);
    }
    lay();
    return;
  }
  // Diagonals: hatch i covers the pixels whose phase (x - row, or x + row in direction 3,
  // with the row of the whole drawing) lies from P_i to P_i + Width; a band Width + 1 pixels
  // wide along the row, around the line through their centres.
  const int64_t period = DiagonalPeriod(ring);
  if (period <= 0) return;
  const bool down = layer.Direction == 1;  // x - y constant
  const double y0 = double(rows.to) - 1, y1 = double(rows.from) + 2;
  const double x0 = double(lo) - 1, x1 = double(hi) + 2;
  int64_t start = 0;
  for (const TSrafa* h : ring) {
    // The centre line: x - y = c (down) or x + y = c, in surface pixels.
    const double base = down ? double(start) + h->Width / 2.0 + offset_row
                             : double(start) + h->Width / 2.0 + 1 - offset_row;
    const double c_min = down ? x0 - y1 : x0 + y0, c_max = down ? x1 - y0 : x1 + y1;
    std::vector<TVectorLine> lines;
    for (int64_t n = int64_t(std::floor((c_min - base) / double(period)));
         base + double(n) * double(period) <= c_max; ++n) {
      const double c = base + double(n) * double(period);
      lines.push_back(down ? TVectorLine{c + y0, y0, c + y1, y1}
                           : TVectorLine{c - y0, y0, c - y1, y1});
    }
    surface.ClippedLines(points, ints, lines, (h->Width + 1) / std::sqrt(2.0), colour(h));
    start += int64_t(h->Width) + h->Spacing;
  }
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
  TCanvas* surface = DeviceCanvas(device);
  const std::optional<TRect> clip =
      surface ? std::optional<TRect>(surface->ClipRect()) : std::nullopt;
  THatchEdgeTable table;
  TFillLines lines(device);
  for (TVrstvaSraf* layer = layers_; layer; layer = layer->Next) {
    lines.Flush();
    if (!layer->Head) continue;
    const bool diagonal = layer->Direction == 1 || layer->Direction == 3;
    const bool exchange = layer->Direction == 2;
    lines.Color(edge_color);
    table.Build(points, used, exchange, flat);
    if (table.Empty()) continue;
    // Only the rows (columns) and the parts of spans that the clip rectangle holds: one far
    // vertex would otherwise have every row of the area's extent walked.
    const TRows rows = ClippedRows(table, clip, exchange);
    const TRows cols = ClippedSpans(clip, exchange);
    if (rows.from < rows.to) continue;
    if (surface && surface->KeepsVectors()) {
      LayVectorLayer(*surface, *layer, points, used, table.StartRow(), rows, exchange,
                     TargetRowOffset(device), [this](const TSrafa* h) { return HatchColor(h); });
      continue;
    }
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
      const int64_t period = std::max<int64_t>(StripePeriod(RingOf(*layer)), 1);
      for (int64_t n = (int64_t(table.StartRow()) - rows.from) % period; n > 0; --n) next_row();
      lines.Color(HatchColor(hatch));
      for (int32_t y = rows.from; y >= rows.to; --y) {
        table.Activate(y);
        if (!gap) {
          table.CountAndSort();
          for (auto [x1, x2] : table.Spans()) {
            if (!cols.Clamp(x1, x2)) continue;
            if (hatch->Dashed)
              DashedSpan(lines, exchange, y, x1, x2, *hatch);
            else
              lines.Line(exchange, y, x1, x2 + 1);
          }
        }
        table.Advance();
        const TSrafa* before = hatch;
        next_row();
        if (hatch != before) lines.Color(HatchColor(hatch));
      }
      continue;
    }
    if (table.Size() < 2) continue;
    const std::vector<const TSrafa*> ring = RingOf(*layer);
    const int64_t period = DiagonalPeriod(ring);
    if (period <= 0) continue;
    std::vector<TColor> colors;
    for (const TSrafa* h : ring) colors.push_back(HatchColor(h));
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
          lines.Color(colors[i]);
          lines.Line(false, y, int32_t(start), int32_t(end + 1));
          start = end + ring[i]->Spacing;
          i = (i + 1) % ring.size();
          end = start + ring[i]->Width;
        }
        // The span's last pixel is drawn also when a run begins on it.
        if (start <= x2) {
          lines.Color(colors[i]);
          lines.Line(false, y, int32_t(start), x2 + 1);
        }
      }
      table.Advance();
    }
  }
  lines.Flush();
}

}  // namespace ulmar
