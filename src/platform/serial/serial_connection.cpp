/*
 * Serves a terminal device with one polling thread, which sleeps on the device and on an eventfd
 * that other threads use to wake it. Write first tries the device on the caller's thread; what is
 * left over goes into out_, guarded by write_mutex_, and WriteStep finishes it on the worker. Each
 * pass of Work samples the driver's state, advances the pending write, decides whether to read,
 * queues its findings through Hand and then polls. Queued calls share ownership of the handlers,
 * and Stop empties these before it joins the worker, so late calls find nothing to run.
 */
#include "platform/serial/serial_connection.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/application/application.h"
#include "platform/application/tick_count.h"

namespace ulmar {

// Place numbers of the worker's reports.
namespace {
constexpr uint32_t kPlaceWriteTimeout = 9701;
constexpr uint32_t kPlaceWriteFailed = 9702;
constexpr uint32_t kPlaceReadFailed = 9804;
constexpr uint32_t kPlaceHungUp = 9914;
// Waits last at most this long, so that Stop is seen soon even without a wake-up.
constexpr int kWaitMs = 75;

// These two errors mean that the device does not know the request, so callers treat the lines as
// absent and not as failed.
bool NoModemLines(int error) { return error == ENOTTY || error == EINVAL; }

// The modem status bits of TIOCMGET's lines.
uint32_t ModemBits(int lines) {
  uint32_t bits = 0;
  if (lines & TIOCM_CTS) bits |= kMsCtsOn;
  if (lines & TIOCM_DSR) bits |= kMsDsrOn;
  if (lines & TIOCM_RNG) bits |= kMsRingOn;
  if (lines & TIOCM_CAR) bits |= kMsRlsdOn;
  return bits;
}

uint32_t ModemEvents(uint32_t before, uint32_t now) {
  // Both edges count: going from 0x10 to 0x30 leaves 0x20 changed and gives kEvDsr, and so does
  // going back.
  const uint32_t changed = before ^ now;
  uint32_t mask = 0;
  if (changed & kMsCtsOn) mask |= kEvCts;
  if (changed & kMsDsrOn) mask |= kEvDsr;
  if (changed & kMsRingOn) mask |= kEvRing;
  if (changed & kMsRlsdOn) mask |= kEvRlsd;
  return mask;
}

// Line-error flags from the growth of the driver's counters.
uint32_t CounterErrors(const serial_icounter_struct& a, const serial_icounter_struct& b) {
  // Inequality rather than "greater than" keeps the test right when a counter wraps round.
  uint32_t errors = 0;
  if (b.buf_overrun != a.buf_overrun) errors |= kCeRxOver;
  if (b.overrun != a.overrun) errors |= kCeOverrun;
  if (b.parity != a.parity) errors |= kCeRxParity;
  if (b.frame != a.frame) errors |= kCeFrame;
  if (b.brk != a.brk) errors |= kCeBreak;
  return errors;
}

}  // namespace

struct SerialConnection::Shared {
  SerialHandlers handlers;  // GUI thread only; emptied by Stop
};

std::unique_ptr<SerialConnection> SerialConnection::Open(const std::string& path, int& error) {
  error = 0;
  // O_NONBLOCK keeps the open from waiting for a carrier, and lets later reads and writes return
  // at once when the device is not ready.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  if (!::isatty(fd) || ::ioctl(fd, TIOCEXCL) != 0) {
    error = errno ? errno : ENOTTY;
    ::close(fd);
    return nullptr;
  }
  const int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake < 0) {
    error = errno;
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<SerialConnection>(new SerialConnection(fd, wake));
}

SerialConnection::SerialConnection(int fd, int wake) : fd_(fd), wake_(wake) {}

SerialConnection::~SerialConnection() {
  Stop();
  ::ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  ::close(wake_);
}

int SerialConnection::Configure(const SerialLineSettings& settings, bool* substituted) {
  termios tio{};
  // Starts from the device's present settings, so that fields ApplyLineSettings leaves alone keep
  // their values.
  if (::tcgetattr(fd_, &tio) != 0) return errno;
  const bool sub = ApplyLineSettings(tio, settings);
  if (substituted) *substituted = sub;
  if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return errno;
  return 0;
}

void SerialConnection::Start(SerialHandlers handlers) {
  Stop();
  stop_ = false;
  // A new object for each run: calls still queued from an earlier run hold the old one, whose
  // handlers are empty.
  shared_ = std::make_shared<Shared>();
  shared_->handlers = std::move(handlers);
  worker_ = std::thread([this, shared = shared_] { Work(shared); });
}

void SerialConnection::Stop() {
  if (shared_) shared_->handlers = {};
  shared_.reset();
  // A worker that ended by itself after a hang-up is still joinable, so it is joined here too.
  if (!worker_.joinable()) return;
  stop_ = true;
  Wake();
  worker_.join();
  std::lock_guard lock(write_mutex_);
  // A write still pending is dropped without a WriteDone call.
  out_.clear();
  write_pending_ = false;
}

void SerialConnection::Wake() {
  const uint64_t one = 1;
  // The eventfd adds up its writes, so several wake-ups before the worker drains it become one.
  [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
}

template <class F>
void SerialConnection::Hand(const std::shared_ptr<Shared>& shared, F call) {
  // The call owns a reference to the handlers' holder and none to the connection, so it may run
  // after the connection is gone.
  Application().QueueCall([shared, call = std::move(call)] { call(shared->handlers); });
}

SerialConnection::WriteState SerialConnection::Write(std::string_view bytes, uint32_t timeout_ms,
                                                     int& error, uint32_t& written) {
  error = 0;
  written = 0;
  std::lock_guard lock(write_mutex_);
  const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
    error = errno;
    return WriteState::Failed;
  }
  // A device that is not ready counts as zero bytes taken, and the whole text becomes pending.
  written = n > 0 ? static_cast<uint32_t>(n) : 0;
  tx_watch_ = true;
  if (written == bytes.size()) return WriteState::Done;
  // If the device takes 60 of 100 bytes, the other 40 are copied here, so the caller's buffer is
  // no longer needed; WriteDone later reports 100, not 40.
  out_.assign(bytes.substr(written));
  written_ = written;
  write_deadline_ = GetTickCount() + timeout_ms;
  write_pending_ = true;
  Wake();
  return WriteState::Pending;
}

// Makes one attempt per pass under the lock. Success, an error and a time-out all end in WriteDone
// with the total written so far; the latter two queue a Report before it.
bool SerialConnection::WriteStep(const std::shared_ptr<Shared>& shared) {
  std::lock_guard lock(write_mutex_);
  if (!write_pending_) return false;
  const ssize_t n = ::write(fd_, out_.data(), out_.size());
  const int error = n < 0 ? errno : 0;
  if (n > 0) {
    written_ += static_cast<uint32_t>(n);
    out_.erase(0, static_cast<size_t>(n));
  }
  std::string failure;
  uint32_t place = 0;
  if (n < 0 && error != EAGAIN && error != EWOULDBLOCK) {
    place = kPlaceWriteFailed;
    failure = "Error getting Overlapped Result";
  } else if (!out_.empty() && GetTickCount() > write_deadline_) {
    place = kPlaceWriteTimeout;
    failure = "Error write TimeOut";
    ::tcflush(fd_, TCOFLUSH);
  } else if (!out_.empty()) {
    return false;
  }
  const uint32_t written = written_;
  out_.clear();
  write_pending_ = false;
  if (place != 0) {
    Hand(shared, [place, error, failure](const SerialHandlers& h) {
      // The handler is copied before it is called: it may call Stop, which empties the handlers
      // while the function is still running.
      if (auto report = h.Report) report(place, static_cast<uint32_t>(error), failure, 0);
    });
  }
  Hand(shared, [written](const SerialHandlers& h) {
    if (auto done = h.WriteDone) done(written);
  });
  return true;
}

void SerialConnection::Work(std::shared_ptr<Shared> shared) {
  uint64_t last_read = GetTickCount();
  int previous_in = 0;
  bool modem_lines = true;
  bool counters = true;
  uint32_t modem = 0;
  serial_icounter_struct count{};
  SerialStatus status;
  bool hung_up = false;
  {
    // Takes the starting values, so that line states and error counts from before the worker do
    // not show up as events in the first pass.
    int lines = 0;
    if (::ioctl(fd_, TIOCMGET, &lines) == 0)
      modem = ModemBits(lines);
    else
      modem_lines = false;
    if (::ioctl(fd_, TIOCGICOUNT, &count) != 0) counters = false;
  }
  while (!stop_) {
    uint32_t mask = 0;
    // The status check.
    int in = 0;
    if (::ioctl(fd_, FIONREAD, &in) != 0) in = 0;
    if (modem_lines) {
      int lines = 0;
      if (::ioctl(fd_, TIOCMGET, &lines) == 0) {
        const uint32_t now = ModemBits(lines);
        mask |= ModemEvents(modem, now);
        modem = now;
      } else if (NoModemLines(errno)) {
        modem_lines = false;
      }
    }
    uint32_t errors = 0;
    if (counters) {
      serial_icounter_struct now{};
      if (::ioctl(fd_, TIOCGICOUNT, &now) == 0) {
        errors = CounterErrors(count, now);
        // A break has its own event; kEvErr stands for the other line errors.
        if (now.brk != count.brk) mask |= kEvBreak;
        if (errors & ~kCeBreak) mask |= kEvErr;
        count = now;
      } else {
        counters = false;
      }
    }
    int out = 0;
    if (::ioctl(fd_, TIOCOUTQ, &out) != 0) out = 0;
    const SerialStatus now_status{errors, static_cast<uint32_t>(std::max(in, 0)),
                                  static_cast<uint32_t>(std::max(out, 0))};
    if (!(now_status == status)) {
      status = now_status;
      Hand(shared, [now_status](const SerialHandlers& h) {
        if (auto handler = h.Status) handler(now_status);
      });
    }
    // Compares with what the last pass left unread: growth from 10 to 25 bytes raises the event,
    // while an unchanged 25 does not.
    if (in > previous_in) mask |= kEvRxChar;

    // The write check, then the transmit queue.
    WriteStep(shared);
    if (tx_watch_ && out == 0) {
      bool pending;
      {
        std::lock_guard lock(write_mutex_);
        pending = write_pending_;
      }
      if (!pending) {
        // Ends the watch, so the event is raised once and not again until another Write sets it.
        tx_watch_ = false;
        mask |= kEvTxEmpty;
      }
    }

    // The read step.
    const uint64_t now = GetTickCount();
    uint64_t due = now;
    if (in <= 0) {
      // Moves on with every empty pass, so the quiet time starts close to the arrival of the first
      // bytes.
      last_read = now;
    } else {
      // With the default settings 100 waiting bytes give 110 + 250 = 360 ms after last_read. Each
      // further byte moves the limit on, so a line that keeps sending is not cut off early.
      const uint64_t quiet =
          static_cast<uint64_t>(in) * ReceiveCharUs.load() / 1000 + ReceiveExtraMs.load();
      due = last_read + quiet;
      const bool errorsSeen =
          (errors & (kCeRxOver | kCeOverrun | kCeRxParity | kCeFrame | kCeBreak)) != 0;
      // Line errors force a read so that they travel with the bytes waiting at the time; after a
      // hang-up there is no more data to wait for.
      if (ReadRequest.load() || static_cast<uint32_t>(in) >= ClusterSize.load() || now > due ||
          errorsSeen || hung_up) {
        std::string bytes(static_cast<size_t>(in), '\0');
        const ssize_t n = ::read(fd_, bytes.data(), bytes.size());
        ReadRequest = false;
        last_read = now;
        if (n > 0) {
          bytes.resize(static_cast<size_t>(n));
          const int event_char = EventChar.load();
          if (event_char >= 0 && bytes.find(static_cast<char>(event_char)) != std::string::npos)
            mask |= kEvRxFlag;
          Hand(shared, [bytes = std::move(bytes), errors](const SerialHandlers& h) {
            if (auto cluster = h.Cluster) cluster(bytes, errors);
          });
          in = 0;
        } else if (n < 0 && errno != EAGAIN && errno != EIO) {
          const uint32_t code = static_cast<uint32_t>(errno);
          Hand(shared, [code](const SerialHandlers& h) {
            if (auto report = h.Report) report(kPlaceReadFailed, code, "Error reading Data", 0);
          });
        }
      }
    }
    if (mask != 0) {
      Hand(shared, [mask, modem](const SerialHandlers& h) {
        if (auto event = h.Event) event(mask, modem);
      });
    }
    if (hung_up && in <= 0) {
      // Everything that came before the hang-up is handed over; the worker ends here, and
      // the GUI thread closes the port.
      Hand(shared, [](const SerialHandlers& h) {
        if (auto report = h.Report) report(kPlaceHungUp, EIO, "Error port hung up", 0);
        if (auto gone = h.HungUp) gone();
      });
      // The thread stays joinable after this return, so Running() remains true until Stop.
      return;
    }
    previous_in = in;

    // Waiting: for data while none waits, else only until the quiet time ends.
    bool pending_write;
    {
      std::lock_guard lock(write_mutex_);
      pending_write = write_pending_;
    }
    int timeout = kWaitMs;
    // The read test needs now > due, hence the extra millisecond: 20 ms before the limit the wait
    // is 21.
    if (in > 0) timeout = static_cast<int>(std::min<uint64_t>(kWaitMs, due - now + 1));
    // No poll event tells that the driver's output queue has run empty, so it is sampled at short
    // intervals.
    if (tx_watch_ || pending_write) timeout = std::min(timeout, 5);
    pollfd fds[2] = {{wake_, POLLIN, 0}, {fd_, 0, 0}};
    // Not asked for while bytes wait unread: poll would return at once and the loop would spin
    // through the quiet time. Hang-ups and errors are reported even with no events requested.
    if (in <= 0) fds[1].events |= POLLIN;
    if (pending_write) fds[1].events |= POLLOUT;
    if (::poll(fds, 2, timeout) > 0) {
      if (fds[0].revents & POLLIN) {
        uint64_t drained = 0;
        // Resets the eventfd's counter; otherwise each later poll would return immediately.
        [[maybe_unused]] ssize_t n = ::read(wake_, &drained, sizeof drained);
      }
      if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) hung_up = true;
    }
  }
}

int SerialConnection::SetModemLine(int tiocm_bit, bool on) {
  // These requests set or clear just the given bit and leave the other lines as they are.
  if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &tiocm_bit) == 0) return 0;
  return NoModemLines(errno) ? 0 : errno;
}

int SerialConnection::SetBreak(bool on) {
  if (::ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) == 0) return 0;
  return NoModemLines(errno) ? 0 : errno;
}

int SerialConnection::Purge(bool receive, bool transmit) {
  if (!receive && !transmit) return 0;
  const int which = receive && transmit ? TCIOFLUSH : receive ? TCIFLUSH : TCOFLUSH;
  if (::tcflush(fd_, which) != 0) return errno;
  if (transmit) {
    std::lock_guard lock(write_mutex_);
    // write_pending_ stays set, so the worker's next write step finds nothing left and ends the
    // write through WriteDone.
    out_.clear();
  }
  return 0;
}

}  // namespace ulmar
