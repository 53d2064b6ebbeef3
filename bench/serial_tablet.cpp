// Streams 1 MB of binary tablet records through a pseudo-terminal into a tablet and prints
// records per second and whether any was lost; then sends records at the pace of a 38,400-baud
// line for two seconds and prints the latency from the device's write to the tablet's event
// on the GUI thread (median and largest). Target: no record lost, latency under 5 ms.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "../tests/support/pty_pair.h"
#include "editing/editing_classes.h"
#include "editing/tablet/tablet.h"
#include "median.h"
#include "model/package.h"

namespace {

using namespace ulmar;
using Clock = std::chrono::steady_clock;

constexpr size_t kRecordBytes = 5;
constexpr size_t kStreamBytes = 1 << 20;

// Record i: sync and button 1, X and Y in two 7-bit bytes each, every record another place.
std::string Record(size_t i) {
  const int x = static_cast<int>(2 * (i % 8000));
  const int y = static_cast<int>(2 * ((i / 8000) % 8000) + (i % 2) * 4);
  return {static_cast<char>(0xC1), static_cast<char>(x & 127), static_cast<char>(x >> 7),
          static_cast<char>(y & 127), static_cast<char>(y >> 7)};
}

struct Session {
  Session() {
    ScratchConfig();
    tablet = New<TTablet>();
    tablet->ConfigFile = config;
    tablet->SetActive(true);
    tablet->SetRTOCharDelayTime(0);
    tablet->SetRTOExtraDelayTime(1);
    tablet->SetonTabletAction(
        [this](double, double, int32_t, bool) { arrivals.push_back(Clock::now()); });
  }
  ~Session() {
    tablet->Free();
    std::remove(config.c_str());
  }
  void ScratchConfig() {
    config = std::string(P_tmpdir) + "/ulmar-bench-tablet.cfg";
    FILE* f = std::fopen(config.c_str(), "wb");
    std::fprintf(f, "'%s'\r\n38400\r\n'N'\r\n8\r\n1\r\n''\r\nB128P064T1007S2427a'\r\n''\r\n",
                 pty.SlaveName().c_str());
    std::fclose(f);
  }

  testing::PtyPair pty;
  std::string config;
  TTablet* tablet = nullptr;
  std::vector<Clock::time_point> arrivals;
};

}  // namespace

int main() {
  LoadPackage({RegisterEditingClasses});
  Session s;
  if (!s.tablet->Active) {
    std::printf("the tablet did not open its port\n");
    return 1;
  }

  // Throughput: 1 MB as fast as the line takes it.
  const size_t records = kStreamBytes / kRecordBytes;
  std::string stream;
  for (size_t i = 0; i < records; ++i) stream += Record(i);
  const auto start = Clock::now();
  std::thread device([&] { s.pty.Send(stream); });
  testing::PumpUntil([&] { return s.arrivals.size() >= records; }, 60000);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  device.join();
  std::printf("stream: %zu of %zu records in %.3f s, %.0f records/s, %s\n", s.arrivals.size(),
              records, seconds, s.arrivals.size() / seconds,
              s.arrivals.size() == records ? "none lost" : "RECORDS LOST");

  // Latency at a 38,400-baud pace: 3,840 bytes a second.
  s.arrivals.clear();
  const size_t paced = 2 * 3840 / kRecordBytes;
  std::vector<Clock::time_point> sent(paced);
  std::thread pacer([&] {
    const auto begin = Clock::now();
    for (size_t i = 0; i < paced; ++i) {
      std::this_thread::sleep_until(begin +
                                    std::chrono::microseconds(i * 1000000 * kRecordBytes / 3840));
      sent[i] = Clock::now();
      s.pty.Send(Record(records + i));
    }
  });
  testing::PumpUntil([&] { return s.arrivals.size() >= paced; }, 10000);
  pacer.join();
  std::vector<double> latency;
  for (size_t i = 0; i < s.arrivals.size() && i < paced; ++i)
    latency.push_back(std::chrono::duration<double, std::milli>(s.arrivals[i] - sent[i]).count());
  double worst = 0;
  for (double l : latency) worst = std::max(worst, l);
  std::printf("paced at 38400 baud: %zu of %zu records, latency median %.2f ms, largest %.2f ms\n",
              s.arrivals.size(), paced, latency.empty() ? 0.0 : bench::Median(latency), worst);
  return s.arrivals.size() == paced ? 0 : 1;
}
