#pragma once
// The serial ports of the machine.
#include <string>
#include <vector>

namespace ulmar {

// The device paths of /dev/ttyS*, /dev/ttyUSB* and /dev/ttyACM* in that order, each group in
// the order of its numbers, then `extra` when it names an existing character device and is
// not listed yet. `dev` is the directory searched (tests give another).
std::vector<std::string> SerialPortNames(const std::string& extra = {},
                                         const std::string& dev = "/dev");

}  // namespace ulmar
