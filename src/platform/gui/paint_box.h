#pragma once
// The canvas control: a surface of pixels that a drawing device draws on through its
// canvas and the backend shows as it stands. Resizing gives a blank surface of the new size
// and asks for painting (OnPaint); Invalidate tells the backend that the pixels changed. It
// may show the bitmap of another owner instead (a drawing device's form), whose size that
// owner keeps.
#include <memory>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/canvas.h"
#include "platform/gui/controls.h"

namespace ulmar {

// What a drawing device needs of a window to draw into it.
class TDrawingSurface {
public:
  virtual ~TDrawingSurface() = default;
  virtual TCanvas& Canvas() = 0;
  virtual int SurfaceWidth() const = 0;
  virtual int SurfaceHeight() const = 0;
  // The drawing is done: show it.
  virtual void Invalidate() = 0;
};

class TPaintBox : public TControl, public TDrawingSurface {
public:
  explicit TPaintBox(TComponent* owner);

  TCanvas& Canvas() override { return Shown().Canvas(); }
  int SurfaceWidth() const override { return Bitmap().Width(); }
  int SurfaceHeight() const override { return Bitmap().Height(); }
  void Invalidate() override;
  const TBitmap& Bitmap() const { return shown_ ? *shown_ : *bitmap_; }
  // Shows the bitmap (not owned; it must outlive the control or be replaced), or the
  // control's own again for none.
  void ShowBitmap(TBitmap* bitmap);
  int InvalidateCount() const { return invalidates_; }
  // Asks OnPaint to draw the surface anew, then shows it.
  void Repaint();

  TNotifyEvent OnPaint;

protected:
  void Resize() override;

private:
  TBitmap& Shown() { return shown_ ? *shown_ : *bitmap_; }
  std::unique_ptr<TBitmap> bitmap_;
  TBitmap* shown_ = nullptr;
  int invalidates_ = 0;
};

}  // namespace ulmar
