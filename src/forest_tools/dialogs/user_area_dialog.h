#pragma once
// The dialog tool of a user area of a stand group: the host shows its own dialog through an
// event, and the tool creates or updates the user area from the answer. It never shows a form.
#include <cstdint>
#include <functional>
#include <string>

#include "model/core/element_handles.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

// (New, Area, Group, UserID, Barva, Znacka, Result): Result 1 accepts.
using TOnUserLHCAreaDialog =
    std::function<void(bool isNew, double area, TElement* group, int32_t& userId, int32_t& barva,
                       int32_t& znacka, int32_t& result)>;

class TUserLHCAreaDialog : public TUlmarDialog {
  ULMAR_CLASS(TUserLHCAreaDialog, TUlmarDialog)

  bool CarryAreaFromFrame = false;
  std::string FrameAreaPropertyName;

  void SetOnUserLHCAreaDialog(TOnUserLHCAreaDialog handler) { handler_ = std::move(handler); }
  void CreateForm() override {}
  // Output: the user area created or updated; Result: the answer, 2 without a handler.
  void DoIt() override;

  TElement* GetBigFrame() const { return big_frame_.Get(); }
  void SetBigFrame(TElement* element) { big_frame_ = element; }
  TElement* GetFrame() const { return frame_.Get(); }
  void SetFrame(TElement* element) { frame_ = element; }

  static void DescribeProperties(PropertyBuilder<TUserLHCAreaDialog>& b);

private:
  TOnUserLHCAreaDialog handler_;
  TWeakRef<TElement> big_frame_;
  TWeakRef<TElement> frame_;
};

}  // namespace ulmar
