/*
 * Connects the tablet to the model: it owns the port object, fits a transformation from tablet to
 * model coordinates and posts device events to the receiver. Each report of the puck enters
 * through OnTabletAction, which stores the raw position in a calibration point while calibrating
 * and otherwise transforms it and posts a message. During calibration calibration_index_ walks the
 * points of the transformation's table, and Calibrate runs after the last one. Outside it, nothing
 * is posted until the transformation has a computed key. Failures are told as protocol texts.
 */
#include "editing/tablet/tablet_manager.h"

#include <cmath>
#include <limits>

#include "editing/tablet/tablet_actions.h"
#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "platform/numbers/float_text.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TTabletManager, "t_tablet")

namespace {
constexpr int32_t kTakePoint = 1;
const std::string kPrefix = "Tablet: ";
}  // namespace

void TTabletManager::DescribeProperties(PropertyBuilder<TTabletManager>& b) {
  using T = TTabletManager;
  b.String("ConfigFile", &T::GetConfigFile, &T::SetConfigFile);
  b.Integer("MoveTolerance", &T::GetMoveTolerance, &T::SetMoveTolerance);
  b.Element<TTransformation>("Transformation", &T::GetTransformation, &T::SetTransformation);
  // A model file neither opens a port nor points the puck at a window of an earlier run.
  b.Element<TElement>("Receiver", &T::GetReceiver, &T::SetReceiver).StoredNever();
  b.Boolean("Active", &T::GetActive, &T::SetActive).StoredNever();
  b.Boolean("Calibrating", &T::GetCalibrating, &T::SetCalibrating).StoredNever();
  b.Integer("CalibrationIndex", &T::GetCalibrationIndex, nullptr).StoredNever();
  b.Boolean("Calibrated", &T::GetCalibrated, nullptr).StoredNever();
  // A write-only property: setting it runs the calibration, and the number written is ignored.
  b.Integer("Calibrate", nullptr, [](T& t, int32_t) { t.Calibrate(); }).Command();
}

void TTabletManager::BeforeDestruction() {
  // The port's worker and the event end before anything they reach goes.
  tablet_.reset();
  inherited::BeforeDestruction();
}

// The port object is created on first use and then kept, with its handlers, until destruction.
TTablet* TTabletManager::Tablet() {
  if (!tablet_) {
    tablet_.reset(New<TTablet>());
    // Only failures reach the protocol, not the port's progress notes.
    tablet_->ErrorNoise = 0;
    tablet_->OnProcessError = [](TSerialPort&, uint32_t place, uint32_t, const std::string& msg) {
      PostProtocolText(kPrefix + std::to_string(place) + " " + msg);
    };
    tablet_->SetonTabletAction([this](double x, double y, int32_t button, bool changed) {
      OnTabletAction(x, y, button, changed);
    });
  }
  return tablet_.get();
}

void TTabletManager::SetConfigFile(const std::string& value) { ConfigFile = value; }

void TTabletManager::SetMoveTolerance(int32_t value) { MoveTolerance = value < 1 ? 1 : value; }

void TTabletManager::SetActive(bool value) {
  TTablet* tablet = Tablet();
  if (!value) {
    tablet->SetActive(false);
    return;
  }
  // The settings are handed over only here, so a new ConfigFile or MoveTolerance takes effect at
  // the next activation.
  tablet->SetConfigFile(ConfigFile);
  tablet->SetMoveTolerance(MoveTolerance);
  told_uncalibrated_ = false;
  try {
    tablet->SetActive(true);
  } catch (const std::exception& e) {
    // Opening may have got part of the way before it threw, so the port is closed before the error
    // is told.
    tablet->SetActive(false);
    PostProtocolText(kPrefix + e.what());
  }
  // Also covers an activation that returned without an exception, as after an incomplete
  // configuration file.
  if (!tablet->Active) PostProtocolText(kPrefix + "tablet není zapnut: " + ConfigFile);
}

void TTabletManager::SetTransformation(TTransformation* transformation) {
  ReplaceHeld(transformation_, transformation);
}

// Fills in what is missing, a TTransformation_Afinni2D and an empty table, so even counting the
// points can create both.
TTransformationTable* TTabletManager::Table() {
  if (!GetTransformation()) SetTransformation(New<TTransformation_Afinni2D>());
  TTransformation* transformation = GetTransformation();
  if (!transformation->GetTransformationTable())
    transformation->SetTransformationTable(New<TTransformationTable>());
  return transformation->GetTransformationTable();
}

int32_t TTabletManager::PointCount() {
  TTransformationTable* table = Table();
  int32_t count = 0;
  for (int i = 0; i < table->ElementsCount(); ++i)
    if (dynamic_cast<TIDBod*>(table->Get(i))) ++count;
  return count;
}

// The index counts only the TIDBod elements, as PointCount does, because && skips the decrement
// for others. In a table of another element and two points, index 1 returns the third element. An
// index out of range gives null.
TIDBod* TTabletManager::PointAt(int32_t index) {
  TTransformationTable* table = Table();
  for (int i = 0; i < table->ElementsCount(); ++i) {
    auto* point = dynamic_cast<TIDBod*>(table->Get(i));
    if (point && index-- == 0) return point;
  }
  return nullptr;
}

void TTabletManager::SetCalibrating(bool value) {
  // Switching on again during a calibration starts over at the first point.
  calibration_index_ = 0;
  Calibrating = false;
  if (!value) return;
  // AskForPoint uses the point without a null check, so an empty table must be turned away here.
  if (PointCount() == 0) {
    PostProtocolText(kPrefix + "kalibrační tabulka nemá body");
    return;
  }
  Calibrating = true;
  AskForPoint();
}

void TTabletManager::AskForPoint() {
  // Requires calibration_index_ to be below PointCount().
  TIDBod* point = PointAt(calibration_index_);
  PostProtocolText(kPrefix + "kalibrace, zadejte bod " + point->GetName() + " (" +
                   FloatToStr(point->cX) + ", " + FloatToStr(point->cY) + ")");
}

void TTabletManager::TakeCalibrationPoint(double x, double y) {
  TIDBod* point = PointAt(calibration_index_);
  if (!point) {  // the table lost points meanwhile
    Calibrating = false;
    Calibrate();
    return;
  }
  // zX and zY take the raw tablet position; cX and cY, shown in the prompt, hold the model
  // position it belongs to.
  point->zX = x;
  point->zY = y;
  // The count is read anew after each point, so points added meanwhile are asked for too. With
  // three points the third press makes the index 3, and the fit follows.
  if (++calibration_index_ < PointCount()) {
    AskForPoint();
    return;
  }
  Calibrating = false;
  calibration_index_ = 0;
  Calibrate();
}

bool TTabletManager::Calibrate() {
  // Comes first because it makes sure that a transformation exists for the next line.
  TTransformationTable* table = Table();
  TTransformation* transformation = GetTransformation();
  transformation->Initialize();
  if (!transformation->GetKlicVypocten()) {
    PostProtocolText(kPrefix + "kalibraci nelze spočítat (" +
                     std::to_string(table->ActivePointsCount()) + " aktivních bodů, chyba " +
                     std::to_string(transformation->Error) + ")");
    return false;
  }
  transformation->EvaluateDifferences();
  // If the calibration is lost later, the next press is to be told again.
  told_uncalibrated_ = false;
  PostProtocolText(kPrefix + "kalibrace: mX = " + FloatToStr(table->mX) +
                   ", mY = " + FloatToStr(table->mY) + ", mP = " + FloatToStr(table->mP));
  // The loop ends when PointAt runs out of points and returns null.
  for (int32_t i = 0; TIDBod* point = PointAt(i); ++i)
    PostProtocolText(kPrefix + "bod " + point->GetName() + ": dX = " + FloatToStr(point->OdchX) +
                     ", dY = " + FloatToStr(point->OdchY) + (point->Active ? "" : " (neaktivní)"));
  return true;
}

bool TTabletManager::ToModel(double x, double y, double& mx, double& my) {
  TTransformation* transformation = GetTransformation();
  // Asks the getters instead of Table(), so a mere query creates nothing. mx and my stay untouched
  // whenever the result is false.
  if (!transformation || !transformation->GetTransformationTable()) return false;
  long double rx = 0, ry = 0;
  // Without a fitted key the transforms give NaN.
  transformation->TransformXY(x, y, rx, ry);
  // NaN fails both tests; a value beyond a double's range has no model point either.
  constexpr long double kLimit = std::numeric_limits<double>::max();
  if (!transformation->GetKlicVypocten() || !(std::fabs(rx) <= kLimit) ||
      !(std::fabs(ry) <= kLimit))
    return false;
  mx = static_cast<double>(rx);
  my = static_cast<double>(ry);
  return true;
}

bool TTabletManager::GetCalibrated() {
  double mx = 0, my = 0;
  // Being calibrated is tested by transforming the tablet's origin: there must be a computed key
  // and a result within a double's range.
  return ToModel(0, 0, mx, my);
}

int32_t TTabletManager::ActionOfButton(int32_t button) const {
  // Unused slots hold kNoButtonChar, whose button number is -1, so a negative button would match
  // them. Button 0 means none pressed.
  if (button <= 0 || !tablet_) return 0;
  for (int i = 0; i < 6; ++i)
    if (TabletButtonNumber(tablet_->ButtonChar(i)) == button)
      return TabletActionCode(tablet_->ActionString(i));
  return 0;
}

void TTabletManager::OnTabletAction(double x, double y, int32_t button, bool changed) {
  const int32_t action = ActionOfButton(button);
  // A release arrives as a change to button 0 and is therefore handled as a move.
  const bool press = changed && button != 0;
  // A button that names no action does nothing, also while calibrating.
  if (press && action == 0) return;
  // While calibrating nothing reaches the receiver: moves and presses with another action are
  // swallowed.
  if (Calibrating) {
    if (press && action == kTakePoint) TakeCalibrationPoint(x, y);
    return;
  }
  double mx = 0, my = 0;
  if (!ToModel(x, y, mx, my)) {
    // Moves are dropped silently. A press is told once, until the next activation or successful
    // calibration.
    if (press && !told_uncalibrated_) {
      told_uncalibrated_ = true;
      PostProtocolText(kPrefix + "tablet není kalibrován");
    }
    return;
  }
  TElement* receiver = GetReceiver();
  if (!receiver) return;
  // A move carries the action of the button being held, or 0 without one.
  TUlmarExternalDeviceEvent::Create(press ? tm_ExternalDeviceDown : tm_ExternalDeviceMove, this,
                                    receiver, action, mx, my)
      ->Post();
}

}  // namespace ulmar
