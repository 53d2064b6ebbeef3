/*
 * Translates line settings into termios flags without touching a device; the caller fetches the
 * structure beforehand and applies it afterwards.
 */
#include "platform/serial/serial_line.h"

#include <iterator>
#include <utility>

namespace ulmar {
namespace {

// Must stay in ascending order, because the search stops at the first rate above the one asked
// for.
constexpr std::pair<uint32_t, speed_t> kSpeeds[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

}  // namespace

speed_t SpeedOfBaudRate(uint32_t baud) {
  // 100000 gives B57600, 10 gives B50, and rates above the table give B921600.
  speed_t speed = B50;
  for (const auto& [rate, constant] : kSpeeds) {
    if (rate > baud) break;
    speed = constant;
  }
  return speed;
}

bool ApplyLineSettings(termios& tio, const SerialLineSettings& s) {
  bool substituted = false;
  cfmakeraw(&tio);
  tio.c_cflag |= CREAD | CLOCAL;
  // The cases below only OR bits in, so earlier values must go first; cfmakeraw itself leaves CS8
  // set.
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  switch (s.DataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
  }
  switch (s.Parity) {
    // PARODD selects odd parity, or mark when CMSPAR is set as well.
    case 1: tio.c_cflag |= PARENB | PARODD; break;
    case 2: tio.c_cflag |= PARENB; break;
    case 3: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 4: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (s.Parity != 0) {
    // Checked, and marked or replaced only as the settings ask; a bad byte is dropped else.
    tio.c_iflag |= INPCK;
    // Without IGNPAR, and with PARMRK cleared by cfmakeraw, a byte with bad parity is read as a
    // zero byte.
    if (!s.ParityErrorReplacement) tio.c_iflag |= IGNPAR;
  }
  if (s.StopBits == 1) substituted = true;
  if (s.StopBits != 0) tio.c_cflag |= CSTOPB;
  // CRTSCTS covers both directions, so either flag turns on the whole RTS/CTS handshake.
  if (s.FlowControl & (kDcbOutxCtsFlow | kDcbRtsControlHandshake)) tio.c_cflag |= CRTSCTS;
  if (s.FlowControl & kDcbOutX) tio.c_iflag |= IXON;
  if (s.FlowControl & kDcbInX) tio.c_iflag |= IXOFF;
  tio.c_cc[VSTART] = static_cast<cc_t>(s.XONChar);
  tio.c_cc[VSTOP] = static_cast<cc_t>(s.XOFFChar);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  const speed_t speed = SpeedOfBaudRate(s.BaudRate);
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  return substituted;
}

}  // namespace ulmar
