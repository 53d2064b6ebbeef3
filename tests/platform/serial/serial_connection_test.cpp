/*
 * Drives a SerialConnection over a pseudo-terminal, with the test playing the device at the master
 * end. A worker reads the line and queues what it finds, and the handlers run when the test pumps
 * the application's queue, so results are visible only after PumpUntil or PumpFor. Timing fields
 * are set before Start. The last two tests open ports without the fixture.
 */
#include "platform/serial/serial_connection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include "platform/application/application.h"
#include "support/pty_pair.h"

namespace ulmar {
namespace {

using testing::PtyPair;
using testing::PumpFor;
using testing::PumpUntil;

// Opens and configures the port but leaves it stopped, so that a test can set its timing and
// cluster size before calling Start. The application and the terminal pair are declared ahead of
// the connection and therefore outlive it.
class SerialConnectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    int error = 0;
    connection = SerialConnection::Open(pty.SlaveName(), error);
    ASSERT_TRUE(connection) << error;
    ASSERT_EQ(connection->Configure(SerialLineSettings{}), 0);
  }
  void Start() {
    SerialHandlers h;
    // Clusters are kept apart instead of being joined, because several tests check where one ends
    // and the next begins.
    h.Cluster = [this](const std::string& bytes, uint32_t) { clusters.push_back(bytes); };
    h.Report = [this](uint32_t place, uint32_t, const std::string& text, int) {
      // Joins the place number and the text, as in "9914 Error port hung up", so one comparison
      // checks both.
      reports.push_back(std::to_string(place) + " " + text);
    };
    h.HungUp = [this] { hungUp = true; };
    h.WriteDone = [this](uint32_t written) { writeDone = written; };
    // Bits pile up over the whole test, so a flag that is set tells that the event came at some
    // time, not when or how often.
    h.Event = [this](uint32_t mask, uint32_t) { events |= mask; };
    connection->Start(std::move(h));
  }
  // For tests that care about the bytes but not about how they were split into clusters.
  std::string All() const {
    std::string all;
    for (const std::string& c : clusters) all += c;
    return all;
  }

  ScopedApplication app;
  PtyPair pty;
  std::unique_ptr<SerialConnection> connection;
  std::vector<std::string> clusters;
  std::vector<std::string> reports;
  bool hungUp = false;
  // Minus one means that WriteDone has not come yet; zero is a possible count of written bytes.
  int64_t writeDone = -1;
  uint32_t events = 0;
};

TEST_F(SerialConnectionTest, BytesArriveExactlyWithoutEchoOrTranslation) {
  connection->ReceiveExtraMs = 30;
  Start();
  // Bytes that a terminal in its usual mode would alter or swallow: CR and LF, zero, 0xFF, and the
  // flow control characters 0x11 and 0x13. The explicit length of 10 keeps the zero from ending
  // the text.
  const std::string bytes("\r\n\0\xff\x11\x13 end", 10);
  pty.Send(bytes);
  ASSERT_TRUE(PumpUntil([&] { return All().size() >= bytes.size(); }));
  EXPECT_EQ(All(), bytes);
  EXPECT_TRUE(events & kEvRxChar);
  // Nothing came back to the device.
  EXPECT_EQ(pty.Receive(1, 100), "");
}

TEST_F(SerialConnectionTest, BurstsApartAreClustersOfTheirOwnBurstsCloseAreOne) {
  connection->ReceiveCharUs = 0;
  // A cluster closes after 60 ms of quiet. The pause of 10 ms is shorter, so "abc" and "def" join;
  // the 200 ms of pumping is longer, so "ghi" stands alone.
  connection->ReceiveExtraMs = 60;
  Start();
  pty.Send("abc");
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  pty.Send("def");
  ASSERT_TRUE(PumpUntil([&] { return clusters.size() == 1; }));
  PumpFor(200);
  pty.Send("ghi");
  ASSERT_TRUE(PumpUntil([&] { return clusters.size() == 2; }));
  EXPECT_EQ(clusters[0], "abcdef");
  EXPECT_EQ(clusters[1], "ghi");
}

TEST_F(SerialConnectionTest, AFullClusterIsReadWithoutWaitingForQuiet) {
  // A minute of quiet cannot pass during the wait, so only reaching the cluster size can deliver
  // the bytes.
  connection->ReceiveExtraMs = 60000;
  connection->ClusterSize = 3072;
  Start();
  pty.Send(std::string(3072, 'x'));
  ASSERT_TRUE(PumpUntil([&] { return All().size() == 3072; }, 2000));
  EXPECT_EQ(clusters.size(), 1u);
}

TEST_F(SerialConnectionTest, ManyBytesAtOnceKeepOrderAndCount) {
  connection->ReceiveCharUs = 0;
  connection->ReceiveExtraMs = 20;
  connection->ClusterSize = 65535;
  Start();
  std::string bytes;
  // A period of 251 does not line up with buffers of a power of two, so a lost, repeated or
  // swapped block would break the pattern.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i % 251);
  pty.Send(bytes);
  ASSERT_TRUE(PumpUntil([&] { return All().size() >= bytes.size(); }));
  EXPECT_EQ(All(), bytes);
  // A pseudo-terminal's queue reports at most 4095 bytes.
  EXPECT_LE(clusters.size(), 2u);
}

TEST_F(SerialConnectionTest, ReadRequestTakesWhatWaitsAtOnce) {
  connection->ReceiveExtraMs = 60000;
  Start();
  pty.Send("ab");
  // Proves that the two bytes are really held back by the long quiet time before the request is
  // made.
  PumpFor(100);
  EXPECT_TRUE(clusters.empty());
  connection->ReadRequest = true;
  ASSERT_TRUE(PumpUntil([&] { return clusters.size() == 1; }));
  EXPECT_EQ(clusters[0], "ab");
  // The worker clears the flag once it has served the request, so one request gives one early
  // read.
  EXPECT_FALSE(connection->ReadRequest);
}

TEST_F(SerialConnectionTest, AHangUpIsReportedAndEndsTheWorker) {
  Start();
  pty.CloseMaster();
  ASSERT_TRUE(PumpUntil([&] { return hungUp; }, 2000));
  // The hang-up must be reported exactly once, and the report has to be there by the time HungUp
  // has run.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "9914 Error port hung up");
  // Stop has to work also when the worker has already ended by itself.
  connection->Stop();
  EXPECT_FALSE(connection->Running());
}

TEST_F(SerialConnectionTest, WritesReachTheDevice) {
  Start();
  int error = 0;
  uint32_t written = 0;
  // A short text fits the line, so Write finishes within the call. The empty-transmitter event
  // comes through the queue and needs pumping.
  EXPECT_EQ(connection->Write("hello", 1000, error, written), SerialConnection::WriteState::Done);
  EXPECT_EQ(written, 5u);
  EXPECT_EQ(pty.Receive(5), "hello");
  ASSERT_TRUE(PumpUntil([&] { return (events & kEvTxEmpty) != 0; }));
}

TEST_F(SerialConnectionTest, AWriteTheDeviceDoesNotTakeTimesOutAndIsReported) {
  Start();
  // Nobody reads the master: the line fills and the rest cannot go.
  const std::string bytes(1 << 20, 'w');
  int error = 0;
  uint32_t written = 0;
  // A megabyte is more than the terminal's queue takes, so Write gives up waiting for it and
  // returns Pending. The final count then arrives through WriteDone, smaller than the text,
  // together with the timeout report.
  ASSERT_EQ(connection->Write(bytes, 100, error, written), SerialConnection::WriteState::Pending);
  ASSERT_TRUE(PumpUntil([&] { return writeDone >= 0; }, 3000));
  EXPECT_LT(writeDone, static_cast<int64_t>(bytes.size()));
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0], "9701 Error write TimeOut");
}

TEST_F(SerialConnectionTest, StopWhileDataFlowsDropsWhatIsQueuedAndJoins) {
  connection->ReceiveExtraMs = 0;
  connection->ReceiveCharUs = 0;
  Start();
  // Atomic because the device thread reads it while the test writes it.
  std::atomic<bool> sending{true};
  std::thread device([&] {
    while (sending) {
      pty.Send("data");
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto start = std::chrono::steady_clock::now();
  // The device goes on sending during Stop, so the worker must notice the request even though
  // there is always more to read.
  connection->Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_FALSE(connection->Running());
  // What the worker queued before it ended reaches no handler.
  clusters.clear();
  PumpFor(50);
  EXPECT_TRUE(clusters.empty());
  // Has to come before the join, since the device thread loops until it sees the flag.
  sending = false;
  device.join();
}

TEST(SerialConnectionOpen, ANameThatIsNoTerminalDoesNotOpen) {
  int error = 0;
  EXPECT_FALSE(SerialConnection::Open("/nonexistent/ttyX", error));
  EXPECT_EQ(error, ENOENT);
  // This one can be opened but is no terminal, so the refusal has to come from a later check. Only
  // a nonzero error is asked for, not a certain code.
  EXPECT_FALSE(SerialConnection::Open("/dev/null", error));
  EXPECT_NE(error, 0);
}

TEST(SerialConnectionOpen, SettingsReadBackThroughStty) {
  PtyPair pty;
  int error = 0;
  auto connection = SerialConnection::Open(pty.SlaveName(), error);
  ASSERT_TRUE(connection);
  SerialLineSettings s;
  s.BaudRate = 19200;
  s.DataBits = 7;
  s.StopBits = 2;
  s.FlowControl = kDcbOutX | kDcbInX | kDcbOutxCtsFlow;
  ASSERT_EQ(connection->Configure(s), 0);
  const std::string stty = pty.Stty();
  EXPECT_NE(stty.find("speed 19200 baud"), std::string::npos) << stty;
  // Flags are compared as whole words: a search in the raw text would find "ixon" inside "-ixon"
  // and pass with the flag off.
  std::set<std::string> words;
  std::istringstream in(stty);
  for (std::string word; in >> word;) words.insert(word);
  // A pseudo-terminal keeps eight data bits and no parity whatever it is told.
  for (const char* flag :
       {"cstopb", "ixon", "ixoff", "crtscts", "-echo", "-icanon", "-icrnl", "-opost", "-isig"})
    EXPECT_TRUE(words.count(flag)) << flag << "\n" << stty;
}

}  // namespace
}  // namespace ulmar
