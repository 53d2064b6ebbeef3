/*
 * Drives one tty line as a published element: the fields hold the settings, and PortWork turns
 * them into an open connection with a running worker. What the worker receives comes back through
 * the handlers set in StartWorker; received blocks wait in a queue, oldest first, until one of the
 * read methods takes them. Setters store first and then pass the value to an open connection, so
 * the same setters serve a closed port, whose next opening picks the fields up. Failures are
 * reported through ProcessError with a place number instead of being thrown. Settings are saved to
 * and loaded from an ini file named by a key.
 */
#include "editing/serial/serial_port.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "model/core/message_kinds.h"
#include "model/core/ulmar_message.h"
#include "model/core/world_hooks.h"
#include "platform/files/ini_file.h"
#include "platform/serial/serial_connection.h"
#include "platform/serial/serial_names.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TSerialPort, "E_serialport")

namespace {

// One line speed and the time allowed for one character at it, in microseconds: SendData divides
// by 1000 to get milliseconds.
struct XtoRow {
  uint32_t baud;
  uint32_t us;
};
// The rows must stay in ascending order of baud, because XTODefaultFor takes the first one that is
// large enough. Each time lies a little above ten bit times: at 9600 baud ten bits take about 1042
// us, and the row says 1100.
constexpr XtoRow kXtoTable[] = {
    {110, 100000}, {300, 37000}, {600, 18000}, {1200, 9000}, {2400, 4500},
    {4800, 2300},  {9600, 1100}, {14400, 760}, {19200, 570}, {38400, 290},
    {56000, 200},  {57600, 190}, {115200, 95}, {128000, 85}, {256000, 43},
};

// The file of the user's settings store that a key names: below the user's configuration
// directory, each component of the key a directory, the last the file. Components that would
// leave the store ("..", ".") are left out.
std::string SettingsFile(const std::string& key) {
  std::filesystem::path base;
  // A variable that is set but empty counts as unset, otherwise the store would land in a path
  // relative to the working directory.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  base /= "ulmar";
  std::string part;
  std::vector<std::string> parts;
  // The added separator closes the last component, which would otherwise stay in part and be lost.
  // Both slash kinds separate, so the key "A\B" gives the directory A and the file B.ini.
  for (char c : key + "\\") {
    if (c == '\\' || c == '/') {
      if (!part.empty() && part != "." && part != "..") parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // A key with no usable component, such as an empty one or "..", names settings.ini.
  if (parts.empty()) parts.push_back("settings");
  for (size_t i = 0; i + 1 < parts.size(); ++i) base /= parts[i];
  // With an error code the call does not throw when the directories cannot be made; the path is
  // returned all the same.
  std::error_code ec;
  std::filesystem::create_directories(base, ec);
  base /= parts.back() + ".ini";
  return base.string();
}

// A character as a one-character string; a control character, which an ini line cannot
// always hold (CR, LF, NUL), and "#" itself as "#" and the decimal code.
std::string CharText(char c) {
  // Without the cast, bytes from 128 up would be negative where char is signed and would pass for
  // control characters.
  const auto code = static_cast<unsigned char>(c);
  if (code < 32 || c == '#') return "#" + std::to_string(code);
  return std::string(1, c);
}

// Reads back what CharText wrote. The fallback goes through CharText too, so that a missing entry
// takes the same path: 17 becomes "#17" and is decoded to 17 again.
char ReadChar(const TIniFile& ini, const std::string& section, const char* name, char fallback) {
  const std::string text = ini.ReadString(section, name, CharText(fallback));
  // At most three digits may follow the "#", so stoi cannot overflow. A lone "#", or a code above
  // 255 such as "#999", is no code and gives its first character, "#".
  if (text.size() >= 2 && text.size() <= 4 && text[0] == '#' &&
      text.find_first_not_of("0123456789", 1) == std::string::npos) {
    const int code = std::stoi(text.substr(1));
    if (code <= 255) return static_cast<char>(code);
  }
  return text.empty() ? '\0' : text[0];
}

}  // namespace

// A capacity equal to the size is enough, as no terminator is written.
bool TSerialCluster::GetData(char* buffer, size_t capacity) const {
  if (!buffer || capacity < data_.size()) return false;
  std::memcpy(buffer, data_.data(), data_.size());
  return true;
}

// Needs one byte more than GetData: 10 received bytes take a buffer of 11. The data may itself
// hold 0 bytes, so the length has to come from GetSize, not from the terminator.
char* TSerialCluster::GetDataAsPChar(char* buffer, size_t capacity) const {
  if (!buffer || capacity < data_.size() + 1) return nullptr;
  std::memcpy(buffer, data_.data(), data_.size());
  buffer[data_.size()] = '\0';
  return buffer;
}

// Constructor and destructor are defined here, not in the header, because the header only declares
// SerialConnection and the unique_ptr member needs the complete type to delete it.
TSerialPort::TSerialPort() = default;

TSerialPort::~TSerialPort() = default;

void TSerialPort::BeforeDestruction() {
  // Nothing is reported or handed over from here on; the worker ends before the port closes.
  Destroying = true;
  PortWork(false);
  clusters_.clear();
  inherited::BeforeDestruction();
}

// A property with a null setter is read-only. One that names its field twice is stored without
// side effects, while one with a setter method also acts on an open port; writing Active opens or
// closes it.
void TSerialPort::DescribeProperties(PropertyBuilder<TSerialPort>& b) {
  using P = TSerialPort;
  b.ShortString("CommPort", &P::CommPort, &P::SetCommPort);
  b.Integer<uint32_t>("BaudRate", &P::BaudRate, &P::SetBaudRate);
  b.Integer<uint8_t>("ParityType", &P::ParityType, &P::SetParityType);
  b.Char("ParityErrorChar", &P::ParityErrorChar, &P::SetParityErrorChar);
  b.Boolean("ParityErrorReplacement", &P::ParityErrorReplacement, &P::SetParityErrorReplacement);
  b.Integer<uint8_t>("StopBits", &P::StopBits, &P::SetStopBits);
  b.Integer<uint8_t>("DataBits", &P::DataBits, &P::SetDataBits);
  b.Char("XONChar", &P::XONChar, &P::SetXONChar);
  b.Char("XOFFChar", &P::XOFFChar, &P::SetXOFFChar);
  b.Integer<uint8_t>("XONLimDiv", &P::XONLimDiv, &P::SetXONLimDiv);
  b.Integer<uint8_t>("XOFFLimDiv", &P::XOFFLimDiv, &P::SetXOFFLimDiv);
  b.Integer("FlowControl", &P::FlowControl, &P::SetFlowControl);
  b.Boolean("StripNullChars", &P::StripNullChars, &P::SetStripNullChars);
  b.Char("EventChar", &P::EventChar, &P::SetEventChar);
  b.Integer<uint8_t>("ErrorNoise", &P::ErrorNoise, &P::ErrorNoise).Default(2);
  b.Integer<uint32_t>("CommStateFlags", &P::CommStateFlags, nullptr);
  b.Integer<uint32_t>("CommStateInQueue", &P::CommStateInQueue, nullptr);
  b.Integer<uint32_t>("CommStateOutQueue", &P::CommStateOutQueue, nullptr);
  b.Integer<uint32_t>("CommError", &P::CommError, nullptr);
  b.Integer<uint32_t>("CommEvent", &P::CommEvent, nullptr);
  b.Integer<uint32_t>("ModemState", &P::ModemState, nullptr);
  b.Integer<uint32_t>("RTOCharDelayTime", &P::RTOCharDelayTime, &P::SetRTOCharDelayTime);
  b.Integer<uint16_t>("RTOExtraDelayTime", &P::RTOExtraDelayTime, &P::SetRTOExtraDelayTime);
  b.Integer<uint32_t>("WTOCharDelayTime", &P::WTOCharDelayTime, &P::SetWTOCharDelayTime);
  b.Integer<uint16_t>("WTOExtraDelayTime", &P::WTOExtraDelayTime, &P::SetWTOExtraDelayTime);
  b.Boolean("XTOAuto", &P::XTOAuto, &P::XTOAuto);
  b.Boolean("Active", &P::Active, &P::SetActive);
  b.Boolean("RTSState", &P::RTSState, &P::SetSignalRTS);
  b.Boolean("DTRState", &P::DTRState, &P::SetSignalDTR);
  b.Boolean("BREAKState", &P::BREAKState, &P::SetSignalBREAK);
  b.Boolean("CTSState", &P::CTSState, nullptr);
  b.Boolean("DSRState", &P::DSRState, nullptr);
  b.Boolean("RLSDState", &P::RLSDState, nullptr);
  b.Boolean("RingState", &P::RingState, nullptr);
  b.Integer<uint16_t>("ClusterSize", &P::ClusterSize, &P::SetClusterSize);
  b.Integer<uint16_t>("RxQueueSize", &P::RxQueueSize, &P::SetRxQueueSize);
  b.Integer<uint16_t>("TxQueueSize", &P::TxQueueSize, &P::SetTxQueueSize);
  b.Boolean("ReadRequest", &P::GetReadRequest, &P::SetReadRequest);
  b.Boolean("SendInProgress", &P::SendInProgress, nullptr);
  b.Integer<uint32_t>("WrittenBytes", &P::WrittenBytes, nullptr);
  b.Integer("ScanTime", &P::ScanTime, &P::ScanTime);
  b.Integer<uint32_t>("ComHandle", &P::ComHandle, nullptr);
}

// Level 0 marks errors, 1 warnings and 2 progress messages; a level above ErrorNoise is dropped.
// With ErrorNoise 1 the warnings still arrive and the messages do not, and level 0 passes at any
// setting.
void TSerialPort::ProcessError(uint32_t place, uint32_t code, const std::string& msg, int level) {
  if (Destroying || level > ErrorNoise || !OnProcessError) return;
  // The handler is called through a copy, so it may replace or clear OnProcessError while it runs
  // without destroying the function being executed. The other events are called the same way.
  const TSerialErrorEvent handler = OnProcessError;
  handler(*this, place, code, msg);
}

void TSerialPort::SetActive(bool value) {
  if (value) {
    // The handler is set before the port opens, so that the first cluster already finds it. It
    // replaces any handler assigned before, even when the port is active already.
    OnRxClusterEvent = [this](TSerialPort& sender) { OnDataReceived(sender); };
  } else {
    OnRxClusterEvent = nullptr;
  }
  // A failed opening leaves Active false, so another call with true tries again.
  if (value != Active) PortWork(value);
}

void TSerialPort::OnDataReceived(TSerialPort& /*sender*/) {
  if (NextClusterSize() < 0) return;
  // The error flags must be asked for before the read, which removes the cluster. The bytes "ABC"
  // become "Rec:ABC", or "COM2: ErrorABC" when the cluster carries an error.
  const bool lineError = NextClusterCCError() > 0;
  const std::string bytes = ReadNextClusterAsString();
  const std::string text = lineError ? CommPort + ": Error" + bytes : "Rec:" + bytes;
  TUlmarTextMessage::Create(tm_AddToProtocol, this, nullptr, text)->Post();
  ProcessPendingMessages();
}

// Closes the port if there is one, then opens it if asked, so a call with true on an open port
// reopens it. If the opening fails, the port stays closed with Active false and an invalid
// ComHandle. Clusters received earlier stay in the queue through a close and can still be read.
void TSerialPort::PortWork(bool open) {
  if (connection_) {
    ProcessError(100, 0, "Msg start deactivating Port", 2);
    Active = false;
    // The worker never waits for this thread, so it ends within one of its waits.
    connection_->Stop();
    // Purging and lowering the lines come after the worker has stopped and before reset, which
    // ends the connection they need. An error in purging is reported but does not hold up the
    // closing.
    if (int error = connection_->Purge(true, true))
      ProcessError(102, static_cast<uint32_t>(error), "Error clearing Queues", 0);
    connection_->SetModemLine(TIOCM_DTR, false);
    connection_->SetModemLine(TIOCM_RTS, false);
    connection_.reset();
    ComHandle = kInvalidComHandle;
    SendInProgress = false;
  }
  Active = false;
  // During destruction the port can only be closed, whatever the caller asks for.
  if (!open || Destroying) return;
  ProcessError(110, 0, "Msg start reactivating Port", 2);
  int error = 0;
  connection_ = SerialConnection::Open(CommPort, error);
  if (!connection_) {
    ProcessError(112, static_cast<uint32_t>(error), "Error reopening Port", 0);
    return;
  }
  Active = true;
  ComHandle = static_cast<uint32_t>(connection_->Descriptor());
  // SetupDCB reports a refused setting but does not close the port: the lines are still raised and
  // the worker still starts.
  SetupDCB();
  connection_->SetModemLine(TIOCM_DTR, true);
  connection_->SetModemLine(TIOCM_RTS, true);
  DTRState = RTSState = true;
  // The worker starts last, when the line settings have been applied and the published state is
  // filled in, since its handlers read and change that state.
  StartWorker();
}

void TSerialPort::StartWorker() {
  // Pushed again here because SetupDCB returns before its own push when the line settings are
  // refused.
  PushTimings();
  SerialHandlers h;
  // The handlers hold a bare pointer to this element, so the connection must be stopped before the
  // element goes; BeforeDestruction sees to that through PortWork.
  h.Cluster = [this](const std::string& bytes, uint32_t errors) { Received(bytes, errors); };
  h.Event = [this](uint32_t mask, uint32_t modem) { Dispatch(mask, modem); };
  h.Status = [this](const SerialStatus& status) { StatusChanged(status); };
  h.WriteDone = [this](uint32_t written) { WriteEnded(written); };
  h.Report = [this](uint32_t place, uint32_t code, const std::string& text, int level) {
    ProcessError(place, code, text, level);
  };
  h.HungUp = [this] { PortWork(false); };
  connection_->Start(std::move(h));
}

// Copies the values that the worker uses while it runs. They need no new line configuration, so
// the receive setters call this alone.
void TSerialPort::PushTimings() {
  if (!connection_) return;
  connection_->ClusterSize = ClusterSize;
  connection_->ReceiveCharUs = RTOCharDelayTime;
  connection_->ReceiveExtraMs = RTOExtraDelayTime;
  connection_->EventChar = static_cast<unsigned char>(EventChar);
}

// Sends the whole set of line settings each time, whichever one changed, and does nothing while
// the port is closed. When the connection refuses them the fields keep the new values, so a later
// change of another setting sends them again.
void TSerialPort::SetupDCB() {
  if (!connection_) return;
  SerialLineSettings s;
  s.BaudRate = BaudRate;
  s.Parity = ParityType;
  s.StopBits = StopBits;
  s.DataBits = DataBits;
  s.FlowControl = static_cast<uint32_t>(FlowControl);
  s.StripNullChars = StripNullChars;
  s.ParityErrorReplacement = ParityErrorReplacement;
  s.XONChar = XONChar;
  s.XOFFChar = XOFFChar;
  bool substituted = false;
  if (int error = connection_->Configure(s, &substituted)) {
    ProcessError(802, static_cast<uint32_t>(error),
                 "Error setting CommState, 87 indicate that Parms are incorrect", 0);
    return;
  }
  // The line has taken 2 stop bits in place of 1.5, so this is a warning, and StopBits keeps the
  // value that was asked for.
  if (substituted) ProcessError(803, StopBits, "Warning 1.5 StopBits set to 2", 1);
  PushTimings();
}

template <class V>
void TSerialPort::Change(V& field, V value) {
  // An equal value returns early and spares the open line a needless reconfiguration. Otherwise
  // the field is stored first, because SetupDCB reads the fields and not the argument.
  if (field == value) return;
  field = value;
  SetupDCB();
}

void TSerialPort::SetCommPort(const std::string& value) {
  // The name is cut before it is compared, so two names that differ only after 255 characters
  // count as the same port.
  const std::string name = value.substr(0, 255);
  if (name == CommPort) return;
  CommPort = name;
  // A closed port just keeps the name for its next opening. An open one is closed under the old
  // name first; if the new device cannot be opened, the port stays closed.
  if (Active) {
    PortWork(false);
    PortWork(true);
  }
}

// Rounds an unlisted speed up to the next row: 12000 takes the 14400 row and gives 760 us.
uint32_t TSerialPort::XTODefaultFor(uint32_t baudRate) {
  for (const XtoRow& row : kXtoTable) {
    if (row.baud >= baudRate) return row.us;
  }
  return 1100;
}

uint32_t TSerialPort::XTODefault() const { return XTODefaultFor(BaudRate); }

void TSerialPort::SetBaudRate(uint32_t value) {
  if (value == BaudRate) return;
  // With XTOAuto on, a new speed overwrites both character times, also those set by hand: going
  // from 9600 to 19200 sets them to 570. This comes before SetupDCB, which hands the receive time
  // to the connection.
  if (XTOAuto) RTOCharDelayTime = WTOCharDelayTime = XTODefaultFor(value);
  BaudRate = value;
  SetupDCB();
}

void TSerialPort::SetParityType(uint8_t value) { Change(ParityType, value); }
void TSerialPort::SetParityErrorChar(char value) { Change(ParityErrorChar, value); }
void TSerialPort::SetParityErrorReplacement(bool value) { Change(ParityErrorReplacement, value); }
void TSerialPort::SetStopBits(uint8_t value) { Change(StopBits, value); }
void TSerialPort::SetDataBits(uint8_t value) { Change(DataBits, value); }
void TSerialPort::SetXONChar(char value) { Change(XONChar, value); }
void TSerialPort::SetXOFFChar(char value) { Change(XOFFChar, value); }
void TSerialPort::SetFlowControl(int32_t value) { Change(FlowControl, value); }
void TSerialPort::SetStripNullChars(bool value) { Change(StripNullChars, value); }
void TSerialPort::SetEventChar(char value) { Change(EventChar, value); }
void TSerialPort::SetWTOCharDelayTime(uint32_t value) { Change(WTOCharDelayTime, value); }
void TSerialPort::SetWTOExtraDelayTime(uint16_t value) { Change(WTOExtraDelayTime, value); }

void TSerialPort::SetXONLimDiv(uint8_t value) {
  if (value > 100) {
    // Reported before the cut, so that the handler sees the value asked for: 150 is reported as
    // 150 and stored as 100.
    ProcessError(100, value, "Warning XOnLimDef set to 100", 1);
    value = 100;
  }
  Change(XONLimDiv, value);
}

void TSerialPort::SetXOFFLimDiv(uint8_t value) {
  if (value > 100) {
    ProcessError(100, value, "Warning XOffLimDef set to 100", 1);
    value = 100;
  }
  Change(XOFFLimDiv, value);
}

// Receive times, cluster size and queue sizes only store: the worker reads the first two at
// its next pass, and a tty driver's queues have no size to set.
void TSerialPort::SetRTOCharDelayTime(uint32_t value) {
  RTOCharDelayTime = value;
  PushTimings();
}
void TSerialPort::SetRTOExtraDelayTime(uint16_t value) {
  RTOExtraDelayTime = value;
  PushTimings();
}
void TSerialPort::SetClusterSize(uint16_t value) {
  ClusterSize = value;
  PushTimings();
}
void TSerialPort::SetRxQueueSize(uint16_t value) { RxQueueSize = value; }
void TSerialPort::SetTxQueueSize(uint16_t value) { TxQueueSize = value; }

// The published state follows only when there is a connection to set the line on; on a closed port
// the call changes nothing.
void TSerialPort::SetModemLine(int line, bool value, bool& state) {
  if (!connection_) return;
  connection_->SetModemLine(line, value);
  state = value;
}

void TSerialPort::SetSignalRTS(bool value) { SetModemLine(TIOCM_RTS, value, RTSState); }
void TSerialPort::SetSignalDTR(bool value) { SetModemLine(TIOCM_DTR, value, DTRState); }

void TSerialPort::SetSignalBREAK(bool value) {
  if (!connection_) return;
  connection_->SetBreak(value);
  BREAKState = value;
}

void TSerialPort::SetReadRequest(bool value) {
  // The request is kept here as well, so that the property has a value to show while no connection
  // exists.
  read_request_ = value;
  if (connection_) connection_->ReadRequest = value;
}

bool TSerialPort::GetReadRequest() const {
  return connection_ ? connection_->ReadRequest.load() : read_request_;
}

bool TSerialPort::GetThreadRunning() const { return connection_ && connection_->Running(); }

// Purges only what is still in the connection; clusters already queued here stay readable.
void TSerialPort::ClearRxDQueue() {
  if (connection_) connection_->Purge(true, false);
}

void TSerialPort::ClearTxDQueue() {
  if (connection_) connection_->Purge(false, true);
}

// Starts one write at a time. True covers both a finished write and one still under way; in the
// second case SendInProgress stays set until WriteEnded, and OnWriteDone tells the end of either.
bool TSerialPort::SendData(const char* buffer, uint32_t count) {
  if (SendInProgress) {
    ProcessError(901, 0, "Msg, dont enter SendData while SendInProgress is set", 2);
    return false;
  }
  if (!connection_) {
    ProcessError(903, EBADF, "Error writing Data", 0);
    return false;
  }
  // The time limit in milliseconds: 100 bytes at 1100 us make 110, plus the extra 250 gives 360.
  // The product is taken in 64 bits because large blocks at slow speeds would overflow 32.
  const uint32_t timeout =
      static_cast<uint32_t>(uint64_t{WTOCharDelayTime} * count / 1000) + WTOExtraDelayTime;
  int error = 0;
  uint32_t written = 0;
  bytes_to_write_ = count;
  switch (connection_->Write(std::string_view(buffer, count), timeout, error, written)) {
    case SerialConnection::WriteState::Done:
      WrittenBytes = written;
      // SendInProgress is still false here, so the handler may send the next block at once. It
      // then runs inside this call, before the caller gets its result.
      if (OnWriteDone) {
        const TSerialNotifyEvent done = OnWriteDone;
        done(*this);
      }
      return true;
    case SerialConnection::WriteState::Pending:
      WrittenBytes = written;
      SendInProgress = true;
      return true;
    case SerialConnection::WriteState::Failed: break;
  }
  SendInProgress = false;
  ProcessError(903, static_cast<uint32_t>(error), "Error writing Data", 0);
  return false;
}

bool TSerialPort::SendString(const std::string& text) {
  // Nothing to send counts as success, even on a closed port, and raises no OnWriteDone.
  if (text.empty()) return true;
  return SendData(text.data(), static_cast<uint32_t>(text.size()));
}

void TSerialPort::WriteEnded(uint32_t written) {
  WrittenBytes = written;
  // Cleared before the event, otherwise a SendData from the handler would be refused.
  SendInProgress = false;
  if (OnWriteDone) {
    const TSerialNotifyEvent done = OnWriteDone;
    done(*this);
  }
}

void TSerialPort::Received(const std::string& bytes, uint32_t errors) {
  if (Destroying) return;
  // Queued before the event, so that the handler can read it. A cluster nobody reads stays at the
  // front, and the next event finds that older one first.
  clusters_.emplace_back(bytes, errors);
  if (OnRxClusterEvent) {
    const TSerialNotifyEvent handler = OnRxClusterEvent;
    handler(*this);
  }
}

void TSerialPort::StatusChanged(const SerialStatus& status) {
  CommError = status.Errors;
  CommStateInQueue = status.InQueue;
  CommStateOutQueue = status.OutQueue;
  if (OnCommStat) {
    const TSerialNotifyEvent handler = OnCommStat;
    handler(*this);
  }
}

// Publishes one line event. Each bit in mask raises its own event, and OnCommEvent follows last
// for a mask that is not 0: CTS with a received character fires OnCTSEvent, OnRxCharEvent, then
// OnCommEvent.
void TSerialPort::Dispatch(uint32_t mask, uint32_t modem) {
  if (Destroying) return;
  CommEvent = mask;
  ModemState = modem;
  auto fire = [this](const TSerialNotifyEvent& event) {
    if (!event) return;
    const TSerialNotifyEvent handler = event;
    handler(*this);
  };
  if (mask & kEvBreak) fire(OnBreakEvent);
  // A line's state is refreshed only when its own bit is in mask, and before its event, so that
  // the handler reads the new state. ModemState takes the full value each time.
  if (mask & kEvCts) {
    CTSState = (modem & kMsCtsOn) != 0;
    fire(OnCTSEvent);
  }
  if (mask & kEvDsr) {
    DSRState = (modem & kMsDsrOn) != 0;
    fire(OnDSREvent);
  }
  if (mask & kEvErr) fire(OnLineErrorEvent);
  if (mask & kEvRing) {
    RingState = (modem & kMsRingOn) != 0;
    fire(OnRingEvent);
  }
  if (mask & kEvRlsd) {
    RLSDState = (modem & kMsRlsdOn) != 0;
    fire(OnRLSDEvent);
  }
  if (mask & kEvRxChar) fire(OnRxCharEvent);
  if (mask & kEvRxFlag) fire(OnRxEventCharEvent);
  if (mask & kEvTxEmpty) fire(OnTxQueueEmptyEvent);
  if (mask) fire(OnCommEvent);
}

// -1 means that no cluster waits; 0 would be a cluster without bytes.
int32_t TSerialPort::NextClusterSize() const {
  return clusters_.empty() ? -1 : clusters_.front().GetSize();
}

// The result is 64 bits wide so that -1 for an empty queue cannot be confused with any 32-bit
// error value.
int64_t TSerialPort::NextClusterCCError() const {
  return clusters_.empty() ? -1 : int64_t{clusters_.front().GetCCError()};
}

std::unique_ptr<char[]> TSerialPort::ReadNextCluster(int32_t& size, int32_t& ccError) {
  if (clusters_.empty()) {
    size = ccError = -1;
    return nullptr;
  }
  const TSerialCluster& cluster = clusters_.front();
  size = cluster.GetSize();
  ccError = static_cast<int32_t>(cluster.GetCCError());
  // The extra byte is already 0, as make_unique clears the array, so the block ends in a
  // terminator that size does not count.
  auto block = std::make_unique<char[]>(static_cast<size_t>(size) + 1);
  cluster.GetData(block.get(), static_cast<size_t>(size));
  // Removed only now, because cluster refers to the element inside the queue.
  clusters_.pop_front();
  return block;
}

// An empty result can mean an empty queue or an empty cluster; NextClusterSize tells them apart.
std::string TSerialPort::ReadNextClusterAsString() {
  if (clusters_.empty()) return {};
  std::string bytes = clusters_.front().GetDataAsString();
  clusters_.pop_front();
  return bytes;
}

char* TSerialPort::ReadNextClusterAsPChar(char* buffer, size_t capacity) {
  // When the buffer is too small the cluster stays queued, so the caller can try again with
  // NextClusterSize() + 1 bytes.
  if (clusters_.empty() || !clusters_.front().GetDataAsPChar(buffer, capacity)) return nullptr;
  clusters_.pop_front();
  return buffer;
}

void TSerialPort::DropNextCluster() {
  if (!clusters_.empty()) clusters_.pop_front();
}

void TSerialPort::WriteSettings(const std::string& key, const std::string& section) {
  try {
    TIniFile ini(SettingsFile(key));
    ini.WriteString(section, "CommPort", CommPort);
    // A value above 2147483647 is stored as a negative number, and the cast back in ReadSettings
    // restores it.
    ini.WriteInteger(section, "BaudRate", static_cast<int32_t>(BaudRate));
    ini.WriteInteger(section, "ParityType", ParityType);
    ini.WriteString(section, "ParityErrorChar", CharText(ParityErrorChar));
    ini.WriteBool(section, "ParityErrorReplacement", ParityErrorReplacement);
    ini.WriteInteger(section, "StopBits", StopBits);
    ini.WriteInteger(section, "DataBits", DataBits);
    ini.WriteString(section, "XONChar", CharText(XONChar));
    ini.WriteString(section, "XOFFChar", CharText(XOFFChar));
    ini.WriteInteger(section, "XONLimDiv", XONLimDiv);
    ini.WriteInteger(section, "XOFFLimDiv", XOFFLimDiv);
    ini.WriteInteger(section, "FlowControl", FlowControl);
    ini.WriteBool(section, "StripNullChars", StripNullChars);
    ini.WriteString(section, "EventChar", CharText(EventChar));
    ini.WriteInteger(section, "RTOCharDelayTime", static_cast<int32_t>(RTOCharDelayTime));
    ini.WriteInteger(section, "RTOExtraDelayTime", RTOExtraDelayTime);
    ini.WriteInteger(section, "ClusterSize", ClusterSize);
    ini.WriteInteger(section, "RxQueueSize", RxQueueSize);
    ini.WriteInteger(section, "TxQueueSize", TxQueueSize);
    ini.WriteInteger(section, "WTOCharDelayTime", static_cast<int32_t>(WTOCharDelayTime));
    ini.WriteInteger(section, "WTOExtraDelayTime", WTOExtraDelayTime);
    ini.WriteBool(section, "XTOAuto", XTOAuto);
    ini.WriteBool(section, "RTSState", RTSState);
    ini.WriteBool(section, "DTRState", DTRState);
    ini.WriteBool(section, "BREAKState", BREAKState);
    ini.WriteInteger(section, "ErrorNoise", ErrorNoise);
    ini.WriteBool(section, "Active", Active);
    ProcessError(501, 0, "Settings saved", 2);
  } catch (...) {
    ProcessError(502, 0, "Error saving Settings", 0);
  }
}

// Loads the fields, with the given default for each missing entry. On an exception, those read so
// far keep their new values.
void TSerialPort::ReadSettings(const std::string& key, const std::string& section) {
  try {
    const TIniFile ini(SettingsFile(key));
    auto integer = [&](const char* name, int32_t fallback) {
      return ini.ReadInteger(section, name, fallback);
    };
    CommPort = ini.ReadString(section, "CommPort", "COM2").substr(0, 255);
    // Assigned directly, not through SetBaudRate, so XTOAuto does not derive the delay times from
    // the table and the stored ones stand.
    BaudRate = static_cast<uint32_t>(integer("BaudRate", 9600));
    ParityType = static_cast<uint8_t>(integer("ParityType", 0));
    SetParityErrorChar(ReadChar(ini, section, "ParityErrorChar", '\0'));
    ParityErrorReplacement = ini.ReadBool(section, "ParityErrorReplacement", false);
    StopBits = static_cast<uint8_t>(integer("StopBits", 0));
    DataBits = static_cast<uint8_t>(integer("DataBits", 8));
    XONChar = ReadChar(ini, section, "XONChar", 17);
    XOFFChar = ReadChar(ini, section, "XOFFChar", 19);
    XONLimDiv = static_cast<uint8_t>(integer("XONLimDiv", 33));
    XOFFLimDiv = static_cast<uint8_t>(integer("XOFFLimDiv", 33));
    FlowControl = integer("FlowControl", 0);
    StripNullChars = ini.ReadBool(section, "StripNullChars", false);
    EventChar = ReadChar(ini, section, "EventChar", '\0');
    RTOCharDelayTime = static_cast<uint32_t>(integer("RTOCharDelayTime", 1100));
    RTOExtraDelayTime = static_cast<uint16_t>(integer("RTOExtraDelayTime", 250));
    ClusterSize = static_cast<uint16_t>(integer("ClusterSize", 3072));
    RxQueueSize = static_cast<uint16_t>(integer("RxQueueSize", 4096));
    TxQueueSize = static_cast<uint16_t>(integer("TxQueueSize", 4096));
    WTOCharDelayTime = static_cast<uint32_t>(integer("WTOCharDelayTime", 1100));
    WTOExtraDelayTime = static_cast<uint16_t>(integer("WTOExtraDelayTime", 250));
    XTOAuto = ini.ReadBool(section, "XTOAuto", true);
    RTSState = ini.ReadBool(section, "RTSState", true);
    DTRState = ini.ReadBool(section, "DTRState", true);
    BREAKState = ini.ReadBool(section, "BREAKState", false);
    ErrorNoise = static_cast<uint8_t>(integer("ErrorNoise", 2));
    // Comes after the line settings, since opening the port uses them all.
    SetActive(ini.ReadBool(section, "Active", false));
    ProcessError(401, 0, "Settings readed", 2);
  } catch (...) {
    ProcessError(402, 0, "Error reading Settings", 0);
  }
}

void GetCommNames(std::vector<std::string>& list, const std::string& extra) {
  // Device paths as the port opens them: CommPort goes to the open call unchanged.
  for (std::string& name : SerialPortNames(extra)) {
    // Names already in the list keep their place, and the new ones follow in the order found.
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(std::move(name));
  }
}

}  // namespace ulmar
