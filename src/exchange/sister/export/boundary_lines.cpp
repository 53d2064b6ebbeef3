/*
 * Goes from area objects over the polylines of their shapes to the line objects that bound them,
 * and from the lines around holes to neighbouring areas. Lines gather in one collection, set by
 * the caller or made by the tool on first use. A tool that runs the boundary tool inside lends it
 * this collection through ShareLines, so a line between two areas is added once. How a polyline's
 * line object is looked up depends on whether the collection was given or made.
 */
#include "exchange/sister/export/boundary_lines.h"

#include <set>

#include "exchange/sister/fenra_elements.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/line_chain.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExtractAnyLines, "ExpElems")
ULMAR_DEFINE_CLASS(TExtractAnyLinesForArea, "ExpElems")
ULMAR_DEFINE_CLASS(TExtractBoundaryLinesForArea, "ExpElems")
ULMAR_DEFINE_CLASS(TExtractHolesLinesForArea, "ExpElems")
ULMAR_DEFINE_CLASS(TExtractLinesForAreas, "ExpElems")
ULMAR_DEFINE_CLASS(TExtractSubAreasForArea, "ExpElems")

namespace {

TPolyLineAreaElement* LineAreaOf(TFenraAreaElement* area) {
  return area ? dynamic_cast<TPolyLineAreaElement*>(area->GetGeometry()) : nullptr;
}

void AddGrowing(TEntity* into, TElement* e) {
  if (auto* rect = dynamic_cast<TRectEntity*>(into))
    rect->AddAndUpdateRect(e);
  else
    into->AddElement(e);
}

}  // namespace

// ---- TExtractAnyLines ----

TEntity* TExtractAnyLines::GetLines() {
  // A collection made here is added under this tool, so whoever wants to keep it must free the
  // tool without its output. The flag tells LineObjectOf that the collection started out empty.
  if (TEntity* lines = lines_.Get()) return lines;
  auto* made = New<TPolyLineCollection>();
  AddElement(made);
  lines_ = made;
  lines_made_ = true;
  return made;
}

void TExtractAnyLines::SetLines(TEntity* lines) {
  lines_ = lines;
  lines_made_ = false;
}

// Gives the position counted from 1 when the line is already there, so index 2 gives 3, and 0 when
// it was appended now or could not be. It makes no collection itself: GetLines must have run
// before, which LineObjectOf sees to.
int32_t TExtractAnyLines::AddLine(TElement* line) {
  TEntity* lines = lines_.Get();
  if (!lines || !line) return 0;
  const int i = lines->IndexOf(line);
  if (i >= 0) return i + 1;
  AddGrowing(lines, line);
  return 0;
}

TFenraLineElement* TExtractAnyLines::LineObjectOf(TPolyLineElement* polyline) {
  if (!polyline) return nullptr;
  TEntity* lines = GetLines();
  // A collection of our own owns no line object yet: take the one that owns the polyline.
  if (lines_made_)
    return dynamic_cast<TFenraLineElement*>(
        polyline->FindOwnerClass(TFenraLineElement::StaticClass()));
  // With a given collection only a line object belonging to it will do; one from elsewhere over
  // the same polyline is passed over.
  return dynamic_cast<TFenraLineElement*>(
      polyline->FindClassWithOwnerInOwners(TFenraLineElement::StaticClass(), lines));
}

// GetLines comes first because it may make the collection and set the flag that is copied next.
// The flag has to travel along: with false, the borrowing tool would look for line objects in a
// collection that is still empty and find none.
void TExtractAnyLines::ShareLines(TExtractAnyLines& from) {
  lines_ = from.GetLines();
  lines_made_ = from.lines_made_;
}

void TExtractAnyLines::DescribeProperties(PropertyBuilder<TExtractAnyLines>& b) {
  using T = TExtractAnyLines;
  b.Element<TEntity>("Lines", &T::GetLines, &T::SetLines);
}

TFenraAreaElement* TExtractAnyLinesForArea::GetAreaFromInput() {
  return dynamic_cast<TFenraAreaElement*>(GetInput());
}

// ---- boundaries ----

void TExtractBoundaryLinesForArea::DoIt() {
  TTool::DoIt();
  TPolyLineAreaElement* shape = LineAreaOf(GetAreaFromInput());
  if (!shape) return;
  for (int i = 0; i < shape->ElementsCount(); ++i) {
    auto* polyline = dynamic_cast<TPolyLineElement*>(shape->Get(i));
    if (!polyline) continue;
    TFenraLineElement* line = LineObjectOf(polyline);
    if (!line) return;
    AddLine(line);
  }
  SetOutput(GetLines());
}

void TExtractHolesLinesForArea::DoIt() {
  TTool::DoIt();
  TFenraAreaElement* area = GetAreaFromInput();
  TGeometry* shape = area ? area->GetGeometry() : nullptr;
  auto* ring = dynamic_cast<TAreaElement*>(shape);
  TRectEntity* holes = ring ? ring->GetHoles() : nullptr;
  if (!holes || holes->ElementsCount() == 0) return;
  for (int i = 0; i < holes->ElementsCount(); ++i) {
    TElement* hole = holes->Get(i);
    auto* owner = hole ? dynamic_cast<TFenraAreaElement*>(
                             hole->FindOwnerClass(TFenraAreaElement::StaticClass()))
                       : nullptr;
    // A hole without an area object of its own is skipped; for the others the boundary tool adds
    // the lines of that object to this tool's collection.
    if (!owner) continue;
    ElementPtr<TExtractBoundaryLinesForArea> boundary(New<TExtractBoundaryLinesForArea>());
    boundary->ShareLines(*this);
    boundary->SetInput(owner);
    boundary->DoIt();
  }
  SetOutput(GetLines());
}

void TExtractLinesForAreas::ExtractLinesForArea(TFenraAreaElement* area) {
  ElementPtr<TExtractBoundaryLinesForArea> boundary(New<TExtractBoundaryLinesForArea>());
  boundary->ShareLines(*this);
  boundary->SetInput(area);
  boundary->DoIt();
}

void TExtractLinesForAreas::DoIt() {
  TTool::DoIt();
  auto* entity = dynamic_cast<TEntity*>(GetInput());
  if (!entity) return;
  GetLines();
  for (int i = 0; i < entity->ElementsCount(); ++i)
    if (auto* area = dynamic_cast<TFenraAreaElement*>(entity->Get(i))) ExtractLinesForArea(area);
  // An entity without areas gives an empty collection here, not null.
  SetOutput(GetLines());
}

// ---- sub-areas ----

TEntity* TExtractSubAreasForArea::GetSubAreas() {
  if (TEntity* areas = sub_areas_.Get()) return areas;
  auto* made = New<TAreaCollection>();
  AddElement(made);
  sub_areas_ = made;
  return made;
}

void TExtractSubAreasForArea::SetSubAreas(TEntity* areas) { sub_areas_ = areas; }

void TExtractSubAreasForArea::DoIt() {
  TTool::DoIt();
  auto* area = dynamic_cast<TFenraAreaElement*>(GetInput());
  if (!area) return;
  // Drops the output of an earlier run, so that an area without holes ends with none.
  SetOutput(nullptr);
  auto* ring = dynamic_cast<TAreaElement*>(area->GetGeometry());
  TRectEntity* holes = ring ? ring->GetHoles() : nullptr;
  if (!holes || holes->ElementsCount() == 0) return;
  std::set<TElement*> own_holes;
  // The rings of the input's own holes lie on the same polylines and would otherwise be taken for
  // neighbours.
  for (int i = 0; i < holes->ElementsCount(); ++i) own_holes.insert(holes->Get(i));

  ElementPtr<TExtractHolesLinesForArea> extract(New<TExtractHolesLinesForArea>());
  extract->SetInput(area);
  extract->DoIt();
  auto* lines = dynamic_cast<TEntity*>(extract->GetOutput());
  TEntity* result = GetSubAreas();
  TAreaCollection* only = GetAreaCollection();
  // Each area geometry over a boundary polyline of the hole areas, other than the input's own
  // holes, stands for a neighbouring area.
  for (int i = 0; lines && i < lines->ElementsCount(); ++i) {
    auto* line = dynamic_cast<TFenraLineElement*>(lines->Get(i));
    auto* polyline = line ? dynamic_cast<TPolyLineElement*>(line->GetGeometry()) : nullptr;
    if (!polyline) continue;
    // Only shapes directly on these polylines are found: if areas 2 and 3 fill a hole and 3 has no
    // line on its boundary, just 2 is collected.
    for (int k = 0; k < polyline->GetOwnersCount(); ++k) {
      auto* shape = dynamic_cast<TPolyLineAreaElement*>(polyline->GetOwnerEntity(k));
      if (!shape || own_holes.count(shape)) continue;
      auto* owner =
          dynamic_cast<TFenraAreaElement*>(shape->FindOwnerClass(TFenraAreaElement::StaticClass()));
      if (!owner || owner == area || result->IndexOf(owner) >= 0) continue;
      if (only && only->IndexOf(owner) < 0) continue;
      AddGrowing(result, owner);
    }
  }
  // The line collection belongs to this inner tool, so `lines` must not be used from here on;
  // `result` does not depend on it.
  extract.reset();
  SetOutput(result);
}

void TExtractSubAreasForArea::DescribeProperties(PropertyBuilder<TExtractSubAreasForArea>& b) {
  using T = TExtractSubAreasForArea;
  b.Element<TEntity>("SubAreas", &T::GetSubAreas, &T::SetSubAreas);
  b.Element<TAreaCollection>("AreaCollection", &T::GetAreaCollection, &T::SetAreaCollection);
}

}  // namespace ulmar
