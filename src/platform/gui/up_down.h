#pragma once
// The up-down control: a position between Min and Max stepped by its two arrows, shown in
// the edit associated with it; the edit's text, typed or set, is the position.
#include "platform/gui/controls.h"

namespace ulmar {

class TUpDown : public TControl {
public:
  explicit TUpDown(TComponent* owner);

  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  int Increment = 1;
  // The associated edit's number when there is one, held within the range.
  int Position() const;
  // Held within the range; the associated edit shows it.
  void SetPosition(int position);
  TEdit* Associate() const { return associate_.Get(); }
  void SetAssociate(TEdit* edit);
  // The user presses the up (down) arrow; OnClick follows a step.
  bool UserStep(bool up);

private:
  int Clamp(int value) const;
  int min_ = 0;
  int max_ = 100;
  mutable int position_ = 0;  // the last one the edit held
  TComponentRef<TEdit> associate_;
};

}  // namespace ulmar
