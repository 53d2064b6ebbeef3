#pragma once
// The line settings of a serial port in the platform's terms (the codes of the device control
// block) and their translation into termios.
#include <termios.h>

#include <cstdint>

namespace ulmar {

// Flag bits of the device control block that a port's FlowControl ORs in.
constexpr uint32_t kDcbOutxCtsFlow = 0x0004;
constexpr uint32_t kDcbOutxDsrFlow = 0x0008;
constexpr uint32_t kDcbOutX = 0x0100;  // XON/XOFF on output
constexpr uint32_t kDcbInX = 0x0200;   // XON/XOFF on input
constexpr uint32_t kDcbRtsControlHandshake = 0x2000;

struct SerialLineSettings {
  uint32_t BaudRate = 9600;
  uint8_t Parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
  uint8_t StopBits = 0;  // 0 one, 1 one and a half, 2 two
  uint8_t DataBits = 8;
  uint32_t FlowControl = 0;
  bool StripNullChars = false;
  bool ParityErrorReplacement = false;
  char XONChar = 17;
  char XOFFChar = 19;
};

// The termios speed of a baud rate: the exact constant, else the nearest one below it
// (at least 50).
speed_t SpeedOfBaudRate(uint32_t baud);

// Sets `tio` to raw mode with the settings: no echo, no line editing, no translation of CR
// and LF, reads return what is waiting. One and a half stop bits, which termios lacks, become
// two; mark and space parity are the fixed-parity forms (CMSPAR). Returns whether the
// settings needed such a substitute.
bool ApplyLineSettings(termios& tio, const SerialLineSettings& settings);

}  // namespace ulmar
