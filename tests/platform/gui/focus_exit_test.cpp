// The leave event: the focus moving away tells the control it leaves and each container of
// it that the new focus lies outside of, innermost first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/forms.h"

namespace ulmar {
namespace {

class FocusExitTest : public ::testing::Test {
protected:
  void SetUp() override {
    outer = &form.Create<TPanel>("outer");
    inner = &outer->Create<TPanel>("inner");
    a = &inner->Create<TEdit>("a");
    b = &inner->Create<TEdit>("b");
    c = &outer->Create<TEdit>("c");
    d = &form.Create<TEdit>("d");
    for (TControl* control :
         {static_cast<TControl*>(outer), static_cast<TControl*>(inner), static_cast<TControl*>(a),
          static_cast<TControl*>(b), static_cast<TControl*>(c), static_cast<TControl*>(d)})
      control->OnExit = [this](TComponent& sender) { exits.push_back(sender.Name()); };
    form.Show();
  }

  ScopedHeadlessGui gui;
  TForm form;
  TPanel* outer = nullptr;
  TPanel* inner = nullptr;
  TEdit* a = nullptr;
  TEdit* b = nullptr;
  TEdit* c = nullptr;
  TEdit* d = nullptr;
  std::vector<std::string> exits;
};

TEST_F(FocusExitTest, TheControlsLeftHearItInnermostFirst) {
  a->SetFocus();
  EXPECT_TRUE(exits.empty()) << "nothing had the focus";
  const struct {
    TEdit* to;
    std::vector<std::string> exits;
  } cases[] = {
      {b, {"a"}},                    // a sibling: the panel still holds the focus
      {c, {"b", "inner"}},           // out of the inner panel only
      {d, {"c", "outer"}},           // out of both
      {a, {"d"}},                    // into both: nothing of theirs is left
      {a, {}},                       // no move, no event
      {d, {"a", "inner", "outer"}},  // out of both at once
  };
  for (const auto& step : cases) {
    SCOPED_TRACE(step.to->Name());
    exits.clear();
    step.to->SetFocus();
    EXPECT_TRUE(step.to->Focused());
    EXPECT_EQ(exits, step.exits);
  }
}

TEST_F(FocusExitTest, AHandlerSeesTheNewFocusAndMayFreeWhatItLeft) {
  TControl* focused = nullptr;
  inner->OnExit = [&](TComponent&) {
    focused = form.ActiveControl();
    delete outer;  // takes the edits that are left with it
  };
  a->SetFocus();
  d->SetFocus();
  EXPECT_EQ(focused, d);
  EXPECT_EQ(form.FindControl("outer"), nullptr);
  EXPECT_TRUE(d->Focused());
}

}  // namespace
}  // namespace ulmar
