#pragma once
// The one drawing interface of the system: renderers, symbols, editors and printing draw
// through it in model units, and the device converts through its page projection to its
// surface. TDevice_Device forwards every call to another device; TDevices lists devices.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/core/element_handles.h"
#include "model/core/owner_entity.h"
#include "platform/canvas/bitmap.h"
#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/span.h"
#include "platform/exception.h"
#include "render/page/projection.h"

namespace ulmar {

class TCanvas;

// A pen move or line of a stroke font's glyph, in model units.
struct TModelStroke {
  double X = 0, Y = 0;
  bool Draw = false;  // a line to (X, Y); otherwise a move
};

ULMAR_DECLARE_EXCEPTION(EAbstractError, Exception);  // "Abstract Error"
ULMAR_DECLARE_EXCEPTION(EInvalidCast, Exception);    // "Invalid class typecast"

class TDevice : public TOwnerEntity {
  ULMAR_CLASS(TDevice, TOwnerEntity)

  // Set by devices of other subsystems and copied by the forwarding device; the devices
  // here neither read nor set it.
  bool State = false;
  bool Visible = false;

  // Creates the page and the projection as children.
  void AfterConstruction() override;

  T_Page* Page() const { return page_.Get(); }
  TPageProjection* Projection() const { return projection_.Get(); }

  // Pens, brushes and fonts are the surface's own: callers change them in place.
  virtual TBrush* GetBrush() { return nullptr; }
  virtual TFont* GetFont() { return nullptr; }
  virtual TPen* GetPen() { return nullptr; }
  virtual TColor GetPixel(double, double) { return 0; }
  virtual TCanvas* GetHandle() { throw EAbstractError("Abstract Error"); }
  virtual void SetBrush(const TBrush&) {}
  virtual void SetFont(const TFont&) {}
  virtual void SetPen(const TPen&) {}
  void SetPenWidth(double width);
  double GetPenWidth();
  virtual void SetPixel(double, double, TColor) {}
  virtual void SetVisible(bool) { throw EAbstractError("Abstract Error"); }
  virtual void SetCaption(const std::string&) {}
  virtual int32_t GetTextColor() { return 0; }
  virtual void SetTextColor(int32_t) {}
  virtual void Clear() { throw EAbstractError("Abstract Error"); }
  virtual void FillRect(const TDoubleRect&) {}
  virtual void FrameRect(const TDoubleRect&) {}
  virtual void WriteText(const std::string&) { throw EAbstractError("Abstract Error"); }
  virtual void WriteLnText(const std::string&) { throw EAbstractError("Abstract Error"); }
  virtual void SetTextOrientation(double) {}
  virtual void LineTo(double, double) {}
  virtual void MoveTo(double, double) {}
  virtual void LineToDevice(int32_t, int32_t) {}
  virtual void MoveToDevice(int32_t, int32_t) {}
  // Each span as MoveToDevice(X0, Y) then LineToDevice(X1, Y), X0 < X1.
  virtual void RowLinesToDevice(std::span<const Span> spans);
  // The rings of an area with holes in pixels, the outer ring first; bytes = points * 8.
  virtual void PrepareForPolyPolygon(TEntity* e, std::vector<TPoint>& points,
                                     std::vector<int32_t>& counts, int32_t& bytes, int32_t& rings);
  virtual void Polyline(TEntity*) {}
  virtual void Polygon(TEntity*) {}
  virtual void PolyPolygon(TEntity*) {}
  // A stroke font's glyph whole, its first stroke a move: true when the device's surface
  // took it; false leaves its strokes to the caller, drawn by MoveTo and LineTo. Forwarding
  // devices never take it, so that what they do to lines holds for glyphs too.
  virtual bool StrokeGlyph(std::span<const TModelStroke>) { return false; }
  virtual void Rectangle(double, double, double, double) {}
  virtual void TextOut(double, double, const std::string&) {}
  virtual void TextOutDevice(int32_t, int32_t, const std::string&) {}
  virtual int32_t TextHeight(const std::string&) { return 0; }
  virtual int32_t TextWidth(const std::string&) { return 0; }
  virtual double TextModelHeight(const std::string&) { return 0; }
  virtual double TextModelWidth(const std::string&) { return 0; }
  virtual void Draw(double, double, const TGraphic*) {}
  // The source rectangle (sx, sy, sw, sh) is used by the print device only.
  virtual void StretchDraw(double, double, double, double, int32_t, int32_t, int32_t, int32_t,
                           const TGraphic*) {}
  virtual void DrawDevice(int32_t, int32_t, const TGraphic*) {}
  virtual void StretchDrawDevice(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                 int32_t, const TGraphic*) {}
  virtual void Reset() { throw EAbstractError("Abstract Error"); }
  virtual void Close() {}
  // Nothing by default: no device of the system needs it, and scripts may ask for it.
  virtual void Adjust() {}
  virtual void SetupPage(TElement*) { throw EAbstractError("Abstract Error"); }

  // The view rotation about the projection's rotation centre: TransformIn turns clockwise
  // by Angle, TransformOut back. Both coordinates change, or neither.
  void TransformIn(double& x, double& y) const;
  void TransformOut(double& x, double& y) const;
  // Page size in metres; 0 without a page or resolution.
  double GetRealWidth() const;
  double GetRealHeight() const;
  // "ADJUST", "CLEAR", "CLOSE" or "RESET" in any case; other names do nothing.
  void DoAction(const std::string& name);

protected:
  // The forwarding device converts with its target's page and projection.
  void UsePageAndProjection(T_Page* page, TPageProjection* projection);

private:
  TWeakRef<T_Page> page_;
  TWeakRef<TPageProjection> projection_;
};

class TDevice_Device : public TDevice {
  ULMAR_CLASS(TDevice_Device, TDevice)

  TDevice* GetDevice() const { return device_.Get(); }
  // Not owned. Takes over the target's page, projection and flags.
  void SetDevice(TDevice* device);

  TBrush* GetBrush() override;
  TFont* GetFont() override;
  TPen* GetPen() override;
  TColor GetPixel(double x, double y) override;
  TCanvas* GetHandle() override;
  void SetBrush(const TBrush& brush) override;
  void SetFont(const TFont& font) override;
  void SetPen(const TPen& pen) override;
  void SetPixel(double x, double y, TColor color) override;
  void SetVisible(bool visible) override;
  void SetCaption(const std::string& caption) override;
  int32_t GetTextColor() override;
  void SetTextColor(int32_t color) override;
  void Clear() override;
  void FillRect(const TDoubleRect& r) override;
  void FrameRect(const TDoubleRect& r) override;
  void WriteText(const std::string& s) override;
  void WriteLnText(const std::string& s) override;
  void SetTextOrientation(double angle) override;
  void LineTo(double x, double y) override;
  void MoveTo(double x, double y) override;
  void LineToDevice(int32_t x, int32_t y) override;
  void MoveToDevice(int32_t x, int32_t y) override;
  void PrepareForPolyPolygon(TEntity* e, std::vector<TPoint>& points, std::vector<int32_t>& counts,
                             int32_t& bytes, int32_t& rings) override;
  void Polyline(TEntity* e) override;
  void Polygon(TEntity* e) override;
  void PolyPolygon(TEntity* e) override;
  void Rectangle(double x1, double y1, double x2, double y2) override;
  void TextOut(double x, double y, const std::string& s) override;
  void TextOutDevice(int32_t x, int32_t y, const std::string& s) override;
  int32_t TextHeight(const std::string& s) override;
  int32_t TextWidth(const std::string& s) override;
  double TextModelHeight(const std::string& s) override;
  double TextModelWidth(const std::string& s) override;
  void Draw(double x, double y, const TGraphic* g) override;
  void StretchDraw(double x, double y, double w, double h, int32_t sx, int32_t sy, int32_t sw,
                   int32_t sh, const TGraphic* g) override;
  void DrawDevice(int32_t x, int32_t y, const TGraphic* g) override;
  void StretchDrawDevice(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                         int32_t sw, int32_t sh, const TGraphic* g) override;
  void Reset() override;
  void Close() override;
  void Adjust() override;
  void SetupPage(TElement* object) override;

  static void DescribeProperties(PropertyBuilder<TDevice_Device>& b);

private:
  TWeakRef<TDevice> device_;
};

class TDevices : public TOwnerEntity {
  ULMAR_CLASS(TDevices, TOwnerEntity)

  // EInvalidCast for a child that is no device.
  TDevice* GetDevice(int index);
  void PutDevice(int index, TDevice* device) { Put(index, device); }
};

}  // namespace ulmar
