/*
 * Turns lines into areas and matches them with elements by point lookups, in three tools that
 * share the helpers at the top. BuildAreas makes areas from lines, MakeFinder puts a quadtree over
 * a collection, and FindAt asks it what lies under a point. The repair tool cleans its lines if
 * need be, tries to replace just the touched areas and else rebuilds the layer. The overlay tool
 * looks up new areas in both old layers; the label tool looks up points in the new areas. Built
 * areas, trees and finders become children of the running tool, which callers free early through
 * FreeElement.
 */
#include "geometry/rebuild/area_rebuild.h"

#include <algorithm>
#include <set>
#include <vector>

#include "geometry/checks/geometry_checks.h"
#include "geometry/duplicates/duplicate_geometry.h"
#include "geometry/extraction/line_extractor.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/rebuild/line_network.h"
#include "geometry/rebuild/touched_areas.h"
#include "geometry/shapes/line_chain.h"
#include "geometry/shapes/poly_elements.h"
#include "geometry/topology/areas_from_lines.h"
#include "model/core/world_hooks.h"
#include "model/values/value_lists.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TAreaLayerReconstruction, "area_rebuild")
ULMAR_DEFINE_CLASS(TIntegrateAreaLayers, "area_rebuild")
ULMAR_DEFINE_CLASS(TCreateAreasFromLinesAndPoints, "area_rebuild")

bool RunToolByName(const std::string& class_name, TElement* input, bool no_progress,
                   TElement** output) {
  // An unknown name gives a null class and a null element, and dynamic_cast passes the null on. An
  // object that is no tool is freed here, since nothing else holds it. On false *output is not
  // written, so the caller has to set it beforehand.
  const ClassInfo* cls = GetUlmarClass(class_name);
  TElement* made = cls ? cls->Create() : nullptr;
  auto* tool = dynamic_cast<TTool*>(made);
  if (!tool) {
    if (made) made->Free();
    return false;
  }
  tool->SetNoProgress(no_progress);
  tool->SetInput(input);
  tool->DoIt();
  // True tells that the tool ran, not that it gave something: *output may still be null.
  TElement* result = FreeToolKeepingOutput(tool);
  if (output)
    *output = result;
  else if (result && result != input && result->NoOwners())
    result->Free();  // a tool that answers with its input (the line cleaner) leaves it be
  return true;
}

namespace {

// Null and entities without a rectangle are passed over, so callers may hand in the result of a
// failed cast.
void UpdateRect(TEntity* e) {
  if (auto* rect = dynamic_cast<TRectEntity*>(e)) rect->ResetAndUpdate();
}

// A cleaning tool run on the layer with WithoutPrompt, under the caller's progress setting.
template <class Tool>
void RunQuietly(TTool& caller, TEntity* layer) {
  // The tool changes the layer in place and nothing is read back from it, so it can go when the
  // function ends.
  ElementPtr<Tool> tool(New<Tool>());
  tool->WithoutPrompt = true;
  tool->SetNoProgress(caller.GetNoProgress());
  tool->SetInput(layer);
  tool->DoIt();
}

// Areas from clean lines, its output (a TAreaString) made a child of the holder.
TEntity* BuildAreas(TTool& holder, TElement* lines) {
  ElementPtr<TAreasFromClearLines> builder(New<TAreasFromClearLines>());
  builder->SetNoProgress(holder.GetNoProgress());
  builder->SetInput(lines);
  builder->DoIt();
  // The output is taken off the builder before the builder goes at the end of the function; the
  // areas then outlive it under the holder. When the builder gave no entity the result is null,
  // and callers must test for it.
  auto* areas = dynamic_cast<TEntity*>(builder->GetOutput());
  builder->SetOutput(nullptr);
  if (areas) holder.AddElement(areas);
  return areas;
}

// The vertices of a line read from its smaller end, so that a line and its reverse meet.
std::vector<double> VertexKey(TPolyLineElement* line) {
  std::vector<double> forward, backward;
  const int n = line->GetCoordsCount();
  for (int i = 0; i < n; ++i) {
    forward.insert(forward.end(), {line->GetX(i), line->GetY(i)});
    backward.insert(backward.end(), {line->GetX(n - 1 - i), line->GetY(n - 1 - i)});
  }
  // The smaller of the two readings is the key. The line (5,0)-(0,0) reads 5,0,0,0 forward and
  // 0,0,5,0 backward, so it gets the key 0,0,5,0, the same as (0,0)-(5,0). Coordinates are
  // compared exactly: lines that differ in one vertex or by a rounding error have different keys.
  return std::min(forward, backward);
}

// The tree and the finder both become children of the holder. To drop them early, fetch the tree
// through the finder's GetInput before the finder is freed. Null means that there is no tree,
// which FindAt answers with nothing found.
TFindRectEntityInQTreeByXY* MakeFinder(TTool& holder, TEntity* source, const std::string& name) {
  TRectEntityQTree* tree = IndexChildren(source, name, true);
  if (!tree) return nullptr;
  holder.AddElement(tree);
  auto* finder = New<TFindRectEntityInQTreeByXY>();
  holder.AddElement(finder);
  finder->SetInput(tree);
  return finder;
}

// One lookup: the point goes in through X and Y, DoIt searches, and the answer is read from the
// output. The finder holds one query at a time. Callers cast the result to the type they expect,
// so a null finder, a miss and a wrong type look the same to them.
TElement* FindAt(TFindRectEntityInQTreeByXY* finder, double x, double y) {
  if (!finder) return nullptr;
  finder->X = x;
  finder->Y = y;
  finder->DoIt();
  return finder->GetOutput();
}

// Ten times the cleaner's snap distance: lines and points nearer than this count as meeting
// when deciding whether a partial rebuild is the whole one.
constexpr double kMeetDistance = 0.1;

}  // namespace

// ---- an area layer repaired from its lines ----

void TAreaLayerReconstruction::DescribeProperties(PropertyBuilder<TAreaLayerReconstruction>& b) {
  using T = TAreaLayerReconstruction;
  b.Element<TEntity>("Lines", &T::GetLines, &T::SetLines);
  b.Element<TEntity>("Areas", &T::GetAreas, &T::SetAreas);
  b.String("Comment", &T::Comment, &T::Comment);
}

// Settles the lines first, because the new areas are faces of them. A missing or empty layer ends
// the run with a message before the result fields are reset, so LinesCleaned and PartialAreas then
// still tell of the run before.
void TAreaLayerReconstruction::DoIt() {
  TTool::DoIt();
  const std::string text = "Rekonstrukce ploch vyžaduje funkčni vrstvu ";
  if (!GetLines() || GetLines()->ElementsCount() == 0) {
    ShowMessage(text + "linií");
    return;
  }
  if (!GetAreas() || GetAreas()->ElementsCount() == 0) {
    ShowMessage(text + "ploch");
    return;
  }
  StartProgress(Comment, 0, 0);
  LinesCleaned = false;
  PartialAreas = -1;
  LineNetwork net;
  // Read comes before the test because the test works on the arrays that Read fills. Without
  // Partial neither runs: clean stays false, the lines are cleaned and the whole layer is rebuilt.
  bool clean = Partial && net.Read(GetLines()) && net.NeedsNoCleaning(kMeetDistance);
  if (clean) {
    UpdateRect(GetLines());
  } else {
    ReconstructLines();
    // Cleaned, the lines may now meet only at shared ends: the areas away from the mended
    // lines are still theirs.
    if (Partial) {
      // A fresh network is needed because Read adds to what is there: a line still indexed from
      // the first reading would count as a repeat and make the second one fail.
      net = LineNetwork();
      clean = net.Read(GetLines()) && net.NeedsNoCleaning(kMeetDistance);
    }
  }
  // The partial way is tried only on a network found clean. When it returns false no element has
  // been given a new area yet, so the whole rebuild can start from the old ones.
  if (!clean || !ReplaceTouchedAreas(net)) ReconstructAreas();
  EndProgress();
}

// Elements are changed only after a round in which no face was answered with Grow or Whole; until
// then the work is done on built copies that can be thrown away.
bool TAreaLayerReconstruction::ReplaceTouchedAreas(const LineNetwork& net) {
  TouchedAreas plan(net, kMeetDistance);
  if (!plan.Sort(GetAreas())) return false;
  // Where nearly every area was touched the whole rebuild is the shorter way.
  const size_t touched_count = plan.GetTouched().size();
  // The limit is three quarters of the areas: with 3 kept, 9 touched go on (36 > 36 is false) and
  // 10 touched give up (40 > 39).
  if (4 * touched_count > 3 * (touched_count + plan.GetKept().size())) return false;
  SetProgressText("Rekonstrukce ploch ...přeplochování");
  const std::vector<TouchedAreas::Touched>& touched = plan.GetTouched();
  // Each round that finds lines near a face not taken takes them in and builds again.
  for (int round = 0; round < 4; ++round) {
    std::vector<TAreaElement*> found;
    TEntity* built = nullptr;
    TFindRectEntityInQTreeByXY* finder = nullptr;
    bool grow = false, whole = false;
    if (!touched.empty()) {
      // Asked for again in each round, since the check of the round before may have widened the
      // set of near lines.
      ElementPtr<TRectEntity> near(plan.NearLines());
      built = BuildAreas(*this, near.get());
      finder = built ? MakeFinder(*this, built, "LEVEL QT") : nullptr;
      // The list found runs in step with touched, a null face included, and the handout below
      // relies on equal indices. Whole ends the loop at once because the round is lost, while Grow
      // lets it go on, so that the remaining faces are checked in the same round.
      for (const TouchedAreas::Touched& t : touched) {
        auto* face = dynamic_cast<TAreaElement*>(FindAt(finder, t.x, t.y));
        const TouchedAreas::Verdict v = plan.Check(face, t.x, t.y);
        whole = v == TouchedAreas::Verdict::Whole;
        grow = grow || v == TouchedAreas::Verdict::Grow;
        if (whole) break;
        found.push_back(face);
      }
    }
    if (!grow && !whole) {
      SetProgressText("Rekonstrukce ploch ...Záměna ploch");
      // With no touched area this is reached in the first round with nothing built: the kept areas
      // get their reference points and PartialAreas becomes 0, not -1.
      for (const TouchedAreas::Touched& k : plan.GetKept()) {
        k.old_area->SetAbsRefX(k.x);
        k.old_area->SetAbsRefY(k.y);
      }
      used_.clear();
      for (size_t i = 0; i < touched.size(); ++i)
        GiveArea(touched[i].element, touched[i].old_area, found[i]);
      used_.clear();
      PartialAreas = static_cast<int32_t>(touched.size());
      return true;
    }
    if (finder) {
      // The failed round is cleared away, the tree first because it is reached through the finder.
      // After a round that succeeds they stay children of the tool.
      if (TElement* tree = finder->GetInput()) FreeElement(tree);
      FreeElement(finder);
    }
    if (built) FreeElement(built);
    if (whole) return false;
  }
  // The fourth round still wanted more lines, so the whole rebuild takes over.
  return false;
}

// Works on the layer in place. Invalid lines go before the line cleaner runs and once more at the
// end, so that those left by cleaning or by the removal of duplicates go too. The rectangles are
// renewed after lines were removed, to match what is left.
void TAreaLayerReconstruction::ReconstructLines() {
  TEntity* lines = GetLines();
  if (!lines) return;
  LinesCleaned = true;
  SetProgressText("Rekonstrukce linií ...čištění");
  RunQuietly<TClearNoValidLines>(*this, lines);
  UpdateRect(lines);
  // Without the line cleaner (a package without the joiners) the lines are taken as they are.
  RunToolByName("TClearLines", lines, GetNoProgress());
  SetProgressText("Rekonstrukce linií ...odstranění duplicit");
  RunQuietly<TFreeDuplicateGeometryLines>(*this, lines);
  RunQuietly<TClearNoValidLines>(*this, lines);
  UpdateRect(lines);
}

// Builds areas from the whole line layer, then walks the area layer and swaps them in one by one.
// If nothing could be built, the area layer stays as it is.
void TAreaLayerReconstruction::ReconstructAreas() {
  TEntity* lines = GetLines();
  TEntity* layer = GetAreas();
  if (!lines || !layer) return;
  SetProgressText("Rekonstrukce ploch ...přeplochování");
  UpdateRect(lines);
  TEntity* built = BuildAreas(*this, lines);
  if (!built) return;
  SetProgressText("Rekonstrukce ploch ...tvorba QTree");
  TFindRectEntityInQTreeByXY* finder = MakeFinder(*this, built, "LEVEL QT");
  // ReplaceArea searches through this member, so it must be set before the loop. If it is null,
  // the lookups find nothing and the elements keep their old areas.
  finder_ = finder;
  used_.clear();
  SetProgressText("Rekonstrukce ploch ...Záměna ploch");
  SetMaxProgress(layer->GetLastIndex());
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    SetProgress(i);
    ProcessPendingMessages();
    // Handling pending messages can run other code that shortens the layer, so the index is
    // checked again before it is used.
    if (i >= layer->ElementsCount()) break;
    auto* element = dynamic_cast<TGeometryElement*>(layer->Get(i));
    if (!element) {
      ShowMessage("Vrstva ploch neobsahuje Geometry elementy, končíme...");
      break;
    }
    TGeometry* g = element->GetGeometry();
    // An element without geometry is skipped, but a geometry that is no area ends the loop.
    // Elements before that one already have their new areas.
    if (!g) continue;
    auto* area = dynamic_cast<TAreaElement*>(g);
    if (!area) {
      ShowMessage("Vrstva ploch neobsahuje plochy jako geometrii, končíme...");
      break;
    }
    if (auto* multi = dynamic_cast<TMultiAreaElement*>(area)) {
      // The parts are listed beforehand because ReplaceArea frees parts and inserts others in the
      // multi-area being walked. Weak references turn null for a part that has gone in the
      // meantime, and such a part is skipped.
      std::vector<TWeakRef<TAreaElement>> parts;
      parts.reserve(multi->ElementsCount());
      for (int k = 0; k < multi->ElementsCount(); ++k) parts.emplace_back(multi->GetAreaElement(k));
      for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if (TAreaElement* part = it->Get()) ReplaceArea(element, part);
    } else {
      ReplaceArea(element, area);
    }
  }
  used_.clear();
}

void TAreaLayerReconstruction::ReplaceArea(TGeometryElement* element, TAreaElement* old_area) {
  GiveArea(
      element, old_area,
      dynamic_cast<TAreaElement*>(FindAt(finder_.Get(), old_area->GetRefX(), old_area->GetRefY())));
}

void TAreaLayerReconstruction::GiveArea(TGeometryElement* element, TAreaElement* old_area,
                                        TAreaElement* found) {
  const double x = old_area->GetRefX(), y = old_area->GetRefY();
  // No element is left without its area: one that finds no free new area keeps the old one.
  if (!found || used_.count(found)) {
    PostProtocolText("NewArea lost: " + element->GetName());
    return;
  }
  // One new area goes to one element. If the old reference points of two elements fall into the
  // same new area, the first takes it and the second keeps its old area and is named in the
  // protocol.
  used_.insert(found);
  found->SetAbsRefX(x);
  found->SetAbsRefY(y);
  PutAreaInPlace(element, old_area, found);
}

void PutAreaInPlace(TGeometryElement* element, TAreaElement* old_area, TAreaElement* found) {
  // Copied first, because the multi-area branch frees old_area.
  found->FixedArea = old_area->FixedArea;
  found->FixedAreaIndex = old_area->FixedAreaIndex;
  auto* multi = ElementAs<TMultiAreaElement>(element->GetGeometry());
  if (multi && multi != old_area) {
    // The index must be read before the old part is freed. For parts A, B, C with B replaced it is
    // 1, and the new part goes in at 1, between A and C. A part that is not found gives a negative
    // index, and the new area goes to the end.
    const int index = multi->IndexOf(old_area);
    multi->FreeElement(old_area);
    multi->InsertElement(index < 0 ? multi->ElementsCount() : index, found);
    multi->ResetAndUpdate();
    element->Update();
    return;
  }
  // Reached for a plain area, and also when old_area is itself the element's whole multi-area.
  element->SetGeometry(found);
}

// ---- two area layers overlaid ----

void TIntegrateAreaLayers::DescribeProperties(PropertyBuilder<TIntegrateAreaLayers>& b) {
  using T = TIntegrateAreaLayers;
  b.Element<TEntity>("Lines1", &T::GetLines1, &T::SetLines1);
  b.Element<TEntity>("Lines2", &T::GetLines2, &T::SetLines2);
  b.Element<TEntity>("Areas1", &T::GetAreas1, &T::SetAreas1);
  b.Element<TEntity>("Areas2", &T::GetAreas2, &T::SetAreas2);
  b.Boolean("CHangeGeometryOnly", &T::CHangeGeometryOnly, &T::CHangeGeometryOnly);
  b.String("Comment", &T::Comment, &T::Comment);
}

void TIntegrateAreaLayers::DoIt() {
  TTool::DoIt();
  // An output set by the caller is kept and added to; otherwise the tool makes one and holds it as
  // a child.
  if (!GetOutput()) {
    auto* output = New<TOwnerEntity>();
    AddElement(output);
    SetOutput(output);
  }
  if (Comment.empty()) Comment = "Area layers integration";
  const std::string missing = "chybí nebo je prázdná!";
  if (!GetAreas1() || GetAreas1()->ElementsCount() == 0) {
    ShowMessage(Comment + " Areas1 " + missing);
    return;
  }
  if (!GetAreas2() || GetAreas2()->ElementsCount() == 0) {
    ShowMessage(Comment + " Areas2 " + missing);
    return;
  }
  // The line layers come as a pair: with neither the borders of the areas are used, with both the
  // lines are read, and with just one the run ends with a message.
  NoLines = !GetLines1() && !GetLines2();
  if (!NoLines && (!GetLines1() || !GetLines2())) {
    ShowMessage(Comment + " Lines " + missing);
    return;
  }
  Process();
}

TEntity* TIntegrateAreaLayers::CollectedLines() {
  // A second run frees the lines collected by the first, which the weak reference finds again if
  // they still exist.
  if (TEntity* held = lines_.Get()) FreeElement(held);
  auto* lines = New<TPolyLineCollection>();
  lines->SetName("Lines");
  AddElement(lines);
  lines_ = lines;
  return lines;
}

void TIntegrateAreaLayers::Process() {
  StartProgress(Comment, 0, 0);
  // With both line layers given, the areas are built from both of them.
  FindLines();
  if (TEntity* lines = lines_.Get(); lines && lines->ElementsCount() > 0) MakeAreas();
  EndProgress();
}

void TIntegrateAreaLayers::FindLines() {
  SetProgressText("Hledání linií..");
  TEntity* lines = CollectedLines();
  TEntity* first = NoLines ? GetAreas1() : GetLines1();
  TEntity* second = NoLines ? GetAreas2() : GetLines2();
  // A border of both layers comes twice: one copy is enough.
  std::set<std::vector<double>> seen;
  for (TEntity* source : {first, second}) {
    if (!source) continue;
    ElementPtr<TLineExtractor> extractor(New<TLineExtractor>());
    // The extractor hands out copies, so the lines of the source layers are not the ones collected
    // here. Its own NoDuplicates covers one source; the set above spans both.
    extractor->CopyLines = true;
    extractor->NoDuplicates = true;
    extractor->SetInput(source);
    extractor->DoIt();
    auto* copies = dynamic_cast<TEntity*>(extractor->GetLines());
    for (int i = 0; copies && i < copies->ElementsCount(); ++i)
      if (auto* line = dynamic_cast<TPolyLineElement*>(copies->Get(i));
          line && seen.insert(VertexKey(line)).second)
        lines->AddElement(line);
  }
  UpdateRect(lines);
}

void TIntegrateAreaLayers::MakeAreas() {
  auto* output = dynamic_cast<TEntity*>(GetOutput());
  TEntity* lines = lines_.Get();
  if (!output || !lines) return;
  SetProgressText("Příprava QTree 1...");
  // Both old layers are indexed so that a new area can be traced back to the element it came from.
  TFindRectEntityInQTreeByXY* finder1 = MakeFinder(*this, GetAreas1(), "QT 1");
  SetProgressText("Příprava QTree 2...");
  TFindRectEntityInQTreeByXY* finder2 = MakeFinder(*this, GetAreas2(), "QT 2");
  SetProgressText("Sofistikovaná tvorba ploch...");
  // The lines-to-areas tool comes with line joining; without it the copied lines are taken
  // as noded already.
  TElement* made = nullptr;
  TEntity* built = nullptr;
  if (RunToolByName("TCreateAreasFromLinesTool", lines, GetNoProgress(), &made)) {
    built = dynamic_cast<TEntity*>(made);
    // The made areas go under this tool, as BuildAreas does with its own. A result that is no
    // entity cannot be walked below and is freed if nobody owns it.
    if (built)
      AddElement(built);
    else if (made && made->NoOwners())
      made->Free();
  } else {
    built = BuildAreas(*this, lines);
  }
  SetProgressText("Sofistikovaná tvorba ploch ... FINÁLE");
  if (!built) return;
  SetMaxProgress(built->GetLastIndex());
  for (int i = 0; i < built->ElementsCount(); ++i) {
    SetProgress(i);
    ProcessPendingMessages();
    auto* area = dynamic_cast<TAreaElement*>(built->Get(i));
    if (!area) continue;
    const double x = area->GetRefX(), y = area->GetRefY();
    // The second layer is asked first, so where the layers overlap the new area takes after the
    // element of Areas2; Areas1 is asked only where Areas2 has nothing.
    TElement* source = FindAt(finder2, x, y);
    if (!source) source = FindAt(finder1, x, y);
    if (!source) continue;  // in neither layer
    // A copy is used because one old element may be cut into several new areas, and each needs an
    // element of its own. The copy brings the attributes along, and its geometry is then set to
    // the new area.
    auto* copy = dynamic_cast<TGeometryElement*>(CreateElementCopy(source));
    if (!copy) continue;
    copy->SetGeometry(area);
    output->AddElement(copy);
  }
  UpdateRect(output);
}

// ---- area elements from lines and label points ----

void TCreateAreasFromLinesAndPoints::DescribeProperties(
    PropertyBuilder<TCreateAreasFromLinesAndPoints>& b) {
  using T = TCreateAreasFromLinesAndPoints;
  b.String("AreaClassName", &T::AreaClassName, &T::AreaClassName);
  b.Element<TEntity>("PointsEntity", &T::GetPointsEntity, &T::SetPointsEntity);
  b.Element<TStringListElement>("TransferModel", &T::GetTransferModel, nullptr);
  b.String("Comment", &T::Comment, &T::Comment);
  b.String("CommentAreas", &T::CommentAreas, &T::CommentAreas);
  b.String("CommentModel", &T::CommentModel, &T::CommentModel);
  b.Boolean("NoLines", &T::NoLines, &T::NoLines);
}

TStringListElement* TCreateAreasFromLinesAndPoints::GetTransferModel() {
  return HeldChild<TStringListElement>(TransferModel);
}

TEntity* TCreateAreasFromLinesAndPoints::GetAreasEntity() const {
  return dynamic_cast<TEntity*>(GetOutput());
}

void TCreateAreasFromLinesAndPoints::DoIt() {
  TTool::DoIt();
  // Error is set before each check, so an early return leaves the number of the check that failed:
  // 1 for the lines, 2 for the points, 3 for the class, 4 for an output that is no entity. It
  // becomes 0 once the checks have passed.
  Error = 1;
  auto* lines = dynamic_cast<TEntity*>(GetInput());
  if (!lines || lines->ElementsCount() == 0) return;
  Error = 2;
  if (!GetPointsEntity() || GetPointsEntity()->ElementsCount() == 0) return;
  Error = 3;
  area_class_ = GetUlmarClass(AreaClassName);
  if (!area_class_ || !area_class_->InheritsFrom(TGeometryElement::StaticClass())) return;
  if (GetOutput() && !dynamic_cast<TEntity*>(GetOutput())) {
    Error = 4;
    return;
  }
  if (!GetOutput()) {
    auto* output = New<TGeometryElementCollection>();
    AddElement(output);
    SetOutput(output);
  }
  Error = 0;
  if (Comment.empty()) Comment = GetName();
  StartProgress(Comment, 0, 0);
  CreateAreas();
  CreateModel();
  EndProgress();
}

void TCreateAreasFromLinesAndPoints::CreateAreas() {
  SetProgressText(CommentAreas.empty() ? "Areas" : CommentAreas);
  // Areas from an earlier run are freed before new ones are built, so that runs do not pile up
  // under the tool.
  if (TEntity* old = areas_.Get()) FreeElement(old);
  UpdateRect(dynamic_cast<TEntity*>(GetInput()));
  areas_ = BuildAreas(*this, GetInput());
}

void TCreateAreasFromLinesAndPoints::CreateModel() {
  SetProgressText(CommentModel.empty() ? "Model" : CommentModel);
  TEntity* areas = areas_.Get();
  TEntity* points = GetPointsEntity();
  auto* output = GetAreasEntity();
  if (!areas || !points || !output || !area_class_) return;
  TFindRectEntityInQTreeByXY* finder = MakeFinder(*this, areas, "Areas QT");
  // The child named SA lists the areas already given to a point. It is found again on a later run,
  // so it is emptied before use.
  auto* used = dynamic_cast<TEntity*>(FindOrCreateElementName(TOwnerEntity::StaticClass(), "SA"));
  if (!used) return;
  used->FreeAll();
  TStringListElement* model = GetTransferModel();
  SetMaxProgress(points->GetLastIndex());
  for (int i = 0; i < points->ElementsCount(); ++i) {
    // Progress and messages are handled once in 50 points. The count is checked again right after,
    // since that is when other code may have shortened the layer.
    if (i % 50 == 0) {
      SetProgress(i);
      ProcessPendingMessages();
      if (i >= points->ElementsCount()) break;
    }
    auto* point = dynamic_cast<TRectEntity*>(points->Get(i));
    if (!point) continue;
    auto* area = dynamic_cast<TAreaElement*>(FindAt(finder, point->GetRefX(), point->GetRefY()));
    // The first point in an area makes the element; a second point in the same area is skipped, as
    // is a point outside the areas.
    if (!area || used->IndexOf(area) >= 0) continue;
    used->AddElement(area);
    area->SetAbsRefX(point->GetRefX());
    area->SetAbsRefY(point->GetRefY());
    // With NoLines an area made of lines is turned into a separate shape, while the area itself
    // stays with the tool as the thing searched and marked as used.
    TAreaElement* shape = area;
    if (NoLines)
      if (auto* of_lines = dynamic_cast<TPolyLineAreaElement*>(area))
        shape = of_lines->CreateAreaElement();
    auto* element = dynamic_cast<TGeometryElement*>(area_class_->Create());
    if (!element) {
      // A shape made for this element has no other holder yet and must be freed; the area itself
      // belongs to the tool and must not be.
      if (shape != area) shape->Free();
      continue;
    }
    element->SetGeometry(shape);
    output->AddElement(element);
    for (int k = 0; model && k < model->ElementsCount(); ++k)
      element->SetPropertyStringByName(model->GetString(k),
                                       point->GetPropertyStringByName(model->GetNameAtIndex(k)));
  }
  UpdateRect(output);
  // The finder and its tree go; the areas stay with the tool.
  if (TElement* tree = finder ? finder->GetInput() : nullptr) FreeElement(tree);
  if (finder) FreeElement(finder);
}

}  // namespace ulmar
