#pragma once
// Properties of a window tool that are its link tool's: read from the link tool that the
// window tool's `Link` gives (a value-initialised value without one) and written to it
// (nothing without one).
#include <type_traits>

namespace ulmar::links {

template <auto Getter, auto Link>
auto Read() {
  return [](auto& tool) {
    auto* link = (tool.*Link)();
    using V = std::decay_t<decltype((link->*Getter)())>;
    return link ? (link->*Getter)() : V{};
  };
}

template <auto Setter, auto Link>
auto Write() {
  return [](auto& tool, auto value) {
    if (auto* link = (tool.*Link)()) (link->*Setter)(value);
  };
}

}  // namespace ulmar::links
