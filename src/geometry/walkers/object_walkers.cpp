/*
 * Walks the elements below an input and calls Process on lines, areas or containers of one class;
 * the answers of QGoInside, QProcessBefore and QPassBy steer it. Walks with progress make two
 * passes: a marker clears the visit marks and counts the shapes, then the walk proper runs with
 * that count as its progress range. Derived walkers that skip shapes marked done depend on the
 * first pass. Area walks also remember, by list version, which entities hold nothing to visit.
 */
#include "geometry/walkers/object_walkers.h"

#include "geometry/elements/coordinates.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TProchazecObjektu, "walkers")
ULMAR_DEFINE_CLASS(TProchazecLinii, "walkers")
ULMAR_DEFINE_CLASS(TOznacLinie, "walkers")
ULMAR_DEFINE_CLASS(TProchazecLiniiGauge, "walkers")
ULMAR_DEFINE_CLASS(TProchazecLiniiDleTridy, "walkers")
ULMAR_DEFINE_CLASS(TProchazecPloch, "walkers")
ULMAR_DEFINE_CLASS(TOznacPlochy, "walkers")
ULMAR_DEFINE_CLASS(TProchazecPlochGauge, "walkers")
ULMAR_DEFINE_CLASS(TProchazecPlochDleTridy, "walkers")

namespace {

bool IsLine(const TElement* e) { return e && e->Is<TPolyLineElement>(); }
bool IsArea(const TElement* e) { return e && e->Is<TAreaElement>(); }
// Polylines are shut out explicitly, so that a walk does not go down into their vertices.
bool IsContainerOfLines(const TElement* e) { return e && e->Is<TOwnerEntity>() && !IsLine(e); }
bool IsLineOrVertex(const TElement* e) { return IsLine(e) || (e && e->Is<TCoordinate>()); }

// Runs a marker over the input: its count of lines (areas), every visit mark cleared.
template <class Marker>
int32_t CountAndUnmark(TElement* input) {
  // The marker is an object of its own, so its count starts at 0 and the caller's Counter is not
  // touched. A line held by two areas is met, and counted, twice.
  ElementPtr<Marker> marker = MakeElement<Marker>();
  marker->SetInput(input);
  marker->DoIt();
  return marker->Counter;
}

// The object walk, with progress when there are more than 100 shapes; a progress that was
// started is ended on every way out.
template <class Walker>
void WalkWithProgress(Walker& walker, int32_t shapes) {
  // 100 shapes run without progress; 101 start it with the range 0 to 101.
  const bool progress = shapes > 100;
  if (progress) walker.StartProgress(walker.GetName(), 0, shapes);
  struct EndProgress {
    TTool& tool;
    bool on;
    // A destructor is noexcept by default, so an exception leaving it would terminate the program;
    // one from EndProgress is therefore swallowed.
    ~EndProgress() {
      if (!on) return;
      try {
        tool.EndProgress();
      } catch (...) {
      }
    }
  } end{walker, progress};
  // The qualified name bypasses the virtual call. A plain DoIt() would reach the walker's own
  // override, which calls this function, and recurse without end.
  walker.TProchazecObjektu::DoIt();
}

bool InContainerWalk(const TElement* e, const ClassInfo* container,
                     bool (*shape)(const TElement*)) {
  // A container of the wanted class is not gone into, so another one nested inside it is not
  // reached. With a null container only the shape test limits the descent.
  return e && e->Is<TRectEntity>() && !(container && e->InheritsFrom(container)) && !shape(e);
}

std::string ClassNameOf(const ClassInfo* cls) { return cls ? cls->Name() : std::string(); }

}  // namespace

TGeometry* AsShape(TElement* e) { return ElementAs<TGeometry>(e); }

// ---- the object walker ----

void TProchazecObjektu::DoIt() {
  HourglassCursor hourglass;
  TRecursor::DoIt();
}

void TProchazecObjektu::GaugeMaxValue(int32_t n) {
  SetMaxProgress(n);
  ProcessPendingMessages();
}

void TProchazecObjektu::GaugeSet(int32_t n) {
  SetProgress(n);
  ProcessPendingMessages();
}

void TProchazecObjektu::DescribeProperties(PropertyBuilder<TProchazecObjektu>& b) {
  b.String("GaugeCaption", nullptr, &TProchazecObjektu::SetGaugeCaption).Command();
  b.String("Protocol", nullptr, &TProchazecObjektu::SetProtocol).Command();
}

// ---- lines ----

bool TProchazecLinii::QGoInside(TElement* e) { return IsContainerOfLines(e); }
bool TProchazecLinii::QProcessBefore(TElement* e) { return IsLine(e); }
void TProchazecLinii::Process(TElement* e) {
  if (IsLine(e)) ++Counter;
}

void TOznacLinie::Process(TElement* e) {
  if (!IsLine(e)) return;
  ++Counter;
  TGeometry* line = AsShape(e);
  if (line->GetIsDone()) line->SetIsDone(false);
}

void TProchazecLiniiGauge::DoIt() {
  Counter = 0;
  // The argument is evaluated first, so the marker has finished clearing marks before Process sees
  // its first line.
  WalkWithProgress(*this, CountAndUnmark<TOznacLinie>(GetInput()));
}

// The progress range inherited from the base DoIt is a number of lines, not of containers, so a
// derived Process should move the gauge once per line.
bool TProchazecLiniiDleTridy::QGoInside(TElement* e) {
  return InContainerWalk(e, ContainerClass, IsLine);
}
bool TProchazecLiniiDleTridy::QProcessBefore(TElement* e) {
  return ContainerClass && e && e->InheritsFrom(ContainerClass);
}
std::string TProchazecLiniiDleTridy::GetContainerClass() const {
  return ClassNameOf(ContainerClass);
}
void TProchazecLiniiDleTridy::SetContainerClass(const std::string& name) {
  ContainerClass = GetUlmarClass(name);
}
void TProchazecLiniiDleTridy::DescribeProperties(PropertyBuilder<TProchazecLiniiDleTridy>& b) {
  using W = TProchazecLiniiDleTridy;
  b.String("ContainerClass", &W::GetContainerClass, &W::SetContainerClass);
}

// ---- areas ----

bool TProchazecPloch::QGoInside(TElement* e) { return IsContainerOfLines(e) && !AllPassedBy(e); }

// A long ring stands in every leaf of an area tree that it crosses: its lines are asked
// about once for each version of its list, not once per leaf.
bool TProchazecPloch::AllPassedBy(TElement* e) {
  auto* entity = ElementAs<TEntity>(e);
  if (!entity) return false;
  // An area remembers when its children were all lines or vertices (as a ring's are):
  // every walk after the first then leaves them unread.
  auto* area = ElementAs<TAreaElement>(e);
  // LinesOnlyVersion is stored on the area and shared by all walkers. It says only that the
  // children are lines or vertices, so a walker that wants to be asked about those must neither
  // use nor write it.
  const bool lines_passed = PassesByLinesAndVertices();
  if (area && lines_passed && area->LinesOnlyVersion == area->ListVersion()) return true;
  const int count = entity->ElementsCount();
  // A list of 16 children is read again each time; one of 17 is looked up in the map, which
  // belongs to this walker and lasts across its runs.
  constexpr int kRemembered = 16;
  const bool remember = count > kRemembered;
  if (remember) {
    auto it = all_passed_by_.find(entity->Handle());
    if (it != all_passed_by_.end() && it->second == entity->ListVersion()) return true;
  }
  bool lines_only = true;
  for (int i = 0; i < count; ++i) {
    TElement* child = entity->Get(i);
    // The first child that is not passed by ends the scan, and this negative answer is not
    // remembered. An entity without children falls through and counts as passed by.
    if (child && !QPassBy(child)) return false;
    // A null child does not stop the scan, but it makes lines_only false: the method can return
    // true and still leave LinesOnlyVersion unwritten.
    lines_only = lines_only && IsLineOrVertex(child);
  }
  if (remember) all_passed_by_[entity->Handle()] = entity->ListVersion();
  if (area && lines_passed && lines_only) area->LinesOnlyVersion = area->ListVersion();
  return true;
}
bool TProchazecPloch::QProcessBefore(TElement* e) { return IsArea(e); }
void TProchazecPloch::Process(TElement* e) {
  if (IsArea(e)) ++Counter;
}
// Not gone into and not processed: asking would only cost.
bool TProchazecPloch::QPassBy(TElement* child) { return IsLineOrVertex(child); }

// Keeps the same rule as AllPassedBy: a null or other child leaves the record as it was, and an
// empty area is recorded. Call it after the last change to the list, since the record holds only
// for the list version at that moment.
void NoteLinesOnly(TAreaElement* area) {
  if (!area) return;
  const int count = area->ElementsCount();
  for (int i = 0; i < count; ++i)
    if (!IsLineOrVertex(area->Get(i))) return;
  area->LinesOnlyVersion = area->ListVersion();
}

void TOznacPlochy::Process(TElement* e) {
  if (!IsArea(e)) return;
  ++Counter;
  TGeometry* area = AsShape(e);
  if (area->GetIsDone()) area->SetIsDone(false);
}

void TProchazecPlochGauge::DoIt() {
  // The marker pass already records LinesOnlyVersion on areas that hold just lines or vertices, so
  // the walk proper need not read those lists. Counter goes on from its old value: two runs over 5
  // areas leave 10.
  WalkWithProgress(*this, CountAndUnmark<TOznacPlochy>(GetInput()));
}

// Replaces the base answer completely, so AllPassedBy and its memories play no part in this walk.
bool TProchazecPlochDleTridy::QGoInside(TElement* e) {
  return InContainerWalk(e, ContainerClass, IsArea);
}
// The class is the only condition, so an area or a line is processed too when it is of the
// container class.
bool TProchazecPlochDleTridy::QProcessBefore(TElement* e) {
  return ContainerClass && e && e->InheritsFrom(ContainerClass);
}
std::string TProchazecPlochDleTridy::GetContainerClass() const {
  return ClassNameOf(ContainerClass);
}
void TProchazecPlochDleTridy::SetContainerClass(const std::string& name) {
  ContainerClass = GetUlmarClass(name);
}
void TProchazecPlochDleTridy::DescribeProperties(PropertyBuilder<TProchazecPlochDleTridy>& b) {
  using W = TProchazecPlochDleTridy;
  b.String("ContainerClass", &W::GetContainerClass, &W::SetContainerClass);
}

}  // namespace ulmar
