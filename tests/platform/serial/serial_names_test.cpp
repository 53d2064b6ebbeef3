/*
 * Checks which names SerialPortNames lists from a device directory, with symlinks to /dev/null in
 * a scratch directory acting as the character devices.
 */
#include "platform/serial/serial_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"

namespace ulmar {
namespace {

TEST(SerialNames, GroupsInOrderByNumberOnlyCharacterDevices) {
  testing::ScratchDir dev;
  // "ttyS2" must come before "ttyS10", so numbers compare by value and not as text; "ttySx" has no
  // number and drops out.
  for (const char* name : {"ttyUSB1", "ttyS10", "ttyS2", "ttyACM0", "ttyUSB0", "ttySx"})
    std::filesystem::create_symlink("/dev/null", dev.File(name));
  // A regular file with a fitting name is still left out.
  testing::ScratchDir::Put(dev.File("ttyS3"), "a plain file");
  const std::vector<std::string> names = SerialPortNames("/dev/null", dev.Path().string());
  const std::vector<std::string> expected{dev.File("ttyS2"),   dev.File("ttyS10"),
                                          dev.File("ttyUSB0"), dev.File("ttyUSB1"),
                                          dev.File("ttyACM0"), "/dev/null"};
  EXPECT_EQ(names, expected);
}

TEST(SerialNames, AGivenNameThatIsNoDeviceIsLeftOut) {
  testing::ScratchDir dev;
  EXPECT_TRUE(SerialPortNames(dev.File("missing"), dev.Path().string()).empty());
  EXPECT_TRUE(SerialPortNames(dev.Path().string(), dev.Path().string()).empty());
}

}  // namespace
}  // namespace ulmar
