#pragma once
// An open serial device and the worker thread that serves it.
//
// The worker is the only thread that waits on the device. It gathers received bytes into
// clusters (when the driver's queue holds ClusterSize bytes, when the line has been quiet for
// the receive time-out, or on request), finishes writes that did not go out at once, watches
// the modem lines and the line-error counters where the device has them, and hands
// everything to the GUI thread as queued calls of the application. It never waits for the GUI
// thread, so the GUI thread can stop and join it at any time, also from inside a handler;
// handlers never run after Stop. The device is closed only after the worker has ended.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/serial/serial_line.h"

namespace ulmar {

// Line events, as the platform's event mask.
constexpr uint32_t kEvRxChar = 0x0001;
constexpr uint32_t kEvRxFlag = 0x0002;  // the event character arrived
constexpr uint32_t kEvTxEmpty = 0x0004;
constexpr uint32_t kEvCts = 0x0008;
constexpr uint32_t kEvDsr = 0x0010;
constexpr uint32_t kEvRlsd = 0x0020;
constexpr uint32_t kEvBreak = 0x0040;
constexpr uint32_t kEvErr = 0x0080;
constexpr uint32_t kEvRing = 0x0100;

// Modem status bits.
constexpr uint32_t kMsCtsOn = 0x10;
constexpr uint32_t kMsDsrOn = 0x20;
constexpr uint32_t kMsRingOn = 0x40;
constexpr uint32_t kMsRlsdOn = 0x80;

// Line-error flags.
constexpr uint32_t kCeRxOver = 0x0001;
constexpr uint32_t kCeOverrun = 0x0002;
constexpr uint32_t kCeRxParity = 0x0004;
constexpr uint32_t kCeFrame = 0x0008;
constexpr uint32_t kCeBreak = 0x0010;

struct SerialStatus {
  uint32_t Errors = 0;  // line-error flags since the last status
  uint32_t InQueue = 0;
  uint32_t OutQueue = 0;
  bool operator==(const SerialStatus&) const = default;
};

// What the worker hands over; every handler runs on the GUI thread.
struct SerialHandlers {
  std::function<void(const std::string& bytes, uint32_t errors)> Cluster;
  std::function<void(uint32_t mask, uint32_t modem)> Event;
  std::function<void(const SerialStatus& status)> Status;
  // A write that did not finish at once ended: all of it written, or not (time-out, error).
  std::function<void(uint32_t written)> WriteDone;
  std::function<void(uint32_t place, uint32_t code, const std::string& text, int level)> Report;
  // The device went away (hang-up, unplugged); the worker has ended.
  std::function<void()> HungUp;
};

class SerialConnection {
public:
  // Opens the device for reading and writing, exclusively, without making it the controlling
  // terminal. Null with errno in `error` when it cannot be opened or is no terminal.
  static std::unique_ptr<SerialConnection> Open(const std::string& path, int& error);
  ~SerialConnection();
  SerialConnection(const SerialConnection&) = delete;
  SerialConnection& operator=(const SerialConnection&) = delete;

  // Raw mode with the settings; 0 or errno. `substituted` as ApplyLineSettings gives it.
  int Configure(const SerialLineSettings& settings, bool* substituted = nullptr);

  // Starts the worker (GUI thread).
  void Start(SerialHandlers handlers);
  // Tells the worker to end, waits for it and drops what it handed over and has not run yet
  // (GUI thread). Idempotent.
  void Stop();
  bool Running() const { return worker_.joinable(); }

  enum class WriteState { Done, Pending, Failed };
  // Writes what the device takes at once; the rest is the worker's, which reports the end
  // through WriteDone. A write must not start while one is pending. `timeout_ms` bounds a
  // pending write.
  WriteState Write(std::string_view bytes, uint32_t timeout_ms, int& error, uint32_t& written);

  // Modem lines and break; 0 or errno. A device without modem lines (a pseudo-terminal)
  // takes them as done.
  int SetModemLine(int tiocm_bit, bool on);
  int SetBreak(bool on);
  int Purge(bool receive, bool transmit);

  // What the worker reads at each pass.
  std::atomic<uint32_t> ClusterSize{3072};
  std::atomic<uint32_t> ReceiveCharUs{1100};
  std::atomic<uint32_t> ReceiveExtraMs{250};
  std::atomic<int> EventChar{-1};  // -1: none
  // Read what waits at the next pass, whatever its number; cleared by the read.
  std::atomic<bool> ReadRequest{false};

  int Descriptor() const { return fd_; }

private:
  struct Shared;
  SerialConnection(int fd, int wake);
  void Work(std::shared_ptr<Shared> shared);
  void Wake();
  // Queues a call of the GUI thread that runs unless Stop came first.
  template <class F>
  void Hand(const std::shared_ptr<Shared>& shared, F call);
  // The write step of a pass; true when the pending write ended.
  bool WriteStep(const std::shared_ptr<Shared>& shared);

  int fd_ = -1;
  int wake_ = -1;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::shared_ptr<Shared> shared_;

  std::mutex write_mutex_;
  std::string out_;  // bytes of the pending write not written yet
  uint32_t written_ = 0;
  uint64_t write_deadline_ = 0;
  bool write_pending_ = false;
  std::atomic<bool> tx_watch_{false};
};

}  // namespace ulmar
