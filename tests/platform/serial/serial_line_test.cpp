/*
 * Checks how line settings become termios flags and how a baud rate becomes a speed constant. A
 * table of cases runs through one parameterised test, which applies the settings to a termios and
 * looks at the bits by mask.
 */
#include "platform/serial/serial_line.h"

#include <gtest/gtest.h>

namespace ulmar {
namespace {

// The masks name bits that must be on or off afterwards; bits in neither are not checked. The
// substituted field is the expected return value, true when the line cannot do what was asked and
// gets something close.
struct LineCase {
  const char* name;
  SerialLineSettings settings;
  tcflag_t cflagSet, cflagClear, iflagSet, iflagClear;
  bool substituted;
};

class LineSettings : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineSettings, TranslateToTermios) {
  const LineCase& c = GetParam();
  termios tio{};
  // Starts from a terminal with echo, line editing and CR translation on, so the checks below show
  // that they are really cleared.
  tio.c_lflag = ECHO | ICANON;
  tio.c_iflag = ICRNL;
  EXPECT_EQ(ApplyLineSettings(tio, c.settings), c.substituted);
  EXPECT_EQ(tio.c_cflag & c.cflagSet, c.cflagSet);
  EXPECT_EQ(tio.c_cflag & c.cflagClear, 0u);
  EXPECT_EQ(tio.c_iflag & c.iflagSet, c.iflagSet);
  EXPECT_EQ(tio.c_iflag & c.iflagClear, 0u);
  // Always raw: no echo, no line editing, CR stays CR.
  EXPECT_EQ(tio.c_lflag & (ECHO | ICANON), 0u);
  EXPECT_EQ(tio.c_iflag & ICRNL, 0u);
  // With a minimum of zero, a read does not insist on a first byte and may return with none.
  EXPECT_EQ(tio.c_cc[VMIN], 0);
}

// Starts from the defaults and lets the case change just the fields it is about.
SerialLineSettings With(auto change) {
  SerialLineSettings s;
  change(s);
  return s;
}

// Stop bits are a code and not a count: 1 asks for one and a half, which termios lacks, so two are
// set and the substitution is reported. Mark parity is odd parity plus CMSPAR. The names become
// test names and so must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSettings,
    ::testing::Values(
        LineCase{
            "Default", {}, CS8 | CREAD | CLOCAL, PARENB | CSTOPB | CRTSCTS, 0, IXON | IXOFF, false},
        LineCase{"EvenSevenTwo", With([](auto& s) {
                   s.Parity = 2;
                   s.DataBits = 7;
                   s.StopBits = 2;
                 }),
                 CS7 | PARENB | CSTOPB, PARODD, INPCK | IGNPAR, 0, false},
        LineCase{"OddReplacing", With([](auto& s) {
                   s.Parity = 1;
                   s.ParityErrorReplacement = true;
                 }),
                 PARENB | PARODD, CMSPAR, INPCK, IGNPAR, false},
        LineCase{"Mark", With([](auto& s) { s.Parity = 3; }), PARENB | CMSPAR | PARODD, 0, 0, 0,
                 false},
        LineCase{"OneAndHalfStops", With([](auto& s) { s.StopBits = 1; }), CSTOPB, 0, 0, 0, true},
        LineCase{"RtsCts", With([](auto& s) { s.FlowControl = kDcbOutxCtsFlow; }), CRTSCTS, 0, 0, 0,
                 false},
        LineCase{"XonXoff", With([](auto& s) { s.FlowControl = kDcbOutX | kDcbInX; }), 0, CRTSCTS,
                 IXON | IXOFF, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineSettings, SpeedIsTheRateOrTheNearestBelow) {
  EXPECT_EQ(SpeedOfBaudRate(9600), B9600);
  EXPECT_EQ(SpeedOfBaudRate(38400), B38400);
  // 14400 lies between 9600 and 19200 and takes the lower. A rate below the lowest has nothing
  // beneath it and gets B50.
  EXPECT_EQ(SpeedOfBaudRate(14400), B9600);
  EXPECT_EQ(SpeedOfBaudRate(256000), B230400);
  EXPECT_EQ(SpeedOfBaudRate(10), B50);
}

}  // namespace
}  // namespace ulmar
