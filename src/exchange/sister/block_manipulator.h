#pragma once
// The common ground of the block readers and writers: the block, the coordinate system its
// records are in, and the filters an object passes: kind, condition and rectangle.
#include <memory>
#include <optional>
#include <string>

#include "exchange/sister/block_records.h"
#include "exchange/sister/kind_filter.h"
#include "model/tools/tool.h"

namespace ulmar {

class TWCS;

class TFenraManipulator : public TTool {
  ULMAR_CLASS(TFenraManipulator, TTool)

  double MinSize = 0;
  std::string Condition;
  std::string BlockName;

  virtual TWCS* GetWCS() { return wcs_; }
  virtual void SetWCS(TWCS* wcs) { wcs_ = wcs; }

  // Owned; a new one frees the old one.
  void SetFiltr(TFiltrDruhuObjektu* filter);
  TFiltrDruhuObjektu* GetFiltr() const { return filter_.get(); }
  // An internal rectangle; none: no limit.
  void SetRectLimit(std::optional<TDoubleRect> rect) { rect_ = rect; }
  const std::optional<TDoubleRect>& GetRectLimit() const { return rect_; }
  // "@Name" items set the published property Name.
  void SetProps(const TLayerProps& props);

  // A protocol text; the application then processes its pending messages.
  void SendProtocolMessage(const std::string& text);

  // Compiles Condition for a run of objects; false (with a protocol text) when it does not
  // compile, and every object then fails it.
  bool PrepareCondition();
  void DropCondition();

  bool OKDruh(char type, TElement* element);
  bool ConditionIsTrue(TElement* element);
  bool OKRectLimits(const TObdelnik& r);
  // The record rectangle as an internal one, corners sorted.
  TDoubleRect GetRect(const TObdelnik& r);
  void GiveCoordFromSour(const TSour& s, double& x, double& y);
  void GiveSourFromCoord(double x, double y, TSour& s);

  // What a record reader made for a collection receives: the filter and the rectangle limit,
  // and (TakeCondition) the condition, compiled once for them all.
  void TakeFilterAndLimit(const TFenraManipulator& from);
  void TakeCondition(const TFenraManipulator& from);

  static void DescribeProperties(PropertyBuilder<TFenraManipulator>& b);

protected:
  // The world's S-JTSK, or none.
  static TWCS* WorldWCS();

private:
  struct CompiledCondition;
  std::shared_ptr<TFiltrDruhuObjektu> filter_;
  std::optional<TDoubleRect> rect_;
  std::shared_ptr<CompiledCondition> condition_;
  std::string compiled_;  // the text condition_ was compiled from
  bool condition_failed_ = false;
  TWCS* wcs_ = nullptr;
};

}  // namespace ulmar
