/*
 * Opens the tablet's serial port from its configuration file, sends the initialisation string and
 * turns received blocks into position reports. Activation reads the file first because the port
 * settings, the record layout and the string all come from it. Received blocks then go through the
 * binary or the text framer, and a record that differs from the previous one is decoded and passed
 * to Report, which holds back small moves. The framers, last_record_ and the last reported
 * position live on between blocks.
 */
#include "editing/tablet/tablet.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "model/text/text_helpers.h"
#include "platform/application/application.h"
#include "platform/application/tick_count.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/streams/binary_io.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTablet, "E_tablet")

namespace {
// A tablet takes a pause before each piece of its initialisation string.
constexpr auto kPieceDelay = std::chrono::milliseconds(100);
constexpr uint32_t kPlaceInitString = 951;
}  // namespace

void TTablet::DescribeProperties(PropertyBuilder<TTablet>& b) {
  b.String("ConfigFile", &TTablet::GetConfigFile, &TTablet::SetConfigFile);
  b.Integer("MoveTolerance", &TTablet::GetMoveTolerance, &TTablet::SetMoveTolerance);
}

void TTablet::SetActive(bool value) {
  if (!value) {
    inherited::SetActive(false);
    return;
  }
  // The framers are emptied so that bytes left from an earlier session cannot mix with the new
  // records.
  binary_.Clear();
  text_.Clear();
  // Passing the field through its own setter raises the default 0 to 1.
  SetMoveTolerance(MoveTolerance);
  if (!ReadConfigFile()) return;
  inherited::SetActive(true);
  if (Active) SendInitStr();
}

bool TTablet::ReadConfigFile() {
  // Apart from this flag, the settings in use change only after the whole file has parsed.
  config_.Binary = false;
  const std::optional<std::string> host = ToHostPath(ConfigFile);
  if (!host || !std::filesystem::is_regular_file(*host)) {
    ShowMessage("konfigurační soubor tabletu není: " + ConfigFile);
    return false;
  }
  std::vector<std::string> lines;
  try {
    const Bytes bytes = ReadWholeFile(*host);
    lines = SplitLines(std::string(bytes.begin(), bytes.end()));
  } catch (const Exception&) {
    ShowMessage("konfigurační soubor tabletu nelze číst: " + ConfigFile);
    return false;
  }
  std::optional<TabletConfig> config = ParseTabletConfig(lines);
  if (!config) {
    // A file of fewer than eight lines leaves the port closed, with a message.
    ShowMessage("konfigurační soubor tabletu je neúplný: " + ConfigFile);
    return false;
  }
  config_ = std::move(*config);
  SetCommPort(config_.CommPort);
  SetBaudRate(static_cast<uint32_t>(config_.BaudRate));
  if (config_.Parity) SetParityType(*config_.Parity);
  SetDataBits(static_cast<uint8_t>(config_.DataBits));
  if (config_.StopBits) SetStopBits(*config_.StopBits);
  binary_.SetLayout(config_.Layout);
  text_.SetLimit(static_cast<size_t>(config_.RecordLength));
  // The first record after a reload has to count as new, even when it equals the last one received
  // before.
  last_record_.clear();
  return true;
}

// The product is formed in 64 bits, as a large delay times 65536 would overflow 32. With
// WTOCharDelayTime 10 and WTOExtraDelayTime 0 the bound lies 655 + 1000 = 1655 ms ahead.
bool TTablet::WaitForWrite() {
  // The worker ends a pending write within its time-out; this bound only guards against a
  // port that went away meanwhile.
  const uint64_t limit =
      GetTickCount() + uint64_t{WTOCharDelayTime} * 65536 / 1000 + WTOExtraDelayTime + 1000;
  // Handlers run inside ProcessMessages and may close the port, so both flags are read again in
  // each round.
  while (SendInProgress && Active && GetTickCount() < limit) {
    Application().ProcessMessages();
    if (SendInProgress) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return !SendInProgress;
}

bool TTablet::SendInitStr() {
  if (!Active) return false;
  // The escapes are already decoded here, so a semicolon written as #059 separates pieces too. The
  // copy stays valid if a message handled during a wait reloads config_.
  std::string rest = config_.InitString;
  while (true) {
    const size_t cut = rest.find(';');
    const std::string piece = BezVnejsichMezer(rest.substr(0, cut));
    std::this_thread::sleep_for(kPieceDelay);
    if (!piece.empty()) {
      // Each piece goes whole before the next starts, so none is refused while one is
      // still being written.
      const bool started = WaitForWrite() && SendString(piece);
      if (!started || !WaitForWrite() || WrittenBytes != piece.size()) {
        ProcessError(kPlaceInitString, WrittenBytes, "Error sending init string", 0);
        return false;
      }
    }
    // Must come before the erase: npos + 1 wraps to 0, nothing would be erased and the last piece
    // would be sent forever.
    if (cut == std::string::npos) break;
    rest.erase(0, cut + 1);
  }
  return true;
}

void TTablet::OnDataReceived(TSerialPort& /*sender*/) {
  // A block that comes while one is handled waits for the loop below.
  if (Processing) return;
  Processing = true;
  try {
    while (NextClusterSize() >= 0) {
      if (NextClusterCCError() > 0) {
        DropNextCluster();
        continue;
      }
      const std::string block = ReadNextClusterAsString();
      if (config_.Binary) {
        binary_.Feed(block, [this](const std::string& record) {
          if (record == last_record_) return;
          last_record_ = record;
          ProcessBinaryWord(record);
        });
      } else {
        text_.Feed(block, [this](const std::string& record) {
          // The fields stand at fixed columns of the template, so a record of another length
          // cannot be decoded.
          if (static_cast<int32_t>(record.size()) != config_.RecordLength) return;
          if (record == last_record_) return;
          last_record_ = record;
          ProcessTextWord(record);
        });
      }
    }
  } catch (...) {
    // Without this reset an exception from an event handler would leave Processing set, and each
    // later block would be turned away at the top.
    Processing = false;
    throw;
  }
  Processing = false;
}

void TTablet::ProcessBinaryWord(const std::string& record) {
  Report(DecodeBinaryRecord(record, config_.Layout));
}

void TTablet::ProcessTextWord(const std::string& record) {
  TabletReading reading;
  // A record whose coordinates are no numbers is dropped.
  if (DecodeTextRecord(record, config_, reading)) Report(reading);
}

void TTablet::Report(const TabletReading& r) {
  // The comparison is with the last reported position, not the last record, so slow drift adds up:
  // with tolerance 1 and LastX 100, 100.6 is held back and 101.2 is reported.
  const bool changed = r.Button != LastButton;
  if (!(std::fabs(r.X - LastX) > MoveTolerance || std::fabs(r.Y - LastY) > MoveTolerance ||
        changed))
    return;
  LastX = r.X;
  LastY = r.Y;
  LastButton = r.Button;
  if (onTabletAction) {
    // The copy keeps the callable alive while it runs, even if the handler replaces
    // onTabletAction.
    const TTabletActionEvent action = onTabletAction;
    action(r.X, r.Y, r.Button, changed);
  }
}

}  // namespace ulmar
