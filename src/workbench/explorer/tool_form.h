#pragma once
// What the workbench's tools that own one window share: the window made on first use and
// freed with the tool, and its placement and caption published straight through to it.
#include <cstdint>
#include <string>

#include "model/classes/published_property.h"
#include "platform/gui/forms.h"

namespace ulmar {

template <class F>
class TToolForm {
public:
  // The window, made for the tool on first use.
  template <class Tool>
  F* Get(Tool* tool) {
    if (F* form = form_.Get()) return form;
    auto* form = new F(tool);
    form_ = form;
    return form;
  }
  void Free() {
    delete form_.Get();
    form_ = nullptr;
  }

private:
  TComponentRef<F> form_;
};

// Left, Top, Width, Height and Caption of the tool's Form().
template <class T>
void DescribeFormPlacement(PropertyBuilder<T>& b) {
  b.Integer(
      "Left", [](T& t) { return t.Form()->Left(); }, [](T& t, int32_t v) { t.Form()->SetLeft(v); });
  b.Integer(
      "Top", [](T& t) { return t.Form()->Top(); }, [](T& t, int32_t v) { t.Form()->SetTop(v); });
  b.Integer(
      "Width", [](T& t) { return t.Form()->Width(); },
      [](T& t, int32_t v) { t.Form()->SetWidth(v); });
  b.Integer(
      "Height", [](T& t) { return t.Form()->Height(); },
      [](T& t, int32_t v) { t.Form()->SetHeight(v); });
  b.String(
      "Caption", [](T& t) { return t.Form()->Caption(); },
      [](T& t, const std::string& v) { t.Form()->SetCaption(v); });
}

}  // namespace ulmar
