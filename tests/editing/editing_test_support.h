#pragma once
// The fixture of the editing tests: the package with the editing classes, a fresh
// application whose queue the test pumps, and a port that records its reports.
#include <string>
#include <vector>

#include "editing/editing_classes.h"
#include "editing/serial/serial_port.h"
#include "platform/application/application.h"
#include "support/package_test.h"
#include "support/pty_pair.h"

namespace ulmar::test {

class EditingTest : public PackageTest<RegisterEditingClasses> {
protected:
  // Records every report of the port as "place text" (and its code in `codes`).
  template <class T>
  T* Port(uint8_t noise = 255) {
    T* port = New<T>();
    port->ErrorNoise = noise;
    port->OnProcessError = [this](TSerialPort&, uint32_t place, uint32_t code,
                                  const std::string& msg) {
      reports.push_back(std::to_string(place) + " " + msg);
      codes.push_back(code);
    };
    return port;
  }
  bool Reported(const std::string& report) const {
    for (const std::string& r : reports)
      if (r == report) return true;
    return false;
  }

  ScopedApplication app;
  std::vector<std::string> reports;
  std::vector<uint32_t> codes;
};

}  // namespace ulmar::test
