/*
 * Finds clusters of parcel parts that stay under a minimum area even when joined with their
 * neighbours. DoIt first gives a part ParZar, then TestPart grows a cluster from it if it is
 * small; the cluster either reaches the limit and is left alone, or loses the flag and enters the
 * result. The result is also the memory of the run, as DoIt skips the parts already in it.
 */
#include "cadastre_tools/checks/small_parts.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "cadastre_tools/balancing/group_area_search.h"
#include "cadastre_tools/checks/parcel_line_tests.h"
#include "geometry/shapes/line_chain.h"
#include "platform/application/application.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFindParcelyNoParZar, "findparcelynoparzar")

namespace {

constexpr double kDefaultMinArea = 50.0;
constexpr int kMessageStep = 50;

// The area of the part the walk follows: the first of a multi-area, or its single area,
// when that is built from lines.
TPolyLineAreaElement* WalkedArea(Tgis_ParcelaCast* part) {
  TGeometry* g = part->GetGeometry();
  if (auto* multi = dynamic_cast<TMultiAreaElement*>(g)) g = multi->GetAreaElement(0);
  return dynamic_cast<TPolyLineAreaElement*>(g);
}

// Its own lines, then those of each of its holes.
std::vector<TPolyElement*> LinesOf(TAreaElement* area) {
  std::vector<TPolyElement*> lines;
  auto take = [&](TEntity* e) {
    for (int i = 0; i < e->ElementsCount(); ++i)
      if (auto* line = dynamic_cast<TPolyLineElement*>(e->Get(i))) lines.push_back(line);
  };
  take(area);
  if (TRectEntity* holes = area->GetHoles())
    for (int i = 0; i < holes->ElementsCount(); ++i)
      if (auto* hole = dynamic_cast<TAreaElement*>(holes->Get(i))) take(hole);
  return lines;
}

}  // namespace

void TFindParcelyNoParZar::SetResult(TRectEntity* e) {
  // Setting the present result again must change nothing, because the replacement below frees the
  // one held.
  if (e == result_.Get()) return;
  ReplaceHeld(result_, e);
  if (e) e->SetName("PARZAR-");
}

void TFindParcelyNoParZar::DoIt() {
  TTool::DoIt();
  auto* made = New<TRectEntity>();
  SetResult(made);
  SetOutput(made);
  auto* input = dynamic_cast<TEntity*>(GetInput());
  if (!input) return;
  // The default is written into the property itself, so MinArea reads 50 afterwards.
  if (MinArea == 0) MinArea = kDefaultMinArea;
  StartProgress(Comment, 0, input->GetLastIndex());
  const ProgressScope end(this, true);
  for (int i = 0; i < input->ElementsCount(); ++i) {
    if (i % kMessageStep == 0) {
      SetProgress(i);
      Application().ProcessMessages();
    }
    auto* part = dynamic_cast<Tgis_ParcelaCast*>(input->Get(i));
    // A part listed by an earlier cluster is skipped, or the next step would give it back the
    // ParZar it has just lost.
    if (!part || GetResult()->IndexOf(part) >= 0) continue;
    if (!Test) part->ParZar = true;
    TestPart(part);
  }
}

void TFindParcelyNoParZar::TestPart(Tgis_ParcelaCast* part) {
  const double v = part->GetVymera();
  // The official area is in hectares, the drawn one in m2: 0.004 ha is 40 m2 and falls under a
  // limit of 50. An official area of 0 proves nothing, so then only the drawn one counts.
  if (!((v > 0 && v * 10000 < MinArea) || std::fabs(part->GetPlocha()) < MinArea)) return;
  double official = 0;
  double drawn = 0;
  bool byOfficial = v > 0;
  std::vector<Tgis_ParcelaCast*> cluster;
  std::unordered_set<Tgis_ParcelaCast*> seen;
  std::vector<Tgis_ParcelaCast*> next{part};
  seen.insert(part);
  while (!next.empty()) {
    Tgis_ParcelaCast* q = next.back();
    next.pop_back();
    official += q->GetVymera() * 10000;
    drawn += std::fabs(q->GetPlocha());
    // One part without an official area makes the official sum incomplete, so from here on the
    // drawn sum alone decides.
    if (q->GetVymera() == 0) byOfficial = false;
    // With a limit of 50, official areas of 30 and 40 m2 give 70, but if the drawn sum is only 45
    // the search goes on. Returning here leaves every flag as it was, since flags are cleared only
    // after the walk.
    if ((!byOfficial || official >= MinArea) && drawn >= MinArea) return;  // big enough
    // Its official area has been counted, but it has no lines to follow and is not listed.
    if (q->GetNoGeometry()) continue;
    cluster.push_back(q);
    TPolyLineAreaElement* area = WalkedArea(q);
    if (!area) continue;
    for (TPolyElement* line : LinesOf(area)) {
      // Passing false lets parts without ParZar count as neighbours, so flags cleared earlier in
      // the run do not change how far a cluster spreads.
      if (!LineKeepsGroup(line, false)) continue;
      for (Tgis_ParcelaCast* neighbour : PartsAlongLine(line))
        if (seen.insert(neighbour).second) next.push_back(neighbour);
    }
  }
  for (Tgis_ParcelaCast* small : cluster) {
    if (!Test) small->ParZar = false;
    if (GetResult()->IndexOf(small) < 0) GetResult()->AddAndUpdateRect(small);
  }
}

bool TFindParcelyNoParZar::IsIslandArea(Tgis_ParcelaCast* part) {
  if (part->GetNoGeometry()) return true;
  // One line with the same group on both sides is enough to say no; the lines of holes are tested
  // too.
  for (TAreaElement* area : AreasOfGeometry(part->GetGeometry()))
    for (TPolyElement* line : LinesOf(area))
      if (LineKeepsGroup(line, false)) return false;
  return true;
}

void TFindParcelyNoParZar::DescribeProperties(PropertyBuilder<TFindParcelyNoParZar>& b) {
  using C = TFindParcelyNoParZar;
  b.Boolean("Test", &C::Test, &C::Test);
  b.Float("MinArea", &C::MinArea, &C::MinArea);
  b.String("Comment", &C::Comment, &C::Comment);
  b.Element<TRectEntity>("Result", &C::GetResult, &C::SetResult);
}

}  // namespace ulmar
