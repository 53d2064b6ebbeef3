#pragma once
// The tablet manager: owns the digitizer tablet, maps the buttons of its configuration to
// the editors' action codes, turns the puck's positions into model coordinates through a
// transformation fitted to identical points, and posts a press as kind 79 and a move as
// kind 81 to its receiver (the map window's link tool, which hands them to the active
// editor, or an editor itself).
//
// Calibration: the transformation's table holds the identical points with their model
// coordinates (cX, cY); while calibrating, each press of an AddPoint button gives the next
// point's tablet coordinates (zX, zY), and after the last one the transformation is fitted
// and its residuals and mean errors go to the protocol. The table is an element of the
// transformation, which the manager holds as a stored property, so both are saved with the
// model that holds the manager.
#include <cstdint>
#include <string>

#include "cartography/transform/transformation.h"
#include "editing/tablet/tablet.h"
#include "model/tools/tool.h"

namespace ulmar {

class TTabletManager : public TTool {
  ULMAR_CLASS(TTabletManager, TTool)

  void BeforeDestruction() override;

  const std::string& GetConfigFile() const { return ConfigFile; }
  void SetConfigFile(const std::string& value);
  int32_t GetMoveTolerance() const { return MoveTolerance; }
  void SetMoveTolerance(int32_t value);
  // The tablet's port open; a configuration that does not open it is a protocol text.
  bool GetActive() const { return tablet_ && tablet_->Active; }
  void SetActive(bool value);
  TElement* GetReceiver() const { return receiver_.Get(); }
  void SetReceiver(TElement* receiver) { receiver_ = receiver; }
  TTransformation* GetTransformation() const { return transformation_.Get(); }
  void SetTransformation(TTransformation* transformation);
  // The transformation's table, both made (an affine transformation) when missing.
  TTransformationTable* Table();

  bool GetCalibrating() const { return Calibrating; }
  // On: the next presses give the table's points in order (a table without points is a
  // protocol text); off: stops, the points taken so far stay.
  void SetCalibrating(bool value);
  // The table's point the next calibration press gives, from 0.
  int32_t GetCalibrationIndex() const { return calibration_index_; }
  // Fits the transformation to the table and writes its residuals and mean errors to the
  // protocol; false (and a protocol text) when it cannot be fitted.
  bool Calibrate();
  // Whether positions can be transformed.
  bool GetCalibrated();
  // The model point of a tablet position; false without a fitted transformation.
  bool ToModel(double x, double y, double& mx, double& my);
  // The action code of a reported button number: the button line whose character names
  // it; 0 for no button (0) and for a button no line names or names no action for.
  int32_t ActionOfButton(int32_t button) const;

  TTablet* Tablet();

  std::string ConfigFile;
  int32_t MoveTolerance = 1;
  bool Calibrating = false;

  static void DescribeProperties(PropertyBuilder<TTabletManager>& b);

private:
  void OnTabletAction(double x, double y, int32_t button, bool changed);
  void TakeCalibrationPoint(double x, double y);
  // The table's identical points in order.
  TIDBod* PointAt(int32_t index);
  int32_t PointCount();
  void AskForPoint();

  ElementPtr<TTablet> tablet_;
  TWeakRef<TElement> receiver_;
  TWeakRef<TTransformation> transformation_;
  int32_t calibration_index_ = 0;
  bool told_uncalibrated_ = false;
};

}  // namespace ulmar
