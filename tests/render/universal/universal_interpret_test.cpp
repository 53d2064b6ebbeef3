/*
 * Draws small model trees through the universal renderer and checks which elements reach a
 * renderer and in what order, using a stub that logs names instead of drawing. The fixture enters
 * that stub in the script for polylines, and a run goes through reset, input, draw and close. The
 * log grows over runs, so a test that draws twice clears it to see the second draw alone. A
 * separate group at the end checks how timers read interval texts and when their alarms fire.
 */
#include "render/universal/universal_interpret.h"

#include "geometry/layers/geometry_elements.h"
#include "interpret_test_support.h"
#include "model/core/message_kinds.h"
#include "platform/application/memory_status.h"
#include "render/devices/bitmap_device.h"
#include "render/geometry_interprets/geometry_interprets.h"

namespace ulmar::test {
namespace {

// Notes the name of every element it is given; at "stop" it sets the bits it is told to, on
// "shrink" it cuts the script down to one pass.
class TNoteInterpret : public TInterpret {
  ULMAR_CLASS(TNoteInterpret, TInterpret)

  std::vector<std::string>* log = nullptr;
  TUniversalInterpret* uni = nullptr;
  // Zero makes "stop" an ordinary element, which lets a test turn the break off between draws.
  TToolStatus bits = 0;
  bool enter = false;

  bool QGoInside(TElement*) override { return false; }
  // Decides whether the universal renderer walks on below an element this one has drawn.
  bool CanUniGoInside(TElement*) override { return enter; }
  void Process(TElement* e) override {
    // The name is logged before the state changes, so "stop" and "shrink" themselves appear in the
    // log.
    log->push_back(e->GetName());
    if (e->GetName() == "stop" && bits) uni->SetState(bits, true);
    if (e->GetName() == "shrink") uni->GetScript()->SetPassesCount(1);
  }
};
ULMAR_DEFINE_CLASS(TNoteInterpret, "test")

class Universal : public InterpretTest {
protected:
  void SetUp() override {
    InterpretTest::SetUp();
    uni.reset(New<TUniversalInterpret>());
    uni->SetScript(New<TInterpretScript>());
    note = New<TNoteInterpret>();
    note->log = &log;
    note->uni = uni.get();
    uni->GetScript()->SetNewClassAndInterpret(TPolyLineElement::StaticClass(), note);
    model.reset(New<TOwnerEntity>());
    model->SetName("model");
  }
  // The renderer is released before the model it was given as input.
  void TearDown() override {
    uni.reset();
    model.reset();
    InterpretTest::TearDown();
  }
  // The lines all have the same shape; the names alone tell them apart in the log.
  TPolyLineElement* AddLine(TEntity* to, const std::string& name) {
    auto* line = Shape<TPolyLineElement>({{10, 10}, {20, 20}});
    line->SetName(name);
    to->AddElement(line);
    return line;
  }
  // Tests that must act between drawing and closing, or draw on another device, write these steps
  // out themselves.
  void Run() {
    uni->Reset(device);
    uni->SetInput(model.get());
    uni->DoIt();
    uni->Close();
  }

  ElementPtr<TUniversalInterpret> uni;
  ElementPtr<TEntity> model;
  TNoteInterpret* note = nullptr;
  std::vector<std::string> log;
};

TEST_F(Universal, ShowLayerHonoursStrictScaleLimits) {
  ElementPtr<TInterpretLayer> layer(New<TInterpretLayer>());
  // ShowLayer compares with the scale of this device's projection, so the device must be set
  // before the loop changes that scale.
  uni->Reset(device);
  struct Case {
    double min, max, scale;
    bool off, shown;
  };
  // Both limits are exclusive: with 1000 to 10000, scale 5000 shows, but 1000 and 10000 do not. A
  // limit of 0 means none on that side, so 0 to 10000 shows at 500. SwitchedOff hides the layer
  // whatever the scale.
  const std::vector<Case> cases = {
      {1000, 10000, 5000, false, true},   {1000, 10000, 1000, false, false},
      {1000, 10000, 10000, false, false}, {0, 0, 1, false, true},
      {0, 0, 1e9, false, true},           {0, 0, 5000, true, false},
      {0, 10000, 500, false, true},       {1000, 0, 1e9, false, true},
  };
  for (const Case& c : cases) {
    layer->MinScaleNumber = c.min;
    layer->MaxScaleNumber = c.max;
    layer->SwitchedOff = c.off;
    device->Projection()->SetScale(c.scale);
    EXPECT_EQ(uni->ShowLayer(layer.get()), c.shown) << c.min << " " << c.max << " " << c.scale;
  }
  uni->Close();
}

TEST_F(Universal, WalksIntoWhatNoEntryClaimsOnly) {
  // The script has no entry for this class, so the group is not logged and the walk goes on to its
  // children.
  auto* group = New<TOwnerEntity>();
  group->SetName("group");
  model->AddElement(group);
  TPolyLineElement* outer = AddLine(group, "outer");
  AddLine(outer, "inner");  // below a drawn element: entered only when its renderer allows
  Run();
  EXPECT_EQ(log, std::vector<std::string>{"outer"});
  log.clear();
  note->enter = true;
  Run();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

// A tree far deeper than the call stack could hold is drawn to its bottom.
TEST_F(Universal, DeepTreeIsDrawnToItsBottom) {
  TEntity* at = model.get();
  // Each new entity hangs under the previous one, giving a single chain of 200000 levels with the
  // line at its end.
  for (int i = 0; i < 200000; ++i) {
    auto* next = New<TOwnerEntity>();
    at->AddElement(next);
    at = next;
  }
  AddLine(at, "bottom");
  Run();
  EXPECT_EQ(log, std::vector<std::string>{"bottom"});
  // The pass ran to its end and was not counted as failed.
  EXPECT_EQ(uni->FailedPasses, 0);
}

TEST_F(Universal, LayersSwitchTheRenderer) {
  auto* layer = New<TInterpretLayer>();
  model->AddElement(layer);
  auto* own = New<TNoteInterpret>();
  std::vector<std::string> ownLog;
  // A separate log shows which of the two renderers got each line.
  own->log = &ownLog;
  own->uni = uni.get();
  layer->SetInterpret(own);
  layer->SetLayClassName("TPolyLineElement");
  AddLine(layer, "in layer");
  // This line comes after the layer in the model, so it also shows that the script's renderer is
  // back in force once the layer has been left.
  AddLine(model.get(), "outside");
  Run();
  EXPECT_EQ(ownLog, std::vector<std::string>{"in layer"});
  EXPECT_EQ(log, std::vector<std::string>{"outside"});
  layer->SwitchedOff = true;
  ownLog.clear();
  Run();
  EXPECT_TRUE(ownLog.empty());
}

TEST_F(Universal, PassesStopAtAFailedPassSelection) {
  TInterpretScript* s = uni->GetScript();
  s->SetPassesCount(3);
  for (int p = 0; p < 3; ++p) {
    s->SetPass(p);
    // SetPass selects the pass that this entry goes into. Pass 0 starts without a renderer and
    // gets one below by looking up its entry, so in the end all three passes log.
    s->SetNewClassAndInterpret(TPolyLineElement::StaticClass(), p == 0 ? nullptr : note);
  }
  s->SetPass(0);
  s->FindClassName("TPolyLineElement");
  s->SetActualInterpret(note);  // the note renderer draws in every pass
  AddLine(model.get(), "a");
  Run();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "a"}));
  log.clear();
  AddLine(model.get(), "shrink");  // pass 0 leaves one pass: selecting pass 1 fails
  Run();
  // Pass 0 still runs to its end after the cut, hence both names once, and no further pass
  // follows.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "shrink"}));
}

TEST_F(Universal, BreakEndsThePassAtTheNextElement) {
  for (const char* name : {"a", "stop", "b"}) AddLine(model.get(), name);
  note->bits = st_BREAK;
  Run();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "stop"}));
  // The break does not outlast the run, so the next draw starts normally.
  EXPECT_FALSE(uni->GetBreakWork());
  // With the restart bit: one redraw of the whole model, posted to itself.
  log.clear();
  note->bits = st_BREAK_AND_DOIT;
  // Run is not used here because the posted redraw has to be processed before Close.
  uni->Reset(device);
  uni->SetInput(model.get());
  uni->DoIt();
  // Cleared before the message is handled; otherwise the redraw would break at "stop" again and
  // never reach "b".
  note->bits = 0;
  app->ProcessMessages();
  uni->Close();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "stop", "a", "stop", "b"}));
}

TEST_F(Universal, BreakStopsTheRemainingStrips) {
  TMemoryStatus status;  // a 2,000,000-byte budget: strips of a few hundred rows
  status.dwTotalVirtual = uint64_t(1) << 47;
  status.dwAvailVirtual = 1000000;
  status.dwTotalPageFile = uint64_t(1) << 36;
  status.dwAvailPageFile = 3000000;
  // Must be in place before SetDevice, so that the strips are worked out from these figures.
  SetMemoryStatusOverride(status);
  TBitmap* bitmap = new TBitmap(400, 4000);
  auto* target = New<TBitmapDevice>();
  keeper->AddElement(target);
  // Hands the bitmap over to the device, which is why the test does not delete it.
  target->SetKillBitmap(true);
  target->SetBitmap(bitmap);
  target->Projection()->ChangeProjection({10, 10}, 10000, target->Page());
  uni->SetTile(true);
  TTileDevice* tiles = uni->GetTileDevice();
  tiles->SetDevice(target);
  const int count = tiles->TilesCount;
  for (const char* name : {"a", "stop"}) AddLine(model.get(), name);
  uni->Reset(target);
  uni->SetInput(model.get());
  uni->DoIt();
  uni->Close();
  // With a single strip, a break could not be told from a normal end.
  ASSERT_GE(count, 2);
  // Two lines per strip: with 4 strips the log would hold 8 names.
  EXPECT_EQ(int(log.size()), 2 * count);  // every strip draws the whole model
  log.clear();
  note->bits = st_BREAK;
  // The input set for the first draw is still in place and is not given again.
  uni->Reset(target);
  uni->DoIt();
  uni->Close();
  EXPECT_EQ(log.size(), 2u);  // the first strip only
  SetMemoryStatusOverride(std::nullopt);
}

TEST_F(Universal, RedrawByElementClipsToItsRectangle) {
  TPolyLineElement* line = AddLine(model.get(), "a");
  uni->Reset(device);
  uni->SetInput(model.get());
  // The message is passed to the handler directly instead of being posted, so the test frees it
  // itself.
  TUlmarMessage* m = TUlmarMessage::Create(tm_ReviewByElement, uni.get(), uni.get(), line, false);
  bool handled = false;
  uni->HandleMessage(m, handled);
  m->Free();
  EXPECT_TRUE(handled);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  // The clip holds only during the redraw. Afterwards the page must be unclipped again, with its
  // clip rectangle back to the full page.
  EXPECT_FALSE(device->Page()->ClipActive);
  EXPECT_EQ(device->Page()->ClipRect, device->Page()->Rect);
  uni->Close();
}

}  // namespace
}  // namespace ulmar::test

namespace ulmar::test {
namespace {

using Timers = RenderTest;

// The last three parts count as hours, minutes and seconds, so "9:1:2:3" drops the 9 and "2:30"
// gets 0 hours. Text without a colon reads as zero, and a bad part zeroes itself and what follows:
// "1:x:5" keeps only the hour.
TEST_F(Timers, IntervalText) {
  ElementPtr<TTimeElement> timer(New<TTimeElement>());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1:2:3.4", "1:2:3.4"}, {"2:30", "0:2:30.0"},       {"90", "0:0:0.0"}, {"a:b", "0:0:0.0"},
      {"9:1:2:3", "1:2:3.0"}, {"0:0:1.250", "0:0:1.250"}, {"", "0:0:0.0"},   {"1:x:5", "1:0:0.0"},
  };
  for (const auto& [text, read] : cases) {
    timer->SetInterval(text);
    EXPECT_EQ(timer->GetInterval(), read) << text;
  }
}

TEST_F(Timers, AlarmsPolledFasterThanTheIntervalNeverFire) {
  ElementPtr<TTimeElement> timer(New<TTimeElement>());
  timer->SetInterval("1:0:0.0");
  timer->Reset();
  // A hundred readings take far less than the hour set above.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(timer->GetAlarm());
  timer->SetInterval("0:0:0.0");
  timer->MultiAlarm = true;
  // Interval 0: any time between readings is more than it, and nothing divides by it.
  while (!timer->GetAlarm()) {
  }
  EXPECT_EQ(timer->AlarmCount, -1);
}

TEST_F(Timers, TickAlarmPausesAndWaits) {
  ElementPtr<TTickElement> tick(New<TTickElement>());
  tick->Interval = 100000;
  tick->Reset();
  EXPECT_FALSE(tick->GetAlarm());
  // The long interval no longer holds the alarm back; now Pause has to.
  tick->Interval = 0;
  tick->Pause = true;
  EXPECT_FALSE(tick->GetAlarm());
}

}  // namespace
}  // namespace ulmar::test
