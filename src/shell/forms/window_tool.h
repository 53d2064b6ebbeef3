#pragma once
// What the tools that own one window (a form, a frame, a control) publish alike: its
// position, size, alignment and visibility, forwarded to the window; without one they read
// 0 or false and ignore writes.
#include <cstdint>

#include "platform/gui/controls.h"

namespace ulmar {

template <class Base>
class TWindowTool : public Base {
public:
  // The window, none while there is none.
  virtual TControl* Window() const = 0;

  int32_t GetLeft() { return Window() ? Window()->Left() : 0; }
  int32_t GetTop() { return Window() ? Window()->Top() : 0; }
  int32_t GetWidth() { return Window() ? Window()->Width() : 0; }
  int32_t GetHeight() { return Window() ? Window()->Height() : 0; }
  void SetLeft(int32_t value) {
    if (Window()) Window()->SetLeft(value);
  }
  void SetTop(int32_t value) {
    if (Window()) Window()->SetTop(value);
  }
  void SetWidth(int32_t value) {
    if (Window()) Window()->SetWidth(value);
  }
  void SetHeight(int32_t value) {
    if (Window()) Window()->SetHeight(value);
  }
  TAlign GetAlign() { return Window() ? Window()->Align() : TAlign::alNone; }
  virtual void SetAlign(TAlign align) {
    if (Window()) Window()->SetAlign(align);
  }
  bool GetVisible() { return Window() && Window()->Visible(); }
  virtual void SetVisible(bool visible) {
    if (Window()) Window()->SetVisible(visible);
  }
};

}  // namespace ulmar
