/*
 * Keeps a number within a range and in step with an edit. Position reads the edit's text back
 * before each user step, and SetPosition writes the clamped result to it.
 */
#include "platform/gui/up_down.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace ulmar {

TUpDown::TUpDown(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 16, 24); }

// std::clamp needs ordered limits, so a maximum below the minimum counts as the minimum.
int TUpDown::Clamp(int value) const { return std::clamp(value, min_, std::max(min_, max_)); }

void TUpDown::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  SetPosition(position_);
}

int TUpDown::Position() const {
  const TEdit* edit = associate_.Get();
  if (!edit) return position_;
  const std::string& text = edit->Text();
  int value = 0;
  // The whole text must be a number: "12x" or an empty text leaves the last position.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size()) position_ = Clamp(value);
  return position_;
}

void TUpDown::SetPosition(int position) {
  position_ = Clamp(position);
  if (TEdit* edit = associate_.Get()) edit->SetText(std::to_string(position_));
  Changed();
}

void TUpDown::SetAssociate(TEdit* edit) {
  associate_ = edit;
  SetPosition(position_);
}

bool TUpDown::UserStep(bool up) {
  if (!CanReceiveInput()) return false;
  const int before = Position();
  SetPosition(before + (up ? Increment : -Increment));
  // At a limit nothing moves, so no click follows.
  if (position_ != before) Click();
  return true;
}

}  // namespace ulmar
