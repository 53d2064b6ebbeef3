/*
 * Checks what devices do apart from real drawing: forwarding, rotation, pen width, actions by name
 * and the typed device list. TLogDevice writes one text per operation into a vector the test owns
 * and gives fixed answers. The forwarding test makes each call on the target and then through
 * TDevice_Device, and compares text and answer. Where pixels or resolution matter, a TBitmapDevice
 * on a small bitmap is used instead.
 */
#include "render/devices/device.h"

#include <cmath>
#include <functional>

#include "geometry/plane/angles.h"
#include "render/devices/bitmap_device.h"
#include "render/render_test_support.h"

namespace ulmar::test {

// Logs every operation with its arguments.
class TLogDevice : public TDevice {
  ULMAR_CLASS(TLogDevice, TDevice)

  std::vector<std::string>* Log = nullptr;
  // Real objects behind GetPen, GetBrush and GetFont, so that an answer from the target differs
  // from the null of a forwarder without one.
  TPen pen;
  TBrush brush;
  TFont font;
  // Log belongs to the test and may be null; the rotation test uses the device without one.
  void Note(const std::string& text) {
    if (Log) Log->push_back(text);
  }
  // std::to_string writes six decimals, and the pieces are joined without a separator; both sides
  // of a forwarding comparison are built the same way.
  static std::string N(double v) { return std::to_string(v); }

  // The comma operator logs first and then yields the answer, here a non-null pointer that stands
  // apart from the 0 of a missing target.
  TBrush* GetBrush() override { return Note("GetBrush"), &brush; }
  TFont* GetFont() override { return Note("GetFont"), &font; }
  TPen* GetPen() override { return Note("GetPen"), &pen; }
  TColor GetPixel(double x, double y) override { return Note("GetPixel " + N(x) + N(y)), 7; }
  // Null is also what a forwarder without target answers, so for this operation the log entry
  // alone proves the forwarding.
  TCanvas* GetHandle() override { return Note("GetHandle"), nullptr; }
  void SetBrush(const TBrush& b) override { Note("SetBrush " + std::to_string(b.Color)); }
  void SetFont(const TFont& f) override { Note("SetFont " + f.Name); }
  void SetPen(const TPen& p) override { Note("SetPen " + std::to_string(p.Width)); }
  void SetPixel(double x, double y, TColor c) override {
    Note("SetPixel " + N(x) + N(y) + std::to_string(c));
  }
  void SetVisible(bool v) override { Note("SetVisible " + std::to_string(v)); }
  void SetCaption(const std::string& s) override { Note("SetCaption " + s); }
  int32_t GetTextColor() override { return Note("GetTextColor"), 9; }
  void SetTextColor(int32_t c) override { Note("SetTextColor " + std::to_string(c)); }
  void Clear() override { Note("Clear"); }
  void FillRect(const TDoubleRect& r) override { Note("FillRect " + N(r.MinX) + N(r.MaxY)); }
  void FrameRect(const TDoubleRect& r) override { Note("FrameRect " + N(r.MinX) + N(r.MaxY)); }
  void WriteText(const std::string& s) override { Note("WriteText " + s); }
  void WriteLnText(const std::string& s) override { Note("WriteLnText " + s); }
  void SetTextOrientation(double a) override { Note("SetTextOrientation " + N(a)); }
  void LineTo(double x, double y) override { Note("LineTo " + N(x) + N(y)); }
  void MoveTo(double x, double y) override { Note("MoveTo " + N(x) + N(y)); }
  void LineToDevice(int32_t x, int32_t y) override { Note("LineToDevice " + N(x) + N(y)); }
  void MoveToDevice(int32_t x, int32_t y) override { Note("MoveToDevice " + N(x) + N(y)); }
  // Fills all four outputs with a small consistent set, one ring of one point of 8 bytes, so that
  // rings comes back as 1 through the forwarder as well.
  void PrepareForPolyPolygon(TEntity* e, std::vector<TPoint>& points, std::vector<int32_t>& counts,
                             int32_t& bytes, int32_t& rings) override {
    Note("PrepareForPolyPolygon " + e->GetName());
    points = {{1, 2}};
    counts = {1};
    bytes = 8;
    rings = 1;
  }
  void Polyline(TEntity* e) override { Note("Polyline " + e->GetName()); }
  void Polygon(TEntity* e) override { Note("Polygon " + e->GetName()); }
  void PolyPolygon(TEntity* e) override { Note("PolyPolygon " + e->GetName()); }
  void Rectangle(double a, double b, double c, double d) override {
    Note("Rectangle " + N(a) + N(b) + N(c) + N(d));
  }
  void TextOut(double x, double y, const std::string& s) override {
    Note("TextOut " + N(x) + N(y) + s);
  }
  void TextOutDevice(int32_t x, int32_t y, const std::string& s) override {
    Note("TextOutDevice " + N(x) + N(y) + s);
  }
  // The four text measures answer 11 to 14, each its own value, so a forwarder that mixed them up
  // would be noticed.
  int32_t TextHeight(const std::string& s) override { return Note("TextHeight " + s), 11; }
  int32_t TextWidth(const std::string& s) override { return Note("TextWidth " + s), 12; }
  double TextModelHeight(const std::string& s) override { return Note("TextModelHeight " + s), 13; }
  double TextModelWidth(const std::string& s) override { return Note("TextModelWidth " + s), 14; }
  // Draw reads the graphic's width, so it needs a real picture; the other three picture operations
  // ignore the graphic.
  void Draw(double x, double y, const TGraphic* g) override {
    Note("Draw " + N(x) + N(y) + N(g->Width()));
  }
  void StretchDraw(double x, double y, double w, double h, int32_t sx, int32_t sy, int32_t sw,
                   int32_t sh, const TGraphic*) override {
    Note("StretchDraw " + N(x) + N(y) + N(w) + N(h) + N(sx) + N(sy) + N(sw) + N(sh));
  }
  void DrawDevice(int32_t x, int32_t y, const TGraphic*) override {
    Note("DrawDevice " + N(x) + N(y));
  }
  void StretchDrawDevice(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                         int32_t sw, int32_t sh, const TGraphic*) override {
    Note("StretchDrawDevice " + N(x) + N(y) + N(w) + N(h) + N(sx) + N(sy) + N(sw) + N(sh));
  }
  void Reset() override { Note("Reset"); }
  void Close() override { Note("Close"); }
  void Adjust() override { Note("Adjust"); }
  void SetupPage(TElement*) override { Note("SetupPage"); }
};
ULMAR_DEFINE_CLASS(TLogDevice, "tests")

namespace {

using Device = RenderTest;

TEST_F(Device, ForwardsEveryOperationWithItsArguments) {
  std::vector<std::string> log;
  ElementPtr<TLogDevice> target = MakeElement<TLogDevice>();
  target->Log = &log;
  // Set before SetDevice, so that the forwarder can be seen to take State over from its target.
  target->State = true;
  ElementPtr<TDevice_Device> forward = MakeElement<TDevice_Device>();
  ElementPtr<TEntity> shape = MakeElement<TEntity>();
  TBitmap picture(3, 2);
  std::vector<TPoint> points;
  std::vector<int32_t> counts;
  int32_t bytes = 0, rings = 0;
  // Each operation with what it answers (0 for none).
  const std::vector<std::function<double(TDevice&)>> calls = {
      [](TDevice& d) { return d.GetBrush() ? 1 : 0; },
      [](TDevice& d) { return d.GetFont() ? 1 : 0; },
      [](TDevice& d) { return d.GetPen() ? 1 : 0; },
      [](TDevice& d) { return d.GetPixel(1.5, 2.5); },
      [](TDevice& d) { return d.GetHandle() ? 1 : 0; },
      [](TDevice& d) { return d.SetBrush(TBrush{clRed}), 0; },
      [](TDevice& d) {
        TFont f;
        f.Name = "Arial";
        return d.SetFont(f), 0;
      },
      [](TDevice& d) {
        return d.SetPen(TPen{clRed, 4}), 0;
      },
      [](TDevice& d) { return d.SetPixel(1, 2, 3), 0; },
      [](TDevice& d) { return d.SetVisible(true), 0; },
      [](TDevice& d) { return d.SetCaption("Okno"), 0; },
      [](TDevice& d) { return d.GetTextColor(); },
      [](TDevice& d) { return d.SetTextColor(5), 0; },
      [](TDevice& d) { return d.Clear(), 0; },
      [](TDevice& d) {
        return d.FillRect({1, 2, 3, 4}), 0;
      },
      [](TDevice& d) {
        return d.FrameRect({5, 6, 7, 8}), 0;
      },
      [](TDevice& d) { return d.WriteText("a"), 0; },
      [](TDevice& d) { return d.WriteLnText("b"), 0; },
      [](TDevice& d) { return d.SetTextOrientation(45), 0; },
      [](TDevice& d) { return d.LineTo(1, 2), 0; },
      [](TDevice& d) { return d.MoveTo(3, 4), 0; },
      [](TDevice& d) { return d.LineToDevice(5, 6), 0; },
      [](TDevice& d) { return d.MoveToDevice(7, 8), 0; },
      [&](TDevice& d) {
        // The comma makes sure the call has filled rings before it is read. The outputs are
        // captured by reference and shared by all passes.
        return d.PrepareForPolyPolygon(shape.get(), points, counts, bytes, rings), double(rings);
      },
      [&](TDevice& d) { return d.Polyline(shape.get()), 0; },
      [&](TDevice& d) { return d.Polygon(shape.get()), 0; },
      [&](TDevice& d) { return d.PolyPolygon(shape.get()), 0; },
      [](TDevice& d) { return d.Rectangle(1, 2, 3, 4), 0; },
      [](TDevice& d) { return d.TextOut(1, 2, "t"), 0; },
      [](TDevice& d) { return d.TextOutDevice(3, 4, "u"), 0; },
      [](TDevice& d) { return d.TextHeight("h"); },
      [](TDevice& d) { return d.TextWidth("w"); },
      [](TDevice& d) { return d.TextModelHeight("mh"); },
      [](TDevice& d) { return d.TextModelWidth("mw"); },
      [&](TDevice& d) { return d.Draw(1, 2, &picture), 0; },
      [&](TDevice& d) { return d.StretchDraw(1, 2, 3, 4, 5, 6, 7, 8, &picture), 0; },
      [&](TDevice& d) { return d.DrawDevice(9, 10, &picture), 0; },
      [&](TDevice& d) { return d.StretchDrawDevice(1, 2, 3, 4, 5, 6, 7, 8, &picture), 0; },
      [](TDevice& d) { return d.Reset(), 0; },
      [](TDevice& d) { return d.Close(), 0; },
      [](TDevice& d) { return d.Adjust(), 0; },
      [](TDevice& d) { return d.SetupPage(nullptr), 0; },
  };
  // This pass must come before SetDevice: afterwards the outputs would be filled and the log no
  // longer empty.
  for (size_t i = 0; i < calls.size(); ++i) {
    // Without a target nothing happens and nothing is answered.
    EXPECT_EQ(calls[i](*forward), 0) << i;
  }
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(log.empty());
  forward->SetDevice(target.get());
  // These are pointer comparisons: the forwarder shares the target's page and projection and holds
  // no copy, so a changed scale or angle counts for both.
  EXPECT_EQ(forward->Page(), target->Page());
  EXPECT_EQ(forward->Projection(), target->Projection());
  EXPECT_TRUE(forward->State);
  for (size_t i = 0; i < calls.size(); ++i) {
    log.clear();
    // The direct call supplies the expected text and answer, so no operation's text has to be
    // spelled out here. Asking for exactly one entry per call also catches an operation that is
    // forwarded twice.
    const double direct = calls[i](*target);
    ASSERT_EQ(log.size(), 1u) << i;
    const std::string expected = log[0];
    log.clear();
    EXPECT_EQ(calls[i](*forward), direct) << expected;
    ASSERT_EQ(log.size(), 1u) << expected;
    EXPECT_EQ(log[0], expected);
  }
  EXPECT_TRUE(forward->Visible);  // SetVisible is also recorded by the forwarder
  forward->SetPropertyLongIntByName("Device", 0);
  EXPECT_EQ(forward->GetDevice(), nullptr);
}

TEST_F(Device, RotationTurnsClockwiseAboutItsCentre) {
  ElementPtr<TLogDevice> device = MakeElement<TLogDevice>();
  TPageProjection* p = device->Projection();
  double x = 0, y = 1;
  device->TransformIn(x, y);  // angle 0: nothing moves
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 1);
  // The rotation centre is still the origin: a clockwise quarter turn takes (0, 1) to (1, 0), and
  // TransformOut brings it back.
  p->Angle = kPi / 2;
  device->TransformIn(x, y);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  device->TransformOut(x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);

  // The angles take in a negative one and a full turn, and the grid includes the centre itself at
  // gx = gy = 0. Turning in must keep the distance from the centre, turning out must undo it.
  for (double angle : {0.0, 0.1, 1.0, kPi / 2, kPi, 4.0, -0.7, 2 * kPi}) {
    p->Angle = angle;
    p->RotateCenter_X = 1000.5;
    p->RotateCenter_Y = -250;
    for (int gx = -2; gx <= 2; ++gx)
      for (int gy = -2; gy <= 2; ++gy) {
        const double x0 = 1000.5 + gx * 333.25, y0 = -250 + gy * 77.5;
        double u = x0, v = y0;
        device->TransformIn(u, v);
        // The distance from the centre stays.
        EXPECT_NEAR(std::hypot(u - 1000.5, v + 250), std::hypot(x0 - 1000.5, y0 + 250), 1e-9);
        device->TransformOut(u, v);
        EXPECT_NEAR(u, x0, 1e-9) << angle;
        EXPECT_NEAR(v, y0, 1e-9) << angle;
      }
  }
  // A point that cannot be turned is left whole.
  p->Angle = 0.5;
  // A turn mixes x and y, so one NaN would spread to both; the point is left alone and y stays 3.
  double nx = std::nan(""), ny = 3;
  device->TransformIn(nx, ny);
  EXPECT_EQ(ny, 3);
}

TEST_F(Device, PenWidthInModelUnits) {
  ElementPtr<TBitmapDevice> device = MakeElement<TBitmapDevice>();
  auto* bitmap = new TBitmap(100, 100);
  device->SetKillBitmap(true);
  device->SetBitmap(bitmap);
  device->Projection()->ChangeProjection({50, 50}, 2 * 96 * 1000 / 25.4, device->Page());  // kx = 2
  ASSERT_NEAR(device->Projection()->kx, 2, 1e-12);
  device->SetPenWidth(0);
  EXPECT_EQ(device->GetPen()->Width, 1);
  // One pixel is 2 model units, so 5.2 units are asked for: 5.2 / 2 = 2.6 rounds to 3 pixels, and
  // GetPenWidth reports 3 * 2 = 6, not the 5.2.
  device->SetPenWidth(device->Projection()->GetModelLengthHoriz(1) * 2.6);
  EXPECT_EQ(device->GetPen()->Width, 3);
  EXPECT_NEAR(device->GetPenWidth(), 6, 1e-9);
  // 100 pixels at about 3780 per metre make about 0.0265 metres; the projection's scale plays no
  // part in it.
  EXPECT_NEAR(device->GetRealWidth(), 100 / (96 / 0.0254), 1e-12);
  ElementPtr<TLogDevice> none = MakeElement<TLogDevice>();
  EXPECT_EQ(none->GetRealWidth(), 0);  // a page without size or resolution
}

TEST_F(Device, DoActionByName) {
  std::vector<std::string> log;
  ElementPtr<TLogDevice> device = MakeElement<TLogDevice>();
  device->Log = &log;
  // Names match in either case, and "draw" and the empty name are passed over without an error.
  for (const char* name : {"clear", "Reset", "CLOSE", "adjust", "draw", ""}) device->DoAction(name);
  EXPECT_EQ(log, (std::vector<std::string>{"Clear", "Reset", "Close", "Adjust"}));
  // On a canvas device "ADJUST" does nothing rather than fail.
  ElementPtr<TBitmapDevice> canvasDevice = MakeElement<TBitmapDevice>();
  EXPECT_NO_THROW(canvasDevice->DoAction("ADJUST"));
  // WriteText, by contrast, raises EAbstractError on a bitmap device when it is called.
  EXPECT_THROW(canvasDevice->WriteText("x"), EAbstractError);
}

TEST_F(Device, DevicesListHoldsDevicesOnly) {
  ElementPtr<TDevices> devices = MakeElement<TDevices>();
  TLogDevice* d = New<TLogDevice>();
  devices->AddElement(d);
  // The list takes an element of another class without complaint; the type is checked when it is
  // fetched as a device.
  devices->AddElement(New<T_Page>());
  EXPECT_EQ(devices->GetDevice(0), d);
  EXPECT_THROW(devices->GetDevice(1), EInvalidCast);
  TLogDevice* other = New<TLogDevice>();
  // PutDevice does not free the device it replaces, which is why d is freed by hand below.
  devices->PutDevice(0, other);
  EXPECT_EQ(devices->GetDevice(0), other);
  d->Free();
}

}  // namespace
}  // namespace ulmar::test
