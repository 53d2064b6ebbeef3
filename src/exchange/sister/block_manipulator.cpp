#include "exchange/sister/block_manipulator.h"

#include <algorithm>

#include "cartography/wcs/wcs.h"
#include "cartography/wcs/wcs_world.h"
#include "model/core/world_hooks.h"
#include "model/tools/condition_hooks.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraManipulator, "FenRead")

struct TFenraManipulator::CompiledCondition {
  ElementPtr<TElement> tree;
};

void TFenraManipulator::DescribeProperties(PropertyBuilder<TFenraManipulator>& b) {
  using M = TFenraManipulator;
  b.Float("MinSize", &M::MinSize, &M::MinSize);
  b.String("Condition", &M::Condition, &M::Condition);
  b.String("BlockName", &M::BlockName, &M::BlockName);
}

TWCS* TFenraManipulator::WorldWCS() {
  TWCSWorld* world = WCSWorld();
  return world ? world->GetIDWCS(1) : nullptr;
}

void TFenraManipulator::SetFiltr(TFiltrDruhuObjektu* filter) {
  if (filter)
    filter_.reset(filter, [](TFiltrDruhuObjektu* f) { f->Free(); });
  else
    filter_.reset();
}

void TFenraManipulator::SetProps(const TLayerProps& props) {
  for (const auto& [name, value] : props)
    if (name.size() > 1 && name[0] == '@') SetPropertyStringByName(name.substr(1), value);
}

void TFenraManipulator::SendProtocolMessage(const std::string& text) {
  PostProtocolText(text);
  ProcessPendingMessages();
}

bool TFenraManipulator::PrepareCondition() {
  condition_.reset();
  compiled_ = Condition;
  condition_failed_ = false;
  if (Condition.empty()) return true;
  const ConditionHooks& hooks = GetConditionHooks();
  if (ConditionsAvailable() && hooks.CreateCondCreator) {
    try {
      ElementPtr<TTool> creator(hooks.CreateCondCreator());
      creator->SetPropertyStringByName("Command", Condition);
      creator->DoIt();
      if (TElement* tree = creator->GetOutput()) {
        condition_ = std::make_shared<CompiledCondition>();
        condition_->tree.reset(tree);
        return true;
      }
    } catch (const std::exception&) {
    }
  }
  condition_failed_ = true;
  SendProtocolMessage(BlockName + ": Condition does not compile: " + Condition);
  return false;
}

void TFenraManipulator::DropCondition() {
  condition_.reset();
  compiled_.clear();
  condition_failed_ = false;
}

void TFenraManipulator::TakeFilterAndLimit(const TFenraManipulator& from) {
  filter_ = from.filter_;
  rect_ = from.rect_;
}

void TFenraManipulator::TakeCondition(const TFenraManipulator& from) {
  Condition = from.Condition;
  condition_ = from.condition_;
  compiled_ = from.compiled_;
  condition_failed_ = from.condition_failed_;
}

bool TFenraManipulator::ConditionIsTrue(TElement* element) {
  if (Condition.empty()) return true;
  // A reader used on its own compiles its condition when it first needs it.
  if (compiled_ != Condition || (!condition_ && !condition_failed_)) PrepareCondition();
  if (!condition_) return false;
  try {
    return GetConditionHooks().IsTrue(condition_->tree.get(), element);
  } catch (const std::exception&) {
    SendProtocolMessage("Condition processing Error\r\n" + Condition);
    return true;
  }
}

bool TFenraManipulator::OKDruh(char type, TElement* element) {
  return !filter_ || filter_->OKDruh(type, element);
}

void TFenraManipulator::GiveCoordFromSour(const TSour& s, double& x, double& y) {
  double z = 0;
  if (TWCS* wcs = GetWCS())
    wcs->GiveICS(s.X, s.Y, 0, x, y, z);
  else
    x = WorldToInternal(s.X), y = WorldToInternal(s.Y);
}

void TFenraManipulator::GiveSourFromCoord(double x, double y, TSour& s) {
  double z = 0;
  if (TWCS* wcs = GetWCS())
    wcs->GiveWCSFromICS(x, y, 0, s.X, s.Y, z);
  else
    s.X = InternalToWorld(x), s.Y = InternalToWorld(y);
}

TDoubleRect TFenraManipulator::GetRect(const TObdelnik& r) {
  double x1, y1, x2, y2;
  GiveCoordFromSour({r.Xmax, r.Ymax}, x1, y1);
  GiveCoordFromSour({r.Xmin, r.Ymin}, x2, y2);
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool TFenraManipulator::OKRectLimits(const TObdelnik& r) {
  if (!rect_) return true;
  const TDoubleRect d = GetRect(r);
  return !(d.MaxX < rect_->MinX || d.MinX > rect_->MaxX || d.MaxY < rect_->MinY ||
           d.MinY > rect_->MaxY);
}

}  // namespace ulmar
