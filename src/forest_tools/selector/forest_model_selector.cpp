#include "forest_tools/selector/forest_model_selector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "domain/forest/forest_unit_selector.h"
#include "forest_tools/selector/flat_shapes.h"
#include "geometry/shapes/geometry.h"
#include "model/core/super_list.h"
#include "model/world/data_root.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TForestModelSelector, "forestselector")

void TForestModelSelector::AfterConstruction() {
  TTool::AfterConstruction();
  FindInput();
}

void TForestModelSelector::FindInput() {
  Tgis_ForestModel* before = GetForestModel();
  forest_model_ = FirstInData<Tgis_ForestModel>();
  if (GetForestModel() != before) SetOutput(nullptr);
}

Tgis_ForestUnit* TForestModelSelector::GetActualFrame() const {
  return dynamic_cast<Tgis_ForestUnit*>(GetOutput());
}

namespace {

// The closed rectangle test of PointIsInside, reading the rectangle once: a unit without a
// shape looks for one each time it is asked for its rectangle.
bool Holds(TRectangle* r, double x, double y) {
  return r->GetMinX() <= x && x <= r->GetMaxX() && r->GetMinY() <= y && y <= r->GetMaxY();
}

bool RectHolds(TRectEntity* unit, double x, double y) { return Holds(unit->GetRect(), x, y); }

// A unit's rectangle as GetRect gives it, the unit's shape known: the shape's, or the unit's
// own without one.
TRectangle* RectOf(Tgis_ForestUnit* unit, TGeometry* shape) {
  return shape ? shape->GetRect() : unit->TRectEntity::GetRect();
}

}  // namespace

TForestModelSelector::Kind TForestModelSelector::KindOf(TElement* element) {
  const ClassInfo* cls = element->ClassType();
  for (const KnownClass& known : known_classes_)
    if (known.cls == cls) return known.kind;
  Kind kind = Kind::None;
  if (cls->InheritsFrom(Tgis_ItemsForestUnit::StaticClass()))
    kind = Kind::ItemsUnit;
  else if (cls->InheritsFrom(Tgis_ForestUnit::StaticClass()))
    kind = Kind::Unit;
  known_classes_[next_known_] = {cls, kind};
  next_known_ = (next_known_ + 1) % kKnownClasses;
  return kind;
}

// A unit looked for with the units above it, from the model down: what the descent passes
// on its way to it. Rect marks the levels whose rectangle the descent tests.
struct TForestModelSelector::FramePath {
  std::vector<TWeakRef<Tgis_ForestUnit>> units;
  std::vector<bool> rect;
  // While no list of the tree changed, the units as they stood and their shapes (none for
  // a unit with its own rectangle); `sure` unless a shape was no child of its unit.
  std::vector<Tgis_ForestUnit*> raw;
  std::vector<TGeometry*> shapes;
  bool sure = true;
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;  // where every tested rectangle holds
};

// The paths that may hold a point of a cell, with the rectangle where each holds, side by
// side: a look-up reads one run of candidates and the paths of those inside their rectangle.
struct TForestModelSelector::FrameIndex {
  static constexpr int kRects = 6;
  struct Candidate {
    double min_x, min_y, max_x, max_y;
    int path;
    // With `sure`, while nothing changed, the path as it stood: whose rectangles it tests
    // (a shape's by GetRect, a unit's own where bit i of `own` is set), the unit looked for,
    // its shape, and the reference unit the descent enters last on the way.
    bool sure;
    uint8_t rects, own;
    TRectEntity* rect_owners[kRects];
    Tgis_ForestUnit* frame;
    TGeometry* shape;
    Tgis_ForestUnit* reference;
    // The shape's flat copy, none (-1) for a shape the copy does not serve.
    int32_t flat;
  };
  TWeakRef<Tgis_ForestModel> model;
  const ClassInfo* frame = nullptr;
  const ClassInfo* reference = nullptr;
  std::vector<FramePath> paths;  // in the order of the descent
  double min_x = 0, min_y = 0, cell = 1;
  int columns = 0, rows = 0;
  std::vector<uint32_t> cell_start;   // candidates of cell c: [cell_start[c], cell_start[c + 1])
  std::vector<Candidate> candidates;  // path numbers ascending within a cell
  // What a look-up reads of every candidate of a cell, and of the one that holds the point
  // while nothing changed: its rectangle, and its unit, shape copy and reference unit.
  struct Box {
    double min_x, min_y, max_x, max_y;
    Tgis_ForestUnit* frame;
    Tgis_ForestUnit* reference;
    int32_t flat;
  };
  std::vector<Box> boxes;
  // The lists the walk passed are watched: while their count of changes stands here, no
  // unit was added, freed or moved and no shape replaced.
  uint64_t changes = 0;
  bool Unchanged() const { return TSuperList::WatchedChanges() == changes; }
  // The shapes looked for, copied flat: read instead of the shapes while, beside the lists,
  // no point was written (rectangles included) since the copy.
  FlatShapes flat;
  uint64_t coordinates = 0;
  bool Flat() const { return CoordinateChanges() == coordinates; }
};

namespace {
constexpr int kSearchesBeforeIndex = 32;
}  // namespace

void TForestModelSelector::DoIt() {
  Tgis_ForestModel* model = GetForestModel();
  if (GetBusy() || !model || !frame_class_) return;
  const bool same = last_.frame && Output.Handle() == last_.output &&
                    TSuperList::WatchedChanges() == last_.changes;
  if (same && last_.flat >= 0 && index_ && index_->Flat()) {
    // Still where the index found it, and nothing moved.
    if (index_->flat.IsHit(last_.flat, X, Y)) return;
  } else if (same && last_.shape) {
    // Still where the index found it, with the same shape.
    if (Holds(RectOf(last_.frame, last_.shape), X, Y) && last_.shape->IsHitByXY(X, Y, 0.0)) return;
  } else if (Tgis_ForestUnit* last = GetActualFrame()) {
    // The output is weak: a unit freed since the last query reads none here.
    if (RectHolds(last, X, Y) && last->IsHitByXY(X, Y, 0.0)) return;
  }
  SetBusy(true);
  SetOutput(nullptr);
  actual_reference_ = nullptr;
  last_ = {};
  // Points written since the copy: the index reads the shapes live until, after as many
  // searches as a first index waits for, it is made again.
  if (index_ && index_->model.Get() == model && !index_->Flat() &&
      ++searches_ >= kSearchesBeforeIndex)
    BuildIndex(model);
  bool answered = false;
  Tgis_ForestUnit* found = FromIndex(model, answered);
  if (!answered) {
    found = Descend(model);
    // The index missed a unit: the model changed since it was made.
    if (found && index_) index_.reset();
    if (!index_ && ++searches_ >= kSearchesBeforeIndex) BuildIndex(model);
  }
  if (!found) actual_reference_ = nullptr;
  SetOutput(found);
  last_.output = Output.Handle();
  SetBusy(false);
}

Tgis_ForestUnit* TForestModelSelector::Descend(Tgis_ForestModel* model) {
  for (int i = 0; i < model->ElementsCount(); ++i) {
    TElement* child = model->Get(i);
    if (KindOf(child) == Kind::None) continue;
    auto* unit = static_cast<Tgis_ForestUnit*>(child);
    if (unit->ClassType() != reference_frame_class_ && !RectHolds(unit, X, Y)) continue;
    if (Tgis_ForestUnit* found = GetFrameByXY(unit, X, Y)) return found;
  }
  return nullptr;
}

void TForestModelSelector::BuildIndex(Tgis_ForestModel* model) {
  searches_ = 0;
  index_.reset();
  auto index = std::make_shared<FrameIndex>();
  index->model = model;
  index->frame = frame_class_;
  index->reference = reference_frame_class_;
  FramePath path;
  // The descent's walk over every unit it could enter, in its order.
  // What the unit's GetGeometry reads, and whether it stays so while its list does.
  auto shape_of = [](Tgis_ForestUnit* unit, FramePath& p) {
    unit->WatchChildren();
    TGeometry* shape = unit->GetGeometry();
    if (shape && unit->IndexOf(shape) < 0) p.sure = false;
    p.raw.push_back(unit);
    p.shapes.push_back(shape);
  };
  auto walk = [&](auto&& self, Tgis_ForestUnit* unit, bool tested) -> void {
    path.units.emplace_back(unit);
    path.rect.push_back(tested);
    const bool sure = path.sure;
    shape_of(unit, path);
    const double min_x = path.min_x, min_y = path.min_y, max_x = path.max_x, max_y = path.max_y;
    if (tested) {
      TRectangle* r = unit->GetRect();
      path.min_x = std::max(path.min_x, r->GetMinX());
      path.min_y = std::max(path.min_y, r->GetMinY());
      path.max_x = std::min(path.max_x, r->GetMaxX());
      path.max_y = std::min(path.max_y, r->GetMaxY());
    }
    auto* items_unit = static_cast<Tgis_ItemsForestUnit*>(unit);
    TEntity* items = items_unit->GetItems();
    if (items) items->WatchChildren();
    const bool frames = items_unit->GetItemClass() == frame_class_;
    const bool references = items_unit->GetItemClass() == reference_frame_class_;
    for (int i = 0; items && path.min_x <= path.max_x && path.min_y <= path.max_y &&
                    i < items->ElementsCount();
         ++i) {
      TElement* element = items->Get(i);
      const Kind kind = KindOf(element);
      auto* child = static_cast<Tgis_ForestUnit*>(element);
      if (kind == Kind::None) continue;
      if (frames) {
        FramePath frame = path;
        frame.units.emplace_back(child);
        frame.rect.push_back(!references);
        shape_of(child, frame);
        if (!references) {
          TRectangle* r = child->GetRect();
          frame.min_x = std::max(frame.min_x, r->GetMinX());
          frame.min_y = std::max(frame.min_y, r->GetMinY());
          frame.max_x = std::min(frame.max_x, r->GetMaxX());
          frame.max_y = std::min(frame.max_y, r->GetMaxY());
        }
        if (frame.min_x <= frame.max_x && frame.min_y <= frame.max_y)
          index->paths.push_back(std::move(frame));
      } else if (kind == Kind::ItemsUnit) {
        self(self, child, !references);
      }
    }
    path.units.pop_back();
    path.rect.pop_back();
    path.raw.pop_back();
    path.shapes.pop_back();
    path.sure = sure;
    path.min_x = min_x, path.min_y = min_y, path.max_x = max_x, path.max_y = max_y;
  };
  const double inf = std::numeric_limits<double>::infinity();
  model->WatchChildren();
  for (int i = 0; i < model->ElementsCount(); ++i) {
    TElement* child = model->Get(i);
    if (KindOf(child) != Kind::ItemsUnit) continue;
    path.min_x = path.min_y = -inf;
    path.max_x = path.max_y = inf;
    auto* unit = static_cast<Tgis_ForestUnit*>(child);
    walk(walk, unit, unit->ClassType() != reference_frame_class_);
  }
  if (index->paths.empty()) return;
  double min_x = inf, min_y = inf, max_x = -inf, max_y = -inf;
  for (const FramePath& p : index->paths) {
    min_x = std::min(min_x, p.min_x), min_y = std::min(min_y, p.min_y);
    max_x = std::max(max_x, p.max_x), max_y = std::max(max_y, p.max_y);
  }
  // Unbounded paths (levels entered whatever their rectangle, down to the units looked
  // for) leave the search to the descent.
  if (!std::isfinite(min_x) || !std::isfinite(min_y) || !std::isfinite(max_x) ||
      !std::isfinite(max_y))
    return;
  const double side = std::max({max_x - min_x, max_y - min_y, 1e-9});
  const int per_side = std::clamp(
      static_cast<int>(2 * std::sqrt(static_cast<double>(index->paths.size()))), 1, 1024);
  index->cell = side / per_side;
  index->min_x = min_x;
  index->min_y = min_y;
  index->columns = std::clamp(static_cast<int>((max_x - min_x) / index->cell) + 1, 1, 1025);
  index->rows = std::clamp(static_cast<int>((max_y - min_y) / index->cell) + 1, 1, 1025);
  auto clamp_cell = [](double v, int n) {
    return v < 0 ? 0 : v >= n - 1 ? n - 1 : static_cast<int>(v);
  };
  const size_t cells = static_cast<size_t>(index->columns) * index->rows;
  std::vector<std::pair<int, int>> cell_path;  // (cell, path), sorted into the runs
  for (size_t n = 0; n < index->paths.size(); ++n) {
    const FramePath& p = index->paths[n];
    const int c0 = clamp_cell((p.min_x - min_x) / index->cell, index->columns);
    const int c1 = clamp_cell((p.max_x - min_x) / index->cell, index->columns);
    const int r0 = clamp_cell((p.min_y - min_y) / index->cell, index->rows);
    const int r1 = clamp_cell((p.max_y - min_y) / index->cell, index->rows);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) cell_path.emplace_back(r * index->columns + c, int(n));
  }
  std::sort(cell_path.begin(), cell_path.end());
  // The path's fields of a candidate.
  auto candidate = [&](int n) {
    const FramePath& p = index->paths[n];
    FrameIndex::Candidate c{p.min_x, p.min_y, p.max_x,      p.max_y,         n,       p.sure, 0,
                            0,       {},      p.raw.back(), p.shapes.back(), nullptr, -1};
    if (p.sure) c.flat = index->flat.Add(p.shapes.back());
    for (size_t i = 0; i < p.raw.size(); ++i) {
      if (i + 1 < p.raw.size() && p.raw[i]->ClassType() == reference_frame_class_)
        c.reference = p.raw[i];
      if (!p.rect[i]) continue;
      if (c.rects == FrameIndex::kRects) {
        c.sure = false;
        break;
      }
      if (!p.shapes[i]) c.own |= 1 << c.rects;
      c.rect_owners[c.rects++] = p.shapes[i] ? static_cast<TRectEntity*>(p.shapes[i])
                                             : static_cast<TRectEntity*>(p.raw[i]);
    }
    return c;
  };
  std::vector<FrameIndex::Candidate> of_path;
  for (size_t n = 0; n < index->paths.size(); ++n) of_path.push_back(candidate(int(n)));
  index->cell_start.assign(cells + 1, 0);
  index->candidates.reserve(cell_path.size());
  index->boxes.reserve(cell_path.size());
  for (auto [c, n] : cell_path) {
    index->candidates.push_back(of_path[n]);
    const FrameIndex::Candidate& k = of_path[n];
    index->boxes.push_back(
        {k.min_x, k.min_y, k.max_x, k.max_y, k.frame, k.reference, k.sure ? k.flat : -1});
    ++index->cell_start[c + 1];
  }
  for (size_t c = 0; c < cells; ++c) index->cell_start[c + 1] += index->cell_start[c];
  index->changes = TSuperList::WatchedChanges();
  index->coordinates = CoordinateChanges();
  index_ = std::move(index);
}

bool TForestModelSelector::PathHolds(const FramePath& path, double x, double y) {
  TEntity* owner = GetForestModel();
  for (size_t i = 0; i < path.units.size(); ++i) {
    Tgis_ForestUnit* unit = path.units[i].Get();
    // Freed, or moved out of where it stood: the index is no longer the model.
    if (!unit || !owner || !unit->IsMyOwner(owner)) return false;
    if (path.rect[i] && !RectHolds(unit, x, y)) return false;
    if (i + 1 < path.units.size()) owner = static_cast<Tgis_ItemsForestUnit*>(unit)->GetItems();
  }
  return true;
}

Tgis_ForestUnit* TForestModelSelector::FromIndex(Tgis_ForestModel* model, bool& answered) {
  answered = false;
  FrameIndex* index = index_.get();
  if (!index || index->model.Get() != model || index->frame != frame_class_ ||
      index->reference != reference_frame_class_)
    return nullptr;
  const double cx = (X - index->min_x) / index->cell, cy = (Y - index->min_y) / index->cell;
  if (!(cx >= 0 && cy >= 0 && cx < index->columns && cy < index->rows)) return nullptr;
  const size_t cell = static_cast<size_t>(cy) * index->columns + static_cast<size_t>(cx);
  const bool unchanged = index->Unchanged();
  const bool flat = index->Flat();
  for (uint32_t i = index->cell_start[cell]; i < index->cell_start[cell + 1]; ++i) {
    const FrameIndex::Box& box = index->boxes[i];
    if (X < box.min_x || X > box.max_x || Y < box.min_y || Y > box.max_y) continue;
    if (unchanged && flat && box.flat >= 0) {
      // Nothing moved either: the rectangles passed are the box's, the shape its copy. The
      // unit is read as the answer; its load runs beside the hit test.
      __builtin_prefetch(box.frame);
      index->flat.Prefetch(box.flat);
      if (!index->flat.IsHit(box.flat, X, Y)) continue;
      actual_reference_ = box.reference;
      if (reference_frame_class_ && !actual_reference_) return nullptr;
      last_ = {0, index->changes, box.frame, nullptr, box.flat};
      answered = true;
      return box.frame;
    }
    const FrameIndex::Candidate* c = &index->candidates[i];
    const bool sure = unchanged && c->sure;
    const FramePath& path = index->paths[c->path];
    Tgis_ForestUnit* frame = nullptr;
    TGeometry* shape = nullptr;
    if (sure) {
      // Every unit and shape still stands where it stood: only the rectangles and the
      // shape's points, which change without a list, are read; their loads side by side
      // rather than one after the other.
      for (int i = 0; i < c->rects; ++i) __builtin_prefetch(c->rect_owners[i]);
      for (int i = 0; i < c->rects; ++i) c->rect_owners[i]->PrefetchOwnRect();
      bool holds = true;
      for (int i = 0; holds && i < c->rects; ++i) {
        TRectEntity* owner = c->rect_owners[i];
        holds = Holds(c->own >> i & 1 ? owner->TRectEntity::GetRect() : owner->GetRect(), X, Y);
      }
      frame = c->frame;
      shape = c->shape;
      if (!holds || !shape || !shape->IsHitByXY(X, Y, 0.0)) continue;
      actual_reference_ = c->reference;
    } else {
      if (!PathHolds(path, X, Y)) continue;
      frame = path.units.back().Get();
      if (!frame->IsHitByXY(X, Y, 0.0)) continue;
      // The reference level entered last on the way down.
      actual_reference_ = nullptr;
      for (size_t i = 0; i + 1 < path.units.size(); ++i) {
        Tgis_ForestUnit* unit = path.units[i].Get();
        if (unit->ClassType() == reference_frame_class_) actual_reference_ = unit;
      }
    }
    // Without one on the way the descent's own walk decides what it entered last.
    if (reference_frame_class_ && !actual_reference_) return nullptr;
    if (sure) last_ = {0, index->changes, frame, shape, -1};
    answered = true;
    return frame;
  }
  return nullptr;
}

Tgis_ForestUnit* TForestModelSelector::GetFrameByXY(Tgis_ForestUnit* unit, double x, double y) {
  if (!unit || KindOf(unit) != Kind::ItemsUnit) return nullptr;
  auto* items_unit = static_cast<Tgis_ItemsForestUnit*>(unit);
  TEntity* items = items_unit->GetItems();
  if (!items || items->ElementsCount() == 0) return nullptr;
  const ClassInfo* item_class = items_unit->GetItemClass();
  const bool frames = item_class == frame_class_;
  const bool references = item_class == reference_frame_class_;
  if (unit->ClassType() == reference_frame_class_) actual_reference_ = unit;
  const int count = items->ElementsCount();
  for (int i = 0; i < count; ++i) {
    TElement* element = items->Get(i);
    const Kind kind = KindOf(element);
    if (kind == Kind::None) continue;
    auto* child = static_cast<Tgis_ForestUnit*>(element);
    // A unit of the reference level may carry no geometry of its own: entered whatever its
    // rectangle says.
    if (!references && !RectHolds(child, x, y)) continue;
    if (frames) {
      if (child->IsHitByXY(x, y, 0.0)) return child;
      continue;
    }
    // A child without items of its own holds nothing to find; its later siblings still may.
    if (kind != Kind::ItemsUnit) continue;
    if (Tgis_ForestUnit* found = GetFrameByXY(child, x, y)) return found;
  }
  return nullptr;
}

void TForestModelSelector::DescribeProperties(PropertyBuilder<TForestModelSelector>& b) {
  using C = TForestModelSelector;
  b.Float("X", &C::X, &C::X);
  b.Float("Y", &C::Y, &C::Y);
  b.Element<Tgis_ForestModel>("ForestModel", &C::GetForestModel, &C::SetForestModel);
  b.String("FrameClassName", &C::GetFrameClassName, &C::SetFrameClassName);
  b.String("ReferenceFrameClassName", &C::GetReferenceFrameClassName,
           &C::SetReferenceFrameClassName);
  b.Element<Tgis_ForestUnit>("ActualFrame", &C::GetActualFrame, &C::SetActualFrame);
  b.Element<Tgis_ForestUnit>("ActualReferenceFrame", &C::GetActualReferenceFrame,
                             &C::SetActualReferenceFrame);
  b.Element<Tgis_LHC>("ActualLHC", &C::GetActualLHC, &C::SetActualLHC);
  b.Element<Tgis_LS>("ActualLS", &C::GetActualLS, &C::SetActualLS);
  b.Element<Tgis_Oddeleni>("ActualOddeleni", &C::GetActualOddeleni, &C::SetActualOddeleni);
  b.Element<Tgis_Dilec>("ActualDilec", &C::GetActualDilec, &C::SetActualDilec);
  b.Element<Tgis_Porost>("ActualPorost", &C::GetActualPorost, &C::SetActualPorost);
  b.Element<Tgis_PorostniSkupina>("ActualSkupina", &C::GetActualSkupina, &C::SetActualSkupina);
}

namespace {

// A selector a query: the loaders ask for a level by its class, units of derived classes
// (user areas) are no stand groups of the plan.
class ToolForestUnitSelector : public ForestUnitSelector {
public:
  Tgis_ForestUnit* Select(Tgis_ForestModel* model, const ClassInfo* frame, double x,
                          double y) override {
    if (!model || !frame) return nullptr;
    ElementPtr<TForestModelSelector> selector(New<TForestModelSelector>());
    selector->SetNoProgress(true);
    selector->SetForestModel(model);
    selector->SetFrameClass(frame);
    selector->X = x;
    selector->Y = y;
    selector->DoIt();
    return selector->GetActualFrame();
  }
};

}  // namespace

void InstallForestModelSelector() {
  InstallForestUnitSelector(std::make_unique<ToolForestUnitSelector>());
}

}  // namespace ulmar
