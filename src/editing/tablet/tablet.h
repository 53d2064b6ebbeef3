#pragma once
// The digitizer tablet: a serial port that its configuration file sets up, which decodes the
// tablet's records into positions and buttons and reports each significant change.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "editing/serial/serial_port.h"
#include "editing/tablet/tablet_config.h"
#include "editing/tablet/tablet_records.h"

namespace ulmar {

using TTabletActionEvent = std::function<void(double x, double y, int32_t button, bool changed)>;

class TTablet : public TSerialPort {
  ULMAR_CLASS(TTablet, TSerialPort)

  void SetActive(bool value) override;
  void OnDataReceived(TSerialPort& sender) override;

  // True when the file existed and was read whole.
  bool ReadConfigFile();
  // Sends the initialisation string piece by piece; false (reported) when a piece did not go.
  bool SendInitStr();

  const std::string& GetConfigFile() const { return ConfigFile; }
  void SetConfigFile(const std::string& value) { ConfigFile = value; }
  int32_t GetMoveTolerance() const { return MoveTolerance; }
  void SetMoveTolerance(int32_t value) { MoveTolerance = value < 1 ? 1 : value; }
  void SetonTabletAction(TTabletActionEvent event) { onTabletAction = std::move(event); }
  void SetProcessing(bool value) { Processing = value; }

  const TabletConfig& Config() const { return config_; }
  char ButtonChar(int i) const { return config_.ButtonChars.at(i); }
  const std::string& ActionString(int i) const { return config_.Actions.at(i); }

  std::string ConfigFile;
  int32_t MoveTolerance = 0;
  TTabletActionEvent onTabletAction;
  bool Processing = false;
  double LastX = 0, LastY = 0;
  int32_t LastButton = 0;

  static void DescribeProperties(PropertyBuilder<TTablet>& b);

private:
  void ProcessBinaryWord(const std::string& record);
  void ProcessTextWord(const std::string& record);
  void Report(const TabletReading& reading);
  // Waits, pumping the GUI thread's queue, until the pending write has ended.
  bool WaitForWrite();

  TabletConfig config_;
  BinaryRecordFramer binary_;
  TextRecordFramer text_;
  std::string last_record_;
};

}  // namespace ulmar
