/*
 * Drives a TSerialPort through its setters, its event handlers and its stored settings. Tests that
 * need a live line use a fixture that opens the port on the slave side of a pseudo-terminal; the
 * test then plays the device through the pty and pumps messages until a handler has run. Incoming
 * bytes are grouped into clusters that wait in the port's queue until something reads them.
 * Warnings and errors are checked by their texts, which gather in the fixture's report list. The
 * settings tests point the configuration directory at a scratch folder and put the environment
 * back afterwards.
 */
#include "editing/serial/serial_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "editing_test_support.h"
#include "model/core/class_registry.h"
#include "model/core/ulmar_message.h"
#include "platform/files/ini_file.h"
#include "support/scratch_dir.h"

namespace ulmar::test {
namespace {

using testing::PtyPair;
using testing::PumpFor;
using testing::PumpUntil;

using SerialPortTest = EditingTest;

TEST_F(SerialPortTest, IsCreatedByNameWithItsInitialValues) {
  const ClassInfo* cls = GetUlmarClass("TSerialPort");
  ASSERT_NE(cls, nullptr);
  TElement* e = cls->Create();
  auto* port = dynamic_cast<TSerialPort*>(e);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->GetPropertyStringByName("CommPort"), "COM2");
  EXPECT_EQ(port->BaudRate, 9600u);
  EXPECT_EQ(port->ErrorNoise, 255);
  EXPECT_EQ(port->ClusterSize, 3072);
  EXPECT_EQ(port->ComHandle, kInvalidComHandle);
  EXPECT_FALSE(port->Active);
  e->Free();
}

TEST_F(SerialPortTest, BaudRateSetsTheCharacterTimesFromTheTable) {
  auto* port = Port<TSerialPort>();
  // Pairs of baud rate and expected delay. One step past 110 the delay already falls from 100000
  // to 37000, and 300000, above the 256000 that gives 43, gets the same 1100 as 9600.
  const std::pair<uint32_t, uint32_t> cases[] = {{19200, 570},  {9600, 1100}, {300000, 1100},
                                                 {110, 100000}, {111, 37000}, {256000, 43}};
  for (auto [baud, us] : cases) {
    port->SetBaudRate(baud);
    EXPECT_EQ(port->RTOCharDelayTime, us) << baud;
    EXPECT_EQ(port->WTOCharDelayTime, us) << baud;
  }
  port->XTOAuto = false;
  port->SetBaudRate(19200);
  // With XTOAuto off the rate no longer touches the delays: 43 is left from 256000, the last case
  // of the loop, where 19200 would have given 570.
  EXPECT_EQ(port->WTOCharDelayTime, 43u);
  port->Free();
}

TEST_F(SerialPortTest, LimitsAbove100AreStoredAs100WithAWarningThatNoiseFilters) {
  auto* port = Port<TSerialPort>(0);
  port->SetXONLimDiv(150);
  EXPECT_EQ(port->XONLimDiv, 100);
  EXPECT_TRUE(reports.empty());
  // The first clamp left no report; with the noise raised to 1 the same kind of clamp must leave
  // exactly one.
  port->ErrorNoise = 1;
  port->SetXOFFLimDiv(200);
  EXPECT_EQ(port->XOFFLimDiv, 100);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "100 Warning XOffLimDef set to 100");
  EXPECT_EQ(codes[0], 200u);
  port->Free();
}

TEST_F(SerialPortTest, ANameThatDoesNotOpenLeavesThePortClosed) {
  auto* port = Port<TSerialPort>();
  port->SetCommPort("/nonexistent/ttyS9");
  port->SetActive(true);
  EXPECT_FALSE(port->Active);
  EXPECT_TRUE(Reported("112 Error reopening Port"));
  EXPECT_FALSE(port->GetThreadRunning());
  port->Free();
}

// Fixture with a port already open on a pseudo-terminal. The ASSERT in SetUp keeps a test body
// from running on a closed port, and the pty, being a member, outlives the Free in TearDown.
class OpenPortTest : public SerialPortTest {
protected:
  void SetUp() override {
    SerialPortTest::SetUp();
    port = Port<TSerialPort>();
    port->SetCommPort(pty.SlaveName());
    port->SetActive(true);
    ASSERT_TRUE(port->Active);
    // Drops what opening reported, so that a test finds just the reports its own steps caused.
    reports.clear();
  }
  void TearDown() override {
    // A test that frees the port itself must set the pointer to null, or it would be freed twice
    // here.
    if (port) port->Free();
    SerialPortTest::TearDown();
  }
  std::string Stty() const { return pty.Stty(); }
  bool SttyHas(const std::string& word) const {
    // Spaces around the text and in place of separators make this a match of whole words: stty
    // prints a switched-off flag as "-ixon", which must not count as "ixon".
    const std::string all = " " + Stty() + " ";
    for (char& c : const_cast<std::string&>(all))
      if (c == '\n' || c == ';') c = ' ';
    return all.find(" " + word + " ") != std::string::npos;
  }

  PtyPair pty;
  TSerialPort* port = nullptr;
};

TEST_F(OpenPortTest, SettingsReachTheOpenDeviceAtOnce) {
  EXPECT_TRUE(SttyHas("9600"));
  port->SetBaudRate(38400);
  port->SetStopBits(2);
  port->SetFlowControl(0x0004 | 0x0100 | 0x0200);
  EXPECT_NE(Stty().find("speed 38400 baud"), std::string::npos);
  EXPECT_TRUE(SttyHas("cstopb"));
  EXPECT_TRUE(SttyHas("crtscts"));
  EXPECT_TRUE(SttyHas("ixon"));
  EXPECT_TRUE(SttyHas("ixoff"));
  port->SetStopBits(1);  // one and a half: two, with a warning
  EXPECT_TRUE(SttyHas("cstopb"));
  EXPECT_TRUE(Reported("803 Warning 1.5 StopBits set to 2"));
}

TEST_F(OpenPortTest, ASettingGivenItsValueDoesNotReconfigure) {
  port->SetBaudRate(19200);
  // Changed behind the port's back: only a real change makes the port write its settings.
  termios tio{};
  // The master side reaches the same terminal settings as the slave, so the speed can be changed
  // without the port noticing.
  ASSERT_EQ(tcgetattr(pty.Master(), &tio), 0);
  cfsetospeed(&tio, B2400);
  cfsetispeed(&tio, B2400);
  ASSERT_EQ(tcsetattr(pty.Master(), TCSANOW, &tio), 0);
  // These three calls repeat values the port already holds, so the foreign 2400 must survive them.
  port->SetBaudRate(19200);
  port->SetDataBits(8);
  port->SetParityType(0);
  EXPECT_NE(Stty().find("speed 2400 baud"), std::string::npos);
  // A real change of one setting writes the others as well, which brings 19200 back although only
  // the data bits differ.
  port->SetDataBits(7);
  EXPECT_NE(Stty().find("speed 19200 baud"), std::string::npos);
}

TEST_F(OpenPortTest, ClustersArriveOnTheGuiThreadAndAreReadOldestFirst) {
  port->OnRxClusterEvent = nullptr;  // leave them queued
  int events = 0;
  // The handler counts but reads nothing, so both clusters are still queued when the order is
  // checked.
  port->OnRxClusterEvent = [&](TSerialPort&) { ++events; };
  port->SetRTOExtraDelayTime(20);
  port->SetRTOCharDelayTime(0);
  pty.Send("first");
  ASSERT_TRUE(PumpUntil([&] { return events == 1; }));
  PumpFor(100);
  // The explicit length keeps the zero byte and what follows; built from the literal alone, the
  // string would end after "sec".
  pty.Send(std::string("sec\0nd", 6));
  ASSERT_TRUE(PumpUntil([&] { return events == 2; }));
  EXPECT_EQ(port->NextClusterSize(), 5);
  EXPECT_EQ(port->NextClusterCCError(), 0);
  EXPECT_EQ(port->ReadNextClusterAsString(), "first");
  char small[4];
  // Six bytes do not go into four. The refused cluster has to stay at the head of the queue,
  // because the next read still expects it.
  EXPECT_EQ(port->ReadNextClusterAsPChar(small, sizeof small), nullptr);  // does not fit
  int32_t size = 0, error = 0;
  auto block = port->ReadNextCluster(size, error);
  ASSERT_TRUE(block);
  EXPECT_EQ(std::string(block.get(), size), std::string("sec\0nd", 6));
  // An empty queue is told by size -1, both here and in the size that ReadNextCluster hands back
  // with its null block.
  EXPECT_EQ(port->NextClusterSize(), -1);
  EXPECT_FALSE(port->ReadNextCluster(size, error));
  EXPECT_EQ(size, -1);
}

TEST_F(OpenPortTest, LineEventsReachTheirHandlersTheEventCharacterAmongThem) {
  std::vector<std::string> fired;
  port->OnRxCharEvent = [&](TSerialPort&) { fired.push_back("char"); };
  port->OnRxEventCharEvent = [&](TSerialPort&) { fired.push_back("event char"); };
  uint32_t masks = 0;
  port->OnCommEvent = [&](TSerialPort& p) { masks |= p.CommEvent; };
  port->OnRxClusterEvent = nullptr;
  port->SetEventChar('\r');
  port->SetRTOExtraDelayTime(5);
  port->SetRTOCharDelayTime(0);
  pty.Send("ab");
  // With no cluster handler the two bytes stay queued, and their count shows that "ab" is through
  // before the event character is sent.
  ASSERT_TRUE(PumpUntil([&] { return port->NextClusterSize() == 2; }));
  pty.Send("c\r");
  ASSERT_TRUE(PumpUntil(
      [&] { return std::find(fired.begin(), fired.end(), "event char") != fired.end(); }));
  // Pumping on gives a second event-character call time to show up; the count below allows one.
  PumpFor(30);
  EXPECT_EQ(fired.front(), "char");
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "event char"), 1);
  // The masks are gathered by OR, so equality also proves that no other event bit came.
  EXPECT_EQ(masks, 0x1u | 0x2u);  // received characters, the event character
}

TEST_F(OpenPortTest, WritesGoToTheDeviceAndASecondWhilePendingIsRefused) {
  int done = 0;
  port->OnWriteDone = [&](TSerialPort&) { ++done; };
  EXPECT_TRUE(port->SendString("init"));
  EXPECT_EQ(pty.Receive(4), "init");
  EXPECT_EQ(done, 1);
  EXPECT_EQ(port->WrittenBytes, 4u);
  // Nobody reads: a megabyte cannot go at once.
  const std::string big(1 << 20, 'b');
  // Accepted although the transfer is unfinished: SendInProgress stays set, and that is what
  // refuses the next call.
  EXPECT_TRUE(port->SendString(big));
  EXPECT_TRUE(port->SendInProgress);
  EXPECT_FALSE(port->SendString("x"));
  EXPECT_TRUE(Reported("901 Msg, dont enter SendData while SendInProgress is set"));
  port->Free();  // freed with a write pending: the worker ends first
  port = nullptr;
  // Lets whatever is still queued for the freed port be delivered, if it were going to be.
  PumpFor(50);
}

TEST_F(OpenPortTest, TheDefaultHandlerPostsEachClusterAsAProtocolText) {
  std::vector<std::string> texts;
  app->SetOnMessage([&](TAppMessage& m, bool& handled) {
    if (TUlmarMessage* message = CarriedElementMessage(m)) {
      if (auto* text = dynamic_cast<TUlmarTextMessage*>(message)) texts.push_back(text->Text);
      // The hook takes the message over, so it frees it and marks it handled.
      message->Free();
      handled = true;
    }
  });
  pty.Send("xy");
  ASSERT_TRUE(PumpUntil([&] { return !texts.empty(); }));
  EXPECT_EQ(texts[0], "Rec:xy");
  // The default handler has taken the cluster off the queue, not just looked at it.
  EXPECT_EQ(port->NextClusterSize(), -1);
  // The hook refers to the local vector and must be gone before that vector is.
  app->SetOnMessage(nullptr);
}

TEST_F(OpenPortTest, AHungUpDeviceClosesThePort) {
  pty.CloseMaster();
  ASSERT_TRUE(PumpUntil([&] { return !port->Active; }, 2000));
  EXPECT_TRUE(Reported("9914 Error port hung up"));
  EXPECT_FALSE(port->GetThreadRunning());
  EXPECT_EQ(port->ComHandle, kInvalidComHandle);
}

TEST_F(OpenPortTest, FreedWhileDataFlowsNoHandlerRunsAfterwards) {
  int events = 0;
  port->OnRxClusterEvent = [&](TSerialPort&) { ++events; };
  port->OnRxCharEvent = [&](TSerialPort&) { ++events; };
  port->SetRTOExtraDelayTime(0);
  port->SetRTOCharDelayTime(0);
  std::atomic<bool> sending{true};
  std::thread device([&] {
    // The flag is atomic because the two threads share it; events can be a plain int, as handlers
    // run on the pumping thread.
    while (sending) {
      try {
        pty.Send("0123456789");
      } catch (...) {
        // An exception leaving a thread function would end the whole process, so a failed send
        // just ends the device.
        return;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  ASSERT_TRUE(PumpUntil([&] { return events > 3; }));
  // Times the Free alone: it has to end the worker within 500 ms while bytes keep coming.
  const auto start = std::chrono::steady_clock::now();
  port->Free();
  port = nullptr;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  // What the worker queued before it ended reaches no freed port (AddressSanitizer watches).
  const int before = events;
  PumpFor(50);
  EXPECT_EQ(events, before);
  sending = false;
  device.join();
}

TEST_F(OpenPortTest, ClosingFromItsOwnHandlerIsSafe) {
  // The port is closed from inside its own event call, so shutting down must not wait for that
  // call to return.
  port->OnRxClusterEvent = [&](TSerialPort& p) { p.SetActive(false); };
  pty.Send("bye");
  ASSERT_TRUE(PumpUntil([&] { return !port->Active; }));
  EXPECT_FALSE(port->GetThreadRunning());
}

// Fixture that sends stored settings to a scratch directory by way of XDG_CONFIG_HOME, so the
// user's own configuration is neither read nor written.
class SettingsTest : public SerialPortTest {
protected:
  void SetUp() override {
    SerialPortTest::SetUp();
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, since a later setenv may invalidate the pointer getenv returned.
    saved = old ? old : "";
    // Tells a variable that was unset from one that was empty; the saved text is "" in both cases.
    had = old != nullptr;
    ::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
  }
  void TearDown() override {
    if (had)
      ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    SerialPortTest::TearDown();
  }
  testing::ScratchDir dir;
  std::string saved;
  bool had = false;
};

TEST_F(SettingsTest, SavedSettingsReadBack) {
  auto* a = Port<TSerialPort>();
  a->SetCommPort("/dev/ttyUSB3");
  a->SetBaudRate(19200);
  a->SetParityType(2);
  a->SetXONChar('A');
  a->SetEventChar('\r');
  a->SetClusterSize(100);
  a->XTOAuto = false;
  a->ErrorNoise = 1;
  a->ErrorNoise = 2;
  a->WriteSettings("Software\\Ulmar\\Tablet", "Port");
  EXPECT_TRUE(Reported("501 Settings saved"));
  // Backslashes in the key become directories and the last part names the file; "Port" is the
  // section inside it.
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "ulmar/Software/Ulmar/Tablet.ini"));
  auto* b = Port<TSerialPort>();
  b->ReadSettings("Software\\Ulmar\\Tablet", "Port");
  EXPECT_TRUE(Reported("401 Settings readed"));
  // The delay was set to 570 by the 19200 above, before XTOAuto went off, and has to come back
  // with the rest.
  for (const char* name : {"CommPort", "BaudRate", "ParityType", "XONChar", "EventChar",
                           "ClusterSize", "XTOAuto", "ErrorNoise", "RTOCharDelayTime", "Active"})
    EXPECT_EQ(b->GetPropertyStringByName(name), a->GetPropertyStringByName(name)) << name;
  a->Free();
  b->Free();
}

TEST_F(SettingsTest, MissingOrBadValuesTakeTheReadDefaults) {
  TIniFile ini((dir.Path() / "ulmar/Key.ini").string());
  std::filesystem::create_directories(dir.Path() / "ulmar");
  ini.WriteString("S", "BaudRate", "fast");
  ini.WriteString("S", "XONChar", "");
  auto* port = Port<TSerialPort>();
  // A value unlike the default, to show that a bad entry resets the field to 9600 and does not
  // leave it as it was.
  port->SetBaudRate(1200);
  port->ReadSettings("..\\Key", "S");  // ".." stays inside the store
  EXPECT_EQ(port->BaudRate, 9600u);
  // An entry that is present but empty gives the zero character, while the missing XOFFChar takes
  // its default 19.
  EXPECT_EQ(port->XONChar, '\0');
  EXPECT_EQ(port->XOFFChar, 19);
  EXPECT_EQ(port->CommPort, "COM2");
  // The default for reading is 2, not the 255 a newly created port starts with.
  EXPECT_EQ(port->ErrorNoise, 2);
  EXPECT_TRUE(port->XTOAuto);
  EXPECT_FALSE(port->Active);
  port->Free();
}

TEST_F(SerialPortTest, CommNamesListTheGivenDeviceOnce) {
  // The list already holds the device on entry, so adding the given name must look for it first.
  std::vector<std::string> names{"/dev/null"};
  GetCommNames(names, "/dev/null");
  EXPECT_EQ(std::count(names.begin(), names.end(), "/dev/null"), 1);
}

}  // namespace
}  // namespace ulmar::test
