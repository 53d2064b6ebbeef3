#pragma once
// The serial port element: one tty device, its line settings, writes, and what its worker
// receives (clusters of bytes and line events), each handed to the GUI thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/core/owner_entity.h"

namespace ulmar {

class SerialConnection;
struct SerialStatus;

// One received block.
class TSerialCluster {
public:
  TSerialCluster(std::string data, uint32_t ccError) : data_(std::move(data)), ccError_(ccError) {}
  int32_t GetSize() const { return static_cast<int32_t>(data_.size()); }
  uint32_t GetCCError() const { return ccError_; }
  // Copies the bytes into a buffer of `capacity` bytes; false (nothing copied) when they do
  // not fit or the buffer is null.
  bool GetData(char* buffer, size_t capacity) const;
  const std::string& GetDataAsString() const { return data_; }
  // The bytes and a 0 byte behind them; null when they do not fit or the buffer is null.
  char* GetDataAsPChar(char* buffer, size_t capacity) const;

private:
  std::string data_;
  uint32_t ccError_ = 0;
};

class TSerialPort;
using TSerialNotifyEvent = std::function<void(TSerialPort& sender)>;
using TSerialErrorEvent =
    std::function<void(TSerialPort& sender, uint32_t place, uint32_t code, const std::string& msg)>;

// The port's invalid handle.
constexpr uint32_t kInvalidComHandle = 0xFFFFFFFFu;

class TSerialPort : public TOwnerEntity {
  ULMAR_CLASS(TSerialPort, TOwnerEntity)

  TSerialPort();
  ~TSerialPort() override;

  virtual void SetActive(bool value);
  // The default cluster handler: the cluster as a protocol text.
  virtual void OnDataReceived(TSerialPort& sender);

  bool GetActive() const { return Active; }
  void PortWork(bool open);
  void SetupDCB();
  // The per-character time of the baud-rate table.
  uint32_t XTODefault() const;
  static uint32_t XTODefaultFor(uint32_t baudRate);

  // Writes; true when the bytes were written or are being written.
  bool SendData(const char* buffer, uint32_t count);
  bool SendString(const std::string& text);
  void ClearRxDQueue();
  void ClearTxDQueue();

  // The received clusters, oldest first (GUI thread).
  int32_t NextClusterSize() const;
  int64_t NextClusterCCError() const;
  std::unique_ptr<char[]> ReadNextCluster(int32_t& size, int32_t& ccError);
  std::string ReadNextClusterAsString();
  char* ReadNextClusterAsPChar(char* buffer, size_t capacity);
  // Drops the oldest cluster unread.
  void DropNextCluster();

  // The settings in the user's settings store: Key names a file of it, Section its section.
  void WriteSettings(const std::string& key, const std::string& section);
  void ReadSettings(const std::string& key, const std::string& section);

  void ProcessError(uint32_t place, uint32_t code, const std::string& msg, int level);

  // Setters.
  void SetCommPort(const std::string& value);
  void SetBaudRate(uint32_t value);
  void SetParityType(uint8_t value);
  void SetParityErrorChar(char value);
  void SetParityErrorReplacement(bool value);
  void SetStopBits(uint8_t value);
  void SetDataBits(uint8_t value);
  void SetXONChar(char value);
  void SetXOFFChar(char value);
  void SetXONLimDiv(uint8_t value);
  void SetXOFFLimDiv(uint8_t value);
  void SetFlowControl(int32_t value);
  void SetStripNullChars(bool value);
  void SetEventChar(char value);
  void SetWTOCharDelayTime(uint32_t value);
  void SetWTOExtraDelayTime(uint16_t value);
  void SetRTOCharDelayTime(uint32_t value);
  void SetRTOExtraDelayTime(uint16_t value);
  void SetClusterSize(uint16_t value);
  void SetRxQueueSize(uint16_t value);
  void SetTxQueueSize(uint16_t value);
  void SetSignalRTS(bool value);
  void SetSignalDTR(bool value);
  void SetSignalBREAK(bool value);
  void SetReadRequest(bool value);
  bool GetReadRequest() const;
  bool GetThreadRunning() const;

  // Published state, by the names of the properties.
  std::string CommPort = "COM2";
  uint32_t BaudRate = 9600;
  uint8_t ParityType = 0;
  char ParityErrorChar = 0;
  bool ParityErrorReplacement = false;
  uint8_t StopBits = 0;
  uint8_t DataBits = 8;
  char XONChar = 17;
  char XOFFChar = 19;
  uint8_t XONLimDiv = 33;
  uint8_t XOFFLimDiv = 33;
  int32_t FlowControl = 0;
  bool StripNullChars = false;
  char EventChar = 0;
  uint8_t ErrorNoise = 255;
  uint32_t CommStateFlags = 0;
  uint32_t CommStateInQueue = 0;
  uint32_t CommStateOutQueue = 0;
  uint32_t CommError = 0;
  uint32_t CommEvent = 0;
  uint32_t ModemState = 0;
  uint32_t RTOCharDelayTime = 1100;
  uint16_t RTOExtraDelayTime = 250;
  uint32_t WTOCharDelayTime = 1100;
  uint16_t WTOExtraDelayTime = 250;
  bool XTOAuto = true;
  bool Active = false;
  bool RTSState = true;
  bool DTRState = true;
  bool BREAKState = false;
  bool CTSState = false;
  bool DSRState = false;
  bool RLSDState = false;
  bool RingState = false;
  uint16_t ClusterSize = 3072;
  uint16_t RxQueueSize = 4096;
  uint16_t TxQueueSize = 4096;
  bool SendInProgress = false;
  uint32_t WrittenBytes = 0;
  int32_t ScanTime = 0;
  uint32_t ComHandle = kInvalidComHandle;
  bool Destroying = false;

  TSerialNotifyEvent OnTxQueueEmptyEvent, OnCommEvent, OnCommStat, OnBreakEvent, OnCTSEvent,
      OnDSREvent, OnLineErrorEvent, OnRingEvent, OnRLSDEvent, OnRxClusterEvent, OnRxCharEvent,
      OnRxEventCharEvent, OnWriteDone;
  TSerialErrorEvent OnProcessError;

  void BeforeDestruction() override;

  static void DescribeProperties(PropertyBuilder<TSerialPort>& b);

private:
  // A line or protocol setting changed: stored, and applied to an open port.
  template <class V>
  void Change(V& field, V value);
  void PushTimings();
  void StartWorker();
  void Received(const std::string& bytes, uint32_t errors);
  void Dispatch(uint32_t mask, uint32_t modem);
  void StatusChanged(const SerialStatus& status);
  void WriteEnded(uint32_t written);
  void SetModemLine(int line, bool value, bool& state);

  std::unique_ptr<SerialConnection> connection_;
  std::deque<TSerialCluster> clusters_;
  uint32_t bytes_to_write_ = 0;
  bool read_request_ = false;
};

// Adds the serial ports of the machine to `list`, each once (`extra`: a name the user gave).
void GetCommNames(std::vector<std::string>& list, const std::string& extra = {});

}  // namespace ulmar
