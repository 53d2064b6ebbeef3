// The tablet manager on a pseudo-terminal standing for the tablet's serial line: the records
// the tablet sends reach a receiver as kinds 79 and 81 in model coordinates, by way of the
// calibration the puck gave.
#include "editing/tablet/tablet_manager.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "editor_harness.h"
#include "exchange/stream/model_stream_loader.h"
#include "exchange/stream/model_stream_saver.h"
#include "model/core/class_registry.h"
#include "platform/numbers/float_text.h"
#include "render/colors/color_palette.h"
#include "shell/input/input_events.h"
#include "tablet_rig.h"

namespace ulmar::test {

struct Puck {
  int kind = 0;
  int32_t button = 0;
  double x = 0, y = 0;
};

// Records the external-device messages it is sent.
class TPuckReceiver : public TInterfaceTool {
  ULMAR_CLASS(TPuckReceiver, TInterfaceTool)

  std::vector<Puck> got;
  void On_tm_ExternalDeviceDown(TUlmarMessage*& m, bool&) override { Record(m); }
  void On_tm_ExternalDeviceMove(TUlmarMessage*& m, bool&) override { Record(m); }
  int Count(int kind) const {
    int n = 0;
    for (const Puck& p : got) n += p.kind == kind;
    return n;
  }

private:
  void Record(TUlmarMessage* m) {
    auto* e = dynamic_cast<TUlmarExternalDeviceEvent*>(m);
    ASSERT_NE(e, nullptr);
    got.push_back({e->Message, e->Button, e->X, e->Y});
  }
};

ULMAR_DEFINE_CLASS(TPuckReceiver, "test")

namespace {

using testing::PumpFor;
using testing::PumpUntil;
using testing::ScratchDir;

// The model point of a tablet position in the tests' calibration: a scale of a half, a
// slight turn and an S-JTSK origin.
void Model(double x, double y, double& mx, double& my) {
  mx = -700000 + 0.5 * x + 0.1 * y;
  my = -1100000 - 0.1 * x + 0.5 * y;
}

using TabletPoints = std::vector<std::pair<int, int>>;

std::string Record(int x, int y, int button) { return TabletRecord(x, y, button); }

class TabletManagerTest : public ScriptRunTest<EditorPackageTest> {
protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    SetProtocolHook([this](const std::string& text) { protocol.push_back(text); });
  }
  // The receiver's tool base reaches the colour palette, which lives with the process.
  void BeforeCounting() override { SystemColorPalette(); }
  void TearDown() override {
    rig.reset();
    if (receiver) receiver->Free();
    ScriptRunTest::TearDown();
  }
  // A manager on the pty whose table holds the model points of these tablet points.
  TTabletManager* Manager(const TabletPoints& points, int32_t tolerance = 1) {
    receiver = New<TPuckReceiver>();
    TabletRig::Points model;
    for (auto [x, y] : points) {
      double mx = 0, my = 0;
      Model(x, y, mx, my);
      model.emplace_back(mx, my);
    }
    manager = rig->Open(receiver, model, tolerance);
    return manager;
  }
  // Calibrates with the puck; what the last release posted is dropped.
  void Calibrate(const TabletPoints& points) {
    ASSERT_TRUE(rig->Calibrate(points));
    EXPECT_EQ(receiver->Count(tm_ExternalDeviceDown), 0) << "calibration presses are no editing";
    receiver->got.clear();
  }
  bool Protocolled(const std::string& text) const {
    for (const std::string& line : protocol)
      if (line == text) return true;
    return false;
  }
  // Sends the records, then a press of button 4 at (1, 1) that must come through, and waits
  // for it: what the records posted came before it.
  void SendAndSettle(const std::string& records) {
    const size_t before = receiver->got.size();
    rig->pty.Send(records + Record(1, 1, 4) + Record(1, 1, 0));
    // The press of 4 and its release close what came.
    ASSERT_TRUE(PumpUntil([&] {
      const std::vector<Puck>& got = receiver->got;
      return got.size() >= before + 2 && got[got.size() - 2].button == 4;
    }));
    receiver->got.resize(receiver->got.size() - 2);
  }

  std::unique_ptr<TabletRig> rig = std::make_unique<TabletRig>();
  TTabletManager* manager = nullptr;
  TPuckReceiver* receiver = nullptr;
  std::vector<std::string> protocol;
};

const TabletPoints kCorners{{100, 100}, {900, 100}, {100, 700}};

TEST_F(TabletManagerTest, IsCreatedByNameAndConfiguredByItsProperties) {
  TElement* e = GetUlmarClass("TTabletManager")->Create();
  auto* m = dynamic_cast<TTabletManager*>(e);
  ASSERT_NE(m, nullptr);
  m->SetPropertyStringByName("ConfigFile", "C:\\Ulmar\\tablet.cfg");
  m->SetPropertyStringByName("MoveTolerance", "-5");
  EXPECT_EQ(m->ConfigFile, "C:\\Ulmar\\tablet.cfg");
  EXPECT_EQ(m->MoveTolerance, 1);
  EXPECT_EQ(m->GetPropertyStringByName("Active"), "False");
  EXPECT_EQ(m->GetPropertyStringByName("Calibrated"), "False");
  e->Free();
}

TEST_F(TabletManagerTest, AStartScriptCreatesConfiguresAndSwitchesItOn) {
  // The configuration file and the receiver of a manager made here, which the script
  // makes anew under its own name.
  Manager(kCorners);
  manager->SetActive(false);
  receiver->SetName("mapa");
  root->AddElement(receiver);
  const auto result = Run({"ACTIVEELEMENT.CREATEELEMENT(TTabletManager, tablet)",
                           "ACTIVEELEMENT.tablet.ConfigFile = '" + manager->ConfigFile + "'",
                           "ACTIVEELEMENT.tablet.MoveTolerance = {3}",
                           "ACTIVEELEMENT.tablet.Receiver = ACTIVEELEMENT.mapa",
                           "ACTIVEELEMENT.tablet.Active = 'TRUE'", "ACTIVEELEMENT.tablet.Active"});
  EXPECT_EQ(result, (std::vector<std::string>{"True"}));
  auto* made = dynamic_cast<TTabletManager*>(root->GetElement("tablet"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->MoveTolerance, 3);
  EXPECT_EQ(made->GetReceiver(), receiver);
  EXPECT_EQ(made->Tablet()->GetMoveTolerance(), 3);
  EXPECT_EQ(made->Tablet()->ButtonChar(3), '4');
  EXPECT_EQ(made->ActionOfButton(4), 4);
  root->RemoveElement(receiver);
}

TEST_F(TabletManagerTest, ThePuckCalibratesAndItsPressesReachTheReceiverInModelCoordinates) {
  Manager(kCorners);
  ASSERT_TRUE(manager->GetActive());
  EXPECT_FALSE(manager->GetCalibrated());
  Calibrate(kCorners);
  EXPECT_TRUE(Protocolled("Tablet: kalibrace, zadejte bod 101 (" + FloatToStr(-699940.0) + ", " +
                          FloatToStr(-1099960.0) + ")"));
  EXPECT_TRUE(Protocolled("Tablet: kalibrace, zadejte bod 103 (" + FloatToStr(-699880.0) + ", " +
                          FloatToStr(-1099660.0) + ")"));
  ASSERT_TRUE(manager->GetCalibrated());

  SendAndSettle(Record(200, 400, 1) +  // takes a point
                Record(210, 400, 1) +  // the puck moves with the button down
                Record(210, 400, 0) +  // released
                Record(300, 300, 2) + Record(300, 300, 0) + Record(300, 300, 3) +
                Record(300, 300, 0));
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  Model(200, 400, x1, y1);
  Model(210, 400, x2, y2);
  Model(300, 300, x3, y3);
  struct Want {
    int kind;
    int32_t button;
    double x, y;
  };
  const std::vector<Want> want{{79, 1, x1, y1}, {81, 1, x2, y2}, {81, 0, x2, y2}, {79, 2, x3, y3},
                               {81, 0, x3, y3}, {79, 3, x3, y3}, {81, 0, x3, y3}};
  ASSERT_EQ(receiver->got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(receiver->got[i].kind, want[i].kind) << i;
    EXPECT_EQ(receiver->got[i].button, want[i].button) << i;
    EXPECT_NEAR(receiver->got[i].x, want[i].x, 1e-6) << i;
    EXPECT_NEAR(receiver->got[i].y, want[i].y, 1e-6) << i;
  }
}

TEST_F(TabletManagerTest, AButtonOfNoActionAndSmallMovesPostNothing) {
  Manager(kCorners, 5);
  ASSERT_TRUE(manager->GetActive());
  Calibrate(kCorners);
  ASSERT_TRUE(manager->GetCalibrated());

  SendAndSettle(Record(500, 500, 5) +                        // its line names no action
                Record(500, 500, 0) + Record(500, 500, 6) +  // no line names it
                Record(500, 500, 0) + Record(505, 495, 0) +  // within the tolerance
                Record(506, 500, 0));                        // beyond it
  ASSERT_EQ(receiver->Count(tm_ExternalDeviceDown), 0);
  // The releases and the move beyond the tolerance, as moves without a button.
  ASSERT_EQ(receiver->got.size(), 3u);
  double x = 0, y = 0;
  Model(506, 500, x, y);
  EXPECT_NEAR(receiver->got[2].x, x, 1e-6);
  EXPECT_NEAR(receiver->got[2].y, y, 1e-6);
}

TEST_F(TabletManagerTest, CalibrationGivesTheResidualsOfTheFittedTransformation) {
  // Four points, one of them a little off: the fit spreads the error over all.
  const TabletPoints taken{{100, 100}, {900, 100}, {100, 700}, {903, 698}};
  Manager({{100, 100}, {900, 100}, {100, 700}, {900, 700}});
  ASSERT_TRUE(manager->GetActive());
  Calibrate(taken);
  EXPECT_EQ(manager->GetCalibrationIndex(), 0);

  // The same fit made apart from the manager.
  ElementPtr<TTransformation_Afinni2D> fit(New<TTransformation_Afinni2D>());
  TTransformationTable* table = New<TTransformationTable>();
  for (int i = 0; i < 4; ++i) {
    auto* point = New<TIDBod>();
    point->zX = taken[i].first;
    point->zY = taken[i].second;
    auto* known = dynamic_cast<TIDBod*>(manager->Table()->Get(i));
    point->cX = known->cX;
    point->cY = known->cY;
    table->AddElement(point);
  }
  fit->SetTransformationTable(table);
  fit->EvaluateDifferences();
  ASSERT_GT(table->mP, 0.1);
  for (int i = 0; i < 4; ++i) {
    auto* mine = dynamic_cast<TIDBod*>(manager->Table()->Get(i));
    auto* theirs = dynamic_cast<TIDBod*>(table->Get(i));
    EXPECT_EQ(mine->zX, theirs->zX) << i;
    EXPECT_EQ(mine->OdchX, theirs->OdchX) << i;
    EXPECT_EQ(mine->OdchY, theirs->OdchY) << i;
    EXPECT_TRUE(Protocolled("Tablet: bod " + std::to_string(101 + i) + ": dX = " +
                            FloatToStr(theirs->OdchX) + ", dY = " + FloatToStr(theirs->OdchY)))
        << i;
  }
  EXPECT_EQ(manager->Table()->mP, table->mP);
  EXPECT_TRUE(Protocolled("Tablet: kalibrace: mX = " + FloatToStr(table->mX) +
                          ", mY = " + FloatToStr(table->mY) + ", mP = " + FloatToStr(table->mP)));
}

TEST_F(TabletManagerTest, AScriptRefitsTheTableAndChoosesTheTransformation) {
  Manager({{100, 100}, {900, 100}, {100, 700}, {900, 700}});
  ASSERT_TRUE(manager->GetActive());
  Calibrate({{100, 100}, {900, 100}, {100, 700}, {903, 698}});
  ASSERT_GT(manager->Table()->mP, 0.1);
  // The point that is off left out: the other three fit exactly.
  auto* off = dynamic_cast<TIDBod*>(manager->Table()->Get(3));
  off->Active = false;
  manager->SetPropertyStringByName("Calibrate", "1");
  EXPECT_EQ(manager->Table()->mP, 0);
  EXPECT_TRUE(Protocolled("Tablet: bod 104: dX = " + FloatToStr(off->OdchX) +
                          ", dY = " + FloatToStr(off->OdchY) + " (neaktivní)"));
  EXPECT_NEAR(static_cast<double>(off->OdchX), 0.5 * -3 + 0.1 * 2, 1e-9) << "its own error";

  // A collinear transformation of the same table needs its four points.
  auto* collinear = New<TTransformation_Kolinearni2D>();
  collinear->SetTransformationTable(manager->Table());
  manager->SetTransformation(collinear);
  EXPECT_FALSE(manager->Calibrate());
  EXPECT_TRUE(Protocolled("Tablet: kalibraci nelze spočítat (3 aktivních bodů, chyba 3)"));
  EXPECT_FALSE(manager->GetCalibrated());
  off->Active = true;
  EXPECT_TRUE(manager->Calibrate());
  EXPECT_TRUE(manager->GetCalibrated());
}

TEST_F(TabletManagerTest, WithoutAFittedCalibrationNothingIsPosted) {
  Manager({{100, 100}, {900, 100}});  // two points fit no affine key
  ASSERT_TRUE(manager->GetActive());
  Calibrate({{100, 100}, {900, 100}});
  EXPECT_TRUE(Protocolled("Tablet: kalibraci nelze spočítat (2 aktivních bodů, chyba 3)"));
  EXPECT_FALSE(manager->GetCalibrated());
  rig->pty.Send(Record(500, 500, 1) + Record(500, 500, 0) + Record(600, 500, 1));
  ASSERT_TRUE(PumpUntil([&] { return Protocolled("Tablet: tablet není kalibrován"); }));
  PumpFor(60);
  EXPECT_TRUE(receiver->got.empty());
  int told = 0;
  for (const std::string& line : protocol) told += line == "Tablet: tablet není kalibrován";
  EXPECT_EQ(told, 1) << "said once";
}

TEST_F(TabletManagerTest, ABadConfigurationIsAProtocolTextAndTheTabletStaysOff) {
  struct Case {
    const char* name;
    std::string content;  // empty: no file
    std::string protocolled;
  };
  const std::vector<Case> cases{
      {"missing", "", ""},
      {"short", "'COM1'\r\n9600\r\n", ""},
      {"no such port",
       "'" + rig->dir.File("nothing") + "'\r\n9600\r\n'N'\r\n8\r\n1\r\n''\r\n'XB'\r\n''\r\n",
       "Tablet: 112 Error reopening Port"},
      {"garbage", "\x01\xff\r\n#\r\nB\r\n\r\n\r\n!#\r\nB999Zz\r\n'\r\n'''\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    protocol.clear();
    const std::string file = rig->dir.File(std::string(c.name) + ".cfg");
    if (!c.content.empty()) ScratchDir::Put(file, c.content);
    ElementPtr<TTabletManager> m(New<TTabletManager>());
    m->SetConfigFile(file);
    m->SetActive(true);
    EXPECT_FALSE(m->GetActive());
    EXPECT_TRUE(Protocolled("Tablet: tablet není zapnut: " + file));
    if (!c.protocolled.empty()) {
      EXPECT_TRUE(Protocolled(c.protocolled));
    }
  }
}

TEST_F(TabletManagerTest, TheCalibrationIsSavedWithTheModel) {
  Manager(kCorners);
  ASSERT_TRUE(manager->GetActive());
  Calibrate(kCorners);
  ASSERT_TRUE(manager->GetCalibrated());
  const Bytes bytes = ModelStreamBytes(manager, "tablet.ulm");
  ElementPtr<TElement> loaded(LoadModelStream(std::string(bytes.begin(), bytes.end()), "t.ulm"));
  auto* copy = dynamic_cast<TTabletManager*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ConfigFile, manager->ConfigFile);
  EXPECT_FALSE(copy->GetActive()) << "a model file opens no port";
  EXPECT_EQ(copy->GetReceiver(), nullptr);
  ASSERT_EQ(copy->Table()->ElementsCount(), 3);
  double x = 0, y = 0, mx = 0, my = 0;
  ASSERT_TRUE(copy->ToModel(250, 350, x, y));
  Model(250, 350, mx, my);
  EXPECT_NEAR(x, mx, 1e-6);
  EXPECT_NEAR(y, my, 1e-6);
}

}  // namespace
}  // namespace ulmar::test
