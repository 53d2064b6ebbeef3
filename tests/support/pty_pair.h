#pragma once
// A pseudo-terminal pair standing in for a device on a serial line: the port under test opens
// the slave by its name, the test plays the device on the master.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/application/application.h"

namespace ulmar::testing {

class PtyPair {
public:
  PtyPair() {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
      throw std::runtime_error("openpty failed");
    name_ = name;
  }
  ~PtyPair() {
    CloseMaster();
    if (slave_ >= 0) ::close(slave_);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& SlaveName() const { return name_; }
  int Master() const { return master_; }

  // Writes all of `bytes` to the master (what the device sends).
  void Send(const std::string& bytes) const {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
      if (n < 0) throw std::runtime_error("write to the pty master failed");
      done += static_cast<size_t>(n);
    }
  }

  // What the port wrote: reads the master until `count` bytes came or `ms` passed quietly.
  std::string Receive(size_t count, int ms = 2000) const {
    std::string got;
    while (got.size() < count) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, ms) <= 0) break;
      char buf[4096];
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }

  // The slave's settings as `stty -a` prints them, read through the master (the slave may be
  // held exclusively by the port).
  std::string Stty() const {
    const std::string command = "stty -a <&" + std::to_string(master_) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    ::pclose(pipe);
    return out;
  }

  void CloseMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

private:
  int master_ = -1;
  int slave_ = -1;
  std::string name_;
};

// Delivers the GUI thread's messages until `done` holds or `ms` passed; returns `done()`.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Application().ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Delivers the GUI thread's messages for `ms`.
inline void PumpFor(int ms) {
  PumpUntil([] { return false; }, ms);
}

}  // namespace ulmar::testing
