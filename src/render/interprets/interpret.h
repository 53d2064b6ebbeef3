#pragma once
// Renderers (interprets): tree walks that own a drawing device and a chain of
// sub-renderers, offer every element they visit to the sub-renderers that take its class,
// and start, break and restart their passes from element messages.
#include <string>
#include <unordered_set>

#include "model/tools/recursor.h"
#include "platform/exception.h"
#include "render/devices/device.h"

namespace ulmar {

ULMAR_DECLARE_EXCEPTION(EBreakInterpret, Exception);  // "Konec intepretace"

class TInterpret : public TRecursor {
  ULMAR_CLASS(TInterpret, TRecursor)

  bool Printing = false;
  bool NoRect = false;
  bool NoResetReviewByELement = false;

  void AfterConstruction() override;

  TDevice* GetDevice() const { return device_.Get(); }
  // The old device is let go of as a child, never freed here.
  void SetDevice(TDevice* device);
  void SetNoRect(bool flag) { NoRect = flag; }
  void SetNoResetReviewByELement(bool flag) { NoResetReviewByELement = flag; }
  void SetNextInterpret(TInterpret* r);
  void SetNextSubInterpret(TTool* t);

  virtual void ProcessOutput(TElement* output);
  virtual bool IsItsClass(TElement* element);
  virtual void SetSubInterprets();
  virtual void FreeSubInterprets();
  virtual void Reset(TDevice* device);
  virtual void Close();
  virtual void BeforeDoIt();
  virtual void AfterDoIt();
  virtual bool CanUniGoInside(TElement* element);
  // The universal walk leaves an element this renderer drew and let it go into.
  virtual void LeaveElement(TElement*) {}
  virtual void On_tm_ReView(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_ReViewByElement(TUlmarMessage*& message, bool& handled);

  bool QGoInside(TElement* element) override;
  bool QProcessBefore(TElement* element) override;
  void Process(TElement* element) override;
  void SetBreak(bool flag) override;
  // One pass. A break ends it quietly; any other failure ends it too and is reported once
  // as a protocol text, so a blank or partial map never passes for a drawn one.
  void DoIt() override;
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;

  // The failures the last passes reported, for callers that must tell the user.
  int32_t FailedPasses = 0;
  // Whether the last pass ended on a break.
  bool Broken = false;

  static void DescribeProperties(PropertyBuilder<TInterpret>& b);

protected:
  // A redraw asked for while busy: drawn once the pass has ended (requests coalesce).
  bool redraw_pending_ = false;

private:
  TWeakRef<TDevice> device_;
};

class TRectInterpret : public TInterpret {
  ULMAR_CLASS(TRectInterpret, TInterpret)

  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

  // The element's rectangle, grown by how far its symbol reaches beyond it (model units),
  // touches the visible one (or NoRect): a strip draws what crosses into it from outside.
  bool InView(TElement* element, double reach = 0);
  // Whether every coordinate of the element's geometry is finite. An element with a NaN or
  // infinite one cannot be drawn: it is skipped, and said once as a protocol text.
  bool Drawable(TElement* element, TElement* geometry);
  void Reset(TDevice* device) override;

private:
  std::unordered_set<THandle> undrawable_;  // said already
};

class TDeviceTool : public TTechnology {
  ULMAR_CLASS(TDeviceTool, TTechnology)

  TDevice* GetDevice() const { return device_.Get(); }
  void SetDevice(TDevice* device);
  double GetDeviceScale();
  void SetDeviceScale(double scale);

  virtual void PostMouseEvent(int32_t kind, TElement* sender, int32_t button, int32_t shift,
                              int32_t x, int32_t y, bool flag);
  virtual void PostKeyEvent(int32_t kind, TElement* sender, int32_t key, int32_t shift);

  static void DescribeProperties(PropertyBuilder<TDeviceTool>& b);

private:
  TWeakRef<TDevice> device_;
};

}  // namespace ulmar
