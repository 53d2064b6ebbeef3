/*
 * Runs a tablet component against a pseudo-terminal that plays the serial device. A test writes a
 * configuration file naming the slave side, activates the tablet, sends bytes through the pty and
 * pumps until the callback has filled the list of actions. Messages to the user and error reports
 * are collected by the fixture's base and checked for the failing cases. The configuration file
 * has to be set before activation, while the tests set the read delays after it.
 */
#include "editing/tablet/tablet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "editing_test_support.h"
#include "model/core/class_registry.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::PtyPair;
using testing::PumpFor;
using testing::PumpUntil;
using testing::ScratchDir;

// Equality is exact and includes changed, so a list comparison also catches a move reported as a
// button change.
struct Action {
  double x, y;
  int32_t button;
  bool changed;
  bool operator==(const Action&) const = default;
};

// Lets a failed comparison print readable actions.
std::ostream& operator<<(std::ostream& out, const Action& a) {
  return out << "(" << a.x << ", " << a.y << ", " << a.button << (a.changed ? ", changed)" : ")");
}

class TabletTest : public EditingTest {
protected:
  void TearDown() override {
    // The tablet goes first, while the list its callback writes to, the pty and the directory
    // still exist.
    if (tablet) tablet->Free();
    EditingTest::TearDown();
  }
  // A configuration file of the port, the mode line, the initialisation string and lines.
  std::string Config(const std::string& mode, const std::string& init,
                     const std::string& more = "'1','a','TAKE'\r\n") {
    const std::string file = dir.File("tablet.cfg");
    // init gets its quotes here, but mode is written as it stands, so callers bring the quotes it
    // needs.
    ScratchDir::Put(file, "'" + pty.SlaveName() + "'\r\n38400\r\n'N'\r\n8\r\n1\r\n'" + init +
                              "'\r\n" + mode + "\r\n'unused'\r\n" + more);
    return file;
  }
  TTablet* Tablet(const std::string& config, int32_t tolerance = 0) {
    tablet = Port<TTablet>();
    tablet->ConfigFile = config;
    tablet->SetMoveTolerance(tolerance);
    tablet->SetonTabletAction([this](double x, double y, int32_t button, bool changed) {
      actions.push_back({x, y, button, changed});
    });
    return tablet;
  }

  ScratchDir dir;
  PtyPair pty;
  TTablet* tablet = nullptr;
  std::vector<Action> actions;
};

TEST_F(TabletTest, IsCreatedByNameAndKeepsAToleranceOfAtLeastOne) {
  TElement* e = GetUlmarClass("TTablet")->Create();
  auto* t = dynamic_cast<TTablet*>(e);
  ASSERT_NE(t, nullptr);
  // Goes through the property by name, so the lower limit is checked on the path that stored text
  // values take.
  t->SetPropertyStringByName("MoveTolerance", "-5");
  EXPECT_EQ(t->MoveTolerance, 1);
  e->Free();
}

TEST_F(TabletTest, AMissingConfigurationFileIsAMessageAndThePortStaysClosed) {
  Tablet(dir.File("none.cfg"))->SetActive(true);
  EXPECT_FALSE(tablet->Active);
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0], "konfigurační soubor tabletu není: " + dir.File("none.cfg"));
}

TEST_F(TabletTest, AShortConfigurationFileIsAMessageAndThePortStaysClosed) {
  const std::string file = dir.File("short.cfg");
  // The file stops after the third line, before the data bits.
  ScratchDir::Put(file, "'" + pty.SlaveName() + "'\r\n9600\r\n'N'\r\n");
  Tablet(file)->SetActive(true);
  EXPECT_FALSE(tablet->Active);
  ASSERT_EQ(user->Texts().size(), 1u);
  EXPECT_EQ(user->Texts()[0], "konfigurační soubor tabletu je neúplný: " + file);
}

TEST_F(TabletTest, ActivationSetsThePortAndSendsTheInitialisationPieces) {
  // Semicolons separate the pieces. An exclamation mark sends ESC, #065 the character of decimal
  // code 65, a backslash CR; blanks around a piece are cut off and an empty piece sends nothing.
  Tablet(Config("'XXXXXYYYYYB'", "!#065; B\\C ;;#066"))->SetActive(true);
  ASSERT_TRUE(tablet->Active);
  EXPECT_EQ(tablet->BaudRate, 38400u);
  EXPECT_EQ(tablet->WTOCharDelayTime, 290u);
  EXPECT_EQ(tablet->ButtonChar(0), '1');
  EXPECT_EQ(tablet->ActionString(0), "TAKE");
  EXPECT_NE(pty.Stty().find("speed 38400 baud"), std::string::npos);
  // The literal is split because \x1b would otherwise take the A and B after it as more hex
  // digits.
  EXPECT_EQ(pty.Receive(6),
            "\x1b"
            "AB\rCB");
}

TEST_F(TabletTest, TextRecordsGiveAnEventForEachSignificantChange) {
  Tablet(Config("'XXXXXYYYYYB'", ""), 1)->SetActive(true);
  ASSERT_TRUE(tablet->Active);
  tablet->SetRTOExtraDelayTime(10);
  tablet->SetRTOCharDelayTime(0);
  pty.Send("00100002001\r\n00100");  // the second record goes on in the next block
  PumpFor(60);
  pty.Send(
      "002001\r\n"       // the same record again: nothing
      "00100002002\r\n"  // another button: always an event
      "00101002002\r\n"  // a move of exactly the tolerance: nothing
      "0010000200\r\n"   // a record of another length: ignored
      "0x10002002\r\n"   // X is no number: dropped
      "00103002002\r\n");
  ASSERT_TRUE(PumpUntil([&] { return actions.size() >= 3; }));
  // Gives a surplus event time to arrive; without this wait the comparison could pass too early.
  PumpFor(50);
  // The last move is measured from the last reported point: 103 is 3 away from 100, since the
  // ignored 101 did not become the new reference.
  EXPECT_EQ(actions,
            (std::vector<Action>{{100, 200, 1, true}, {100, 200, 2, true}, {103, 200, 2, false}}));
}

TEST_F(TabletTest, BinaryRecordsAreAllReportedAlsoTheLastBeforeAPause) {
  // Sync 128, proximity 64, buttons in bits 0-2, X and Y of two 7-bit bytes, low first.
  Tablet(Config("B128P064T1007S2427a'", ""))->SetActive(true);
  ASSERT_TRUE(tablet->Active);
  tablet->SetRTOExtraDelayTime(10);
  tablet->SetRTOCharDelayTime(0);
  // The high byte must stay below 128 or it would look like a sync byte, so coordinates end at
  // 16383. X 1000 goes out as 104 and 7, because 7 * 128 + 104 = 1000.
  auto record = [](int button, int x, int y) {
    return std::string{static_cast<char>(0xC0 | button), static_cast<char>(x & 127),
                       static_cast<char>(x >> 7), static_cast<char>(y & 127),
                       static_cast<char>(y >> 7)};
  };
  std::string burst;
  // Steps of 2 exceed a tolerance of 1, so no record is held back as too small a move.
  for (int i = 0; i < 50; ++i) burst += record(1, 1000 + 2 * i, 2000 + 2 * i);
  // 123 bytes are 24 whole records and 3 bytes of the next, so a record has to survive the pause.
  pty.Send(burst.substr(0, 123));
  PumpFor(40);
  pty.Send(burst.substr(123));
  ASSERT_TRUE(PumpUntil([&] { return actions.size() >= 50; }));
  // One press, then silence: reported without waiting for another record.
  pty.Send(record(2, 5000, 6000));
  ASSERT_TRUE(PumpUntil([&] { return actions.size() == 51; }));
  for (int i = 0; i < 50; ++i) {
    // Only the first record changes the button; the other 49 are plain moves.
    EXPECT_EQ(actions[i], (Action{1000.0 + 2 * i, 2000.0 + 2 * i, 1, i == 0})) << i;
  }
  EXPECT_EQ(actions[50], (Action{5000, 6000, 2, true}));
}

TEST_F(TabletTest, LongInitialisationPiecesAreWrittenWholeOneAfterTheOther) {
  const std::string a(100000, 'a');
  const std::string b(100000, 'b');
  Tablet(Config("'XXXXXYYYYYB'", a + ";" + b))->ErrorNoise = 0;
  // The device starts reading late, so the first piece is still being written when the
  // second is due.
  std::string got;
  // Reading needs its own thread because SetActive writes the pieces on this one. got may be
  // looked at only after join.
  std::thread device([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    got = pty.Receive(a.size() + b.size(), 3000);
  });
  tablet->SetActive(true);
  device.join();
  EXPECT_TRUE(tablet->Active);
  EXPECT_EQ(got.size(), a.size() + b.size());
  // Compared as a bool so that a failure does not print 200000 characters.
  EXPECT_TRUE(got == a + b);
  EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(TabletTest, AnInitialisationPieceThatDoesNotGoIsReported) {
  Tablet(Config("'XXXXXYYYYYB'", std::string(1 << 20, 'z') + ";next"));
  tablet->XTOAuto = false;
  // With nothing allowed per character, the length of the 1048576-byte piece does not lengthen the
  // wait.
  tablet->SetWTOCharDelayTime(0);
  tablet->SetWTOExtraDelayTime(100);
  tablet->SetActive(true);  // nobody reads: the line fills
  // Two reports are due: one for the write that timed out and one for the initialisation it broke
  // off.
  EXPECT_TRUE(Reported("9701 Error write TimeOut"));
  EXPECT_TRUE(Reported("951 Error sending init string"));
}

}  // namespace
}  // namespace ulmar::test
