/*
 * Runs a probe renderer over a small named tree and checks how a pass ends, how redraw messages
 * are treated, and how the device reaches renderers and tools. The probe records the elements it
 * visits and can interrupt the walk at one of them, so the expected name lists show exactly where
 * a pass stopped. Redraws are posted to the application's queue and arrive only when it is pumped,
 * so they are counted after the pass. The last two tests need no tree and compare a renderer's
 * bounds and a tool's scale with the device's projection.
 */
#include "render/interprets/interpret.h"

#include "interpret_test_support.h"
#include "model/core/message_kinds.h"

namespace ulmar::test {
namespace {

// Counts what a pass does, and at the element named "stop" requests a break, throws one, or
// fails, as the test says.
class TProbeInterpret : public TInterpret {
  ULMAR_CLASS(TProbeInterpret, TInterpret)

  std::vector<std::string> seen;
  int after = 0;
  TToolStatus breakBits = 0;
  bool fail = false;

  void Process(TElement* e) override {
    seen.push_back(e->GetName());
    TInterpret::Process(e);
    // The name is recorded and the base processing done before this check, so "stop" itself is in
    // the list even when the walk ends there.
    if (e->GetName() != "stop") return;
    if (fail) throw Exception("disk full");
    if (breakBits) {
      // Both kinds of break throw the same exception; the bits set beforehand are what tell them
      // apart.
      SetState(breakBits, true);
      throw EBreakInterpret("Konec intepretace");
    }
  }
  void AfterDoIt() override { ++after; }
  // Once counting, redraws that arrive are counted only.
  bool countReviews = false;
  int reviews = 0;
  void On_tm_ReView(TUlmarMessage*& m, bool& handled) override {
    if (!countReviews) return TInterpret::On_tm_ReView(m, handled);
    ++reviews;
    handled = true;
  }
};
ULMAR_DEFINE_CLASS(TProbeInterpret, "test")

class Interpret : public InterpretTest {
protected:
  // The walk goes root, a, stop, b, so an interruption at "stop" shows as a missing "b".
  ElementPtr<TEntity> Tree() {
    ElementPtr<TEntity> root(New<TOwnerEntity>());
    root->SetName("root");
    for (const char* name : {"a", "stop", "b"}) {
      auto* child = New<TOwnerEntity>();
      child->SetName(name);
      root->AddElement(child);
    }
    return root;
  }
  // Counting is switched on before pumping so that a posted redraw does not start another pass and
  // add to the recorded names. The count is never reset, so a probe should be asked once.
  int PostedRedraws(TProbeInterpret* r) {
    r->countReviews = true;
    app->ProcessMessages();
    r->countReviews = false;
    return r->reviews;
  }
};

TEST_F(Interpret, BreakProtocol) {
  struct Case {
    TToolStatus bits;
    bool fail;
    int afterRuns, redraws, failures;
    std::vector<std::string> seen;
  };
  // Both breaks end the list at "stop", but st_BREAK_AND_DOIT still runs AfterDoIt and posts one
  // redraw. A failure does neither, and adds one failed pass and one protocol text.
  const std::vector<Case> cases = {
      {0, false, 1, 0, 0, {"root", "a", "stop", "b"}},
      {st_BREAK, false, 0, 0, 0, {"root", "a", "stop"}},
      {st_BREAK_AND_DOIT, false, 1, 1, 0, {"root", "a", "stop"}},
      {0, true, 0, 0, 1, {"root", "a", "stop"}},
  };
  for (const Case& c : cases) {
    ElementPtr<TEntity> tree = Tree();
    ElementPtr<TProbeInterpret> r(New<TProbeInterpret>());
    r->breakBits = c.bits;
    r->fail = c.fail;
    r->SetInput(tree.get());
    // The protocol belongs to the fixture, so texts of an earlier case would spoil this case's
    // count.
    protocol.clear();
    r->DoIt();
    EXPECT_EQ(r->seen, c.seen);
    EXPECT_EQ(r->after, c.afterRuns);
    EXPECT_EQ(PostedRedraws(r.get()), c.redraws);
    EXPECT_EQ(r->FailedPasses, c.failures);
    EXPECT_EQ(int(protocol.size()), c.failures);
    if (c.fail) {
      EXPECT_NE(protocol.at(0).find("disk full"), std::string::npos);
    }
    EXPECT_FALSE(r->GetBusy());
    EXPECT_FALSE(r->GetBreakWork());  // both bits cleared at the end of the pass
    app->ClearMessages();
  }
}

TEST_F(Interpret, RedrawWhileBusyIsHandledAndCoalesced) {
  ElementPtr<TEntity> tree = Tree();
  ElementPtr<TProbeInterpret> r(New<TProbeInterpret>());
  r->SetInput(tree.get());
  // Set by hand to imitate a redraw arriving in the middle of a pass.
  r->SetBusy(true);
  for (int i = 0; i < 3; ++i) {
    TUlmarMessage* m = TUlmarMessage::Create(tm_Review, r.get(), r.get(), nullptr, false);
    bool handled = false;
    r->HandleMessage(m, handled);
    EXPECT_TRUE(handled);
    m->Free();
  }
  EXPECT_TRUE(r->seen.empty());
  r->SetBusy(false);
  r->DoIt();
  EXPECT_EQ(PostedRedraws(r.get()), 1);  // the three requests become one redraw
}

TEST_F(Interpret, RedrawWithDataDrawsThatSubtreeAndKeepsInput) {
  ElementPtr<TEntity> tree = Tree();
  ElementPtr<TProbeInterpret> r(New<TProbeInterpret>());
  r->SetInput(tree.get());
  TElement* a = tree->Get(0);
  TUlmarMessage* m = TUlmarMessage::Create(tm_Review, r.get(), r.get(), a, false);
  bool handled = false;
  r->HandleMessage(m, handled);
  m->Free();
  EXPECT_EQ(r->seen, std::vector<std::string>{"a"});
  // The element sent as data is only a temporary input; the whole tree is still set afterwards.
  EXPECT_EQ(r->GetInput(), tree.get());
}

TEST_F(Interpret, SubRenderersBreakFlagsSetAfterPassClearedByReset) {
  ElementPtr<TEntity> tree = Tree();
  ElementPtr<TProbeInterpret> r(New<TProbeInterpret>());
  auto* sub = New<TProbeInterpret>();
  // Otherwise being offered root would also walk its descendants, and their names would repeat.
  sub->NotInside = true;  // draws the element it is given, not its subtree
  r->SetNextInterpret(sub);
  r->SetNextInterpret(nullptr);  // ignored
  EXPECT_EQ(r->GetTools()->ElementsCount(), 1);
  r->SetInput(tree.get());
  r->DoIt();
  // Every element is offered to the sub-renderer, which draws each as its input.
  EXPECT_EQ(sub->seen, (std::vector<std::string>{"root", "a", "stop", "b"}));
  // The sub-renderer's break flag outlasts the pass; resetting the parent clears it and hands the
  // device down.
  EXPECT_TRUE(sub->GetBreakWork());
  r->Reset(device);
  EXPECT_FALSE(sub->GetBreakWork());
  EXPECT_EQ(sub->GetDevice(), device);
  r->Close();
  EXPECT_EQ(sub->GetDevice(), nullptr);
  EXPECT_EQ(r->GetDevice(), nullptr);
}

TEST_F(Interpret, VisibleRectangle) {
  ElementPtr<TRectInterpret> r(New<TRectInterpret>());
  r->Reset(device);
  const TDoubleRect view = device->Projection()->GetCLipModelView();
  EXPECT_EQ((std::vector<double>{r->MinX, r->MinY, r->MaxX, r->MaxY}),
            (std::vector<double>{view.MinX, view.MinY, view.MaxX, view.MaxY}));
  // The view was copied before the turn, so it serves as the unrotated measure below.
  device->Projection()->SetAngle(0.5);
  r->Reset(device);
  EXPECT_LE(r->MinX, view.MinX);
  EXPECT_LE(r->MinY, view.MinY);
  EXPECT_GE(r->MaxX, view.MaxX);
  EXPECT_GE(r->MaxY, view.MaxY);
  // The four bounds above would also hold if the angle were ignored; only this strict growth shows
  // that it counts.
  EXPECT_GT(r->MaxX - r->MinX + r->MaxY - r->MinY, view.MaxX - view.MinX + view.MaxY - view.MinY);
  r->Close();
}

TEST_F(Interpret, DeviceToolScale) {
  ElementPtr<TDeviceTool> tool(New<TDeviceTool>());
  EXPECT_EQ(tool->GetDeviceScale(), 0);
  tool->SetDeviceScale(500);  // ignored
  tool->SetDevice(device);
  // The scale is read from the projection, so the 500 offered without a device left no trace.
  EXPECT_DOUBLE_EQ(tool->GetDeviceScale(), device->Projection()->Scale);
  tool->SetDeviceScale(2000);
  EXPECT_DOUBLE_EQ(device->Projection()->Scale, 2000);
  tool->SetDevice(nullptr);
}

}  // namespace
}  // namespace ulmar::test
