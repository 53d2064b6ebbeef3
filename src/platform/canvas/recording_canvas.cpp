/*
 * Keeps a log of drawing calls and can repeat each one on a second canvas. Each drawing method
 * first has Record append a CanvasCall holding the current pen, brush, font, clip and fill mode,
 * then fills in what does not fit in the integer arguments, and last forwards the call to whatever
 * Target returns. Target copies this canvas's state over just before the forwarded call, so a
 * state change alone reaches neither the log nor the target. GetPixel and TextExtent only answer
 * questions and leave no entry.
 */
#include "platform/canvas/recording_canvas.h"

#include <array>

#include "platform/canvas/text_engine.h"

namespace ulmar {

namespace {

// Indexed by the numeric value of CanvasOp, so the names must stay in the order of the
// enumerators: FillRect has the value 7 and finds the eighth name. A new operation needs its name
// at the same position and a larger array size.
constexpr std::array<std::string_view, 13> kOpNames = {
    "MoveTo",   "LineTo",    "Polyline", "Polygon", "PolyPolygon", "Rectangle",  "Ellipse",
    "FillRect", "FrameRect", "SetPixel", "TextOut", "Draw",        "StretchDraw"};

}  // namespace

std::string_view CanvasOpName(CanvasOp op) { return kOpNames[size_t(op)]; }

// Writes the name, then points, ring sizes and arguments, leaving out whichever list is empty: one
// triangle drawn by PolyPolygon gives "PolyPolygon[(0,0),(5,0),(5,5)]{3}". The recorded state and
// GraphicSize do not appear, so tests of those must read the fields.
std::string CanvasCall::ToString() const {
  std::string s(CanvasOpName(Op));
  auto list = [&s](char open, char close, const auto& items, auto write) {
    s += open;
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) s += ',';
      write(items[i]);
    }
    s += close;
  };
  auto number = [&s](int v) { s += std::to_string(v); };
  if (!Points.empty())
    list('[', ']', Points, [&](const TPoint& p) {
      s += '(';
      number(p.X);
      s += ',';
      number(p.Y);
      s += ')';
    });
  if (!Counts.empty()) list('{', '}', Counts, number);
  // Relies on the two arguments that TextOut records. The text goes in byte for byte, with no
  // escaping of quotes.
  if (Op == CanvasOp::TextOut) {
    s += '(';
    number(Args[0]);
    s += ',';
    number(Args[1]);
    s += ",\"";
    s += Text;
    s += "\")";
  } else if (!Args.empty()) {
    list('(', ')', Args, number);
  }
  return s;
}

// The reference points into calls_ and holds only until the next Record or ClearCalls, so callers
// complete the entry at once.
CanvasCall& RecordingCanvas::Record(CanvasOp op, std::initializer_list<int> args) {
  CanvasCall& call = calls_.emplace_back();
  call.Op = op;
  call.Args = args;
  call.Pen = Pen();
  call.Brush = Brush();
  call.Font = Font();
  call.PenPos = PenPos();
  call.Clip = ClipRect();
  call.FillMode = PolyFillMode();
  return call;
}

// The pen position is not among the copied state; the target learns of it through the forwarded
// MoveTo and LineTo.
TCanvas* RecordingCanvas::Target() {
  if (target_) {
    // Copy the state first, so that the target draws exactly what was recorded.
    target_->Pen() = Pen();
    target_->Brush() = Brush();
    target_->Font() = Font();
    target_->SetPolyFillMode(PolyFillMode());
    target_->SetLogPixels(LogPixelsX(), LogPixelsY());
    target_->SetClipRect(ClipRect());
  }
  return target_;
}

void RecordingCanvas::MoveTo(int x, int y) {
  Record(CanvasOp::MoveTo, {x, y});
  TCanvas::MoveTo(x, y);
  if (TCanvas* t = Target()) t->MoveTo(x, y);
}

void RecordingCanvas::LineTo(int x, int y) {
  Record(CanvasOp::LineTo, {x, y});
  if (TCanvas* t = Target()) t->LineTo(x, y);
  // Set after Record, so that the entry keeps the start of the line: LineTo(10,20) after
  // MoveTo(1,2) is logged with PenPos (1,2).
  SetPenPosition({x, y});
}

void RecordingCanvas::Polyline(std::span<const TPoint> points) {
  Record(CanvasOp::Polyline, {}).Points.assign(points.begin(), points.end());
  if (TCanvas* t = Target()) t->Polyline(points);
}

void RecordingCanvas::Polygon(std::span<const TPoint> points) {
  Record(CanvasOp::Polygon, {}).Points.assign(points.begin(), points.end());
  if (TCanvas* t = Target()) t->Polygon(points);
}

void RecordingCanvas::PolyPolygon(std::span<const TPoint> points, std::span<const int> counts) {
  CanvasCall& call = Record(CanvasOp::PolyPolygon, {});
  call.Points.assign(points.begin(), points.end());
  call.Counts.assign(counts.begin(), counts.end());
  if (TCanvas* t = Target()) t->PolyPolygon(points, counts);
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Record(CanvasOp::Rectangle, {x1, y1, x2, y2});
  if (TCanvas* t = Target()) t->Rectangle(x1, y1, x2, y2);
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Record(CanvasOp::Ellipse, {x1, y1, x2, y2});
  if (TCanvas* t = Target()) t->Ellipse(x1, y1, x2, y2);
}

void RecordingCanvas::FillRect(const TRect& r) {
  Record(CanvasOp::FillRect, {r.Left, r.Top, r.Right, r.Bottom});
  if (TCanvas* t = Target()) t->FillRect(r);
}

void RecordingCanvas::FrameRect(const TRect& r) {
  Record(CanvasOp::FrameRect, {r.Left, r.Top, r.Right, r.Bottom});
  if (TCanvas* t = Target()) t->FrameRect(r);
}

TColor RecordingCanvas::GetPixel(int x, int y) const {
  // Tests this canvas's clip rectangle, since a const method cannot call Target to bring the other
  // canvas up to date.
  if (!target_ || !ClipRect().Contains(x, y)) return clNone;
  return target_->GetPixel(x, y);
}

void RecordingCanvas::SetPixel(int x, int y, TColor color) {
  Record(CanvasOp::SetPixel, {x, y, color});
  if (TCanvas* t = Target()) t->SetPixel(x, y, color);
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  Record(CanvasOp::TextOut, {x, y}).Text = std::string(text);
  if (TCanvas* t = Target()) t->TextOut(x, y, text);
}

TSize RecordingCanvas::TextExtent(std::string_view text) const {
  return RotatedExtent(Font(), MeasureText(Font(), text));
}

void RecordingCanvas::Draw(int x, int y, const TGraphic& graphic) {
  // Only the size of the graphic is logged, not its pixels.
  Record(CanvasOp::Draw, {x, y}).GraphicSize = {graphic.Width(), graphic.Height()};
  if (TCanvas* t = Target()) t->Draw(x, y, graphic);
}

void RecordingCanvas::StretchDraw(const TRect& dest, const TGraphic& graphic, const TRect& source) {
  // The destination comes first in Args, then the source, which is logged as passed even when it
  // is the default.
  Record(CanvasOp::StretchDraw, {dest.Left, dest.Top, dest.Right, dest.Bottom, source.Left,
                                 source.Top, source.Right, source.Bottom})
      .GraphicSize = {graphic.Width(), graphic.Height()};
  if (TCanvas* t = Target()) t->StretchDraw(dest, graphic, source);
}

}  // namespace ulmar
