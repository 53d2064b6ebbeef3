#pragma once
// The canvas control: a surface of pixels that a drawing device draws on through its
// canvas and the backend shows as it stands. Resizing gives a blank surface of the new size
// and asks for painting (OnPaint); Invalidate tells the backend that the pixels changed.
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

  TCanvas& Canvas() override { return bitmap_->Canvas(); }
  int SurfaceWidth() const override { return bitmap_->Width(); }
  int SurfaceHeight() const override { return bitmap_->Height(); }
  void Invalidate() override;
  const TBitmap& Bitmap() const { return *bitmap_; }
  int InvalidateCount() const { return invalidates_; }
  // Asks OnPaint to draw the surface anew, then shows it.
  void Repaint();

  TNotifyEvent OnPaint;

protected:
  void Resize() override;

private:
  std::unique_ptr<TBitmap> bitmap_;
  int invalidates_ = 0;
};

}  // namespace ulmar
