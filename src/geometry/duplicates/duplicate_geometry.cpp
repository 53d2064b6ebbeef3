/*
 * Removes duplicates from the input layer. The line tool goes by ownership alone: it frees a line
 * element whose geometry has another owner in the layer, then drops repeated entries from the
 * list. The area and point tools share one course: check the layer, build a tree and two result
 * entities, look up the neighbours of each element not yet classified, and put those that coincide
 * into ERR or ERR_N, depending on whether their properties agree. Only ERR is freed, after the
 * search, and then the helpers go. The element visited first is the one that stays.
 */
#include "geometry/duplicates/duplicate_geometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/index/qtree_tools.h"
#include "geometry/index/qtree_walker.h"
#include "geometry/layers/geometry_elements.h"
#include "geometry/layers/imported_classes.h"
#include "geometry/plane/points.h"
#include "geometry/shapes/geometry.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "model/text/text_helpers.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFreeDuplicateGeometryLines, "duplicates")
ULMAR_DEFINE_CLASS(TFreeDuplicateGeometry, "duplicates")
ULMAR_DEFINE_CLASS(TFreeDuplicateGeometryAreas, "duplicates")
ULMAR_DEFINE_CLASS(TFreeDuplicateGeometryPoints, "duplicates")

// ---- lines ----

void TFreeDuplicateGeometryLines::DescribeProperties(
    PropertyBuilder<TFreeDuplicateGeometryLines>& b) {
  using T = TFreeDuplicateGeometryLines;
  b.Boolean("WithoutPrompt", &T::WithoutPrompt, &T::WithoutPrompt);
  // Published for reading only and never stored, as each run counts again from 0.
  b.Integer("Duplicates", &T::Duplicates, nullptr).StoredNever();
  b.Integer("MultipleOwnership", &T::MultipleOwnership, nullptr).StoredNever();
}

void TFreeDuplicateGeometryLines::DoIt() {
  TTool::DoIt();
  Duplicates = 0;
  MultipleOwnership = 0;
  auto* layer = dynamic_cast<TEntity*>(GetInput());
  if (!layer || layer->ElementsCount() == 0) return;
  const int last = layer->GetLastIndex();
  StartProgress("Odstranění duplicitních linií", 0, last);
  SetProgressText("žádné duplicity...");
  // The sister line elements live in the exchange folder, which installs their class.
  const ClassInfo* fenra = GetImportedClasses().SisterLineElement;
  // Backwards, so that freeing a child leaves the lower indices as they were. Of several sister
  // line elements with one geometry the earliest stays: with three at 2, 5 and 9, the one at 9
  // goes, then 5, and by 2 no other owner is left in the layer.
  for (int i = last; i >= 0; --i) {
    SetProgress(i);
    if (i % 50 == 0) ProcessPendingMessages();
    if (i >= layer->ElementsCount()) continue;  // freeing took more than one child
    auto* element = dynamic_cast<TGeometryElement*>(layer->Get(i));
    // While no sister class is installed nothing passes this test, and the run only removes the
    // repeated entries further down.
    if (!element || !fenra || !element->InheritsFrom(fenra)) continue;
    TGeometry* g = element->GetGeometry();
    if (!g) continue;
    bool shared = false;
    for (int k = 0; k < g->GetOwnersCount() && !shared; ++k) {
      TEntity* owner = g->GetOwnerEntity(k);
      // Owners outside this layer do not count: a geometry shared with another layer is no
      // duplicate here.
      shared = owner && owner != element && owner->IsMyOwner(layer);
    }
    if (!shared) continue;
    element->Free();
    ++Duplicates;
    SetProgressText("duplicity: " + IntToStr(Duplicates));
  }
  // Elements held more than once keep their first place; the list is compacted in place, so
  // that nothing is freed (a child without an owner list would not survive a refill).
  std::unordered_set<const TElement*> seen;
  std::vector<int> extra;
  for (int i = 0; i < layer->ElementsCount(); ++i)
    if (!seen.insert(layer->Get(i)).second) extra.push_back(i);
  // The indices in extra rise, so removing from its end keeps the remaining ones valid. Children A
  // B A A give 2 and 3; 3 is removed, then 2, and A B remains.
  for (auto it = extra.rbegin(); it != extra.rend(); ++it) layer->RemoveElementIndex(*it);
  MultipleOwnership = static_cast<int32_t>(extra.size());
  EndProgress();
  if (!WithoutPrompt)
    ShowMessage(layer->GetName() + " Bylo odstraněno " + IntToStr(Duplicates) + " duplicit, " +
                IntToStr(MultipleOwnership) + " násobných vlastnictví");
}

// ---- what areas and points share ----

void TFreeDuplicateGeometry::DescribeProperties(PropertyBuilder<TFreeDuplicateGeometry>& b) {
  using T = TFreeDuplicateGeometry;
  b.Boolean("WithoutPrompt", &T::WithoutPrompt, &T::WithoutPrompt);
  b.String("Params", &T::GetParams, &T::SetParams);
}

// Compares the texts exactly, so "1" and "1.0" disagree. The names are those split by Prepare;
// Params changed during a run takes effect in the next one.
bool TFreeDuplicateGeometry::Agree(TElement* a, TElement* b) {
  for (const std::string& name : names_)
    if (a->GetPropertyStringByName(name) != b->GetPropertyStringByName(name)) return false;
  return true;
}

// On false the layer is null, and with WithoutPrompt nothing tells the user why the run ended.
bool TFreeDuplicateGeometry::CheckLayer(TEntity*& layer) {
  layer = dynamic_cast<TEntity*>(GetInput());
  if (layer) return true;
  if (!WithoutPrompt) ShowMessage(GetName() + "Input není nastaven nebo není entitou");
  return false;
}

// Has to come before Near, Agree and Classify, which work with the tree, the names and the two
// entities set up here. It calls Finish first to clear whatever an earlier run that did not reach
// its end may have left. Without a tree Near finds nothing.
void TFreeDuplicateGeometry::Prepare(TEntity* layer) {
  Finish();
  TRectEntityQTree* tree = IndexChildren(layer, "LEVEL QT", true);
  if (tree) AddElement(tree);
  tree_ = tree;
  names_ = SplitCommaList(Params);
  auto make = [&](const char* name) {
    auto* e = New<TOwnerEntity>();
    e->SetName(name);
    AddElement(e);
    return e;
  };
  err_ = make("ERR");
  err_n_ = make("ERR_N");
}

bool TFreeDuplicateGeometry::Classified(TElement* e) const { return classified_.count(e) > 0; }

// Gives candidates only; the callers make the exact test. The list is complete before it is
// returned, so they can classify elements while going through it without disturbing the walker. A
// point is looked up as a rectangle with equal corners.
std::vector<TGeometryElement*> TFreeDuplicateGeometry::Near(TElement* self, double x1, double y1,
                                                            double x2, double y2,
                                                            double tolerance) {
  std::vector<TGeometryElement*> near;
  if (!Tree()) return near;
  TQTreeWalker walker;
  // The walker meets an element once for every leaf that holds it.
  for (TElement* n = walker.GetFirstElementForRectangle(Tree(), x1, y1, x2, y2, tolerance); n;
       n = walker.GetNextElement())
    if (auto* f = dynamic_cast<TGeometryElement*>(n);
        f && f != self && std::find(near.begin(), near.end(), f) == near.end())
      near.push_back(f);
  return near;
}

// A verdict holds for the whole run. The callers skip classified elements both as the one compared
// and as its neighbour, so once A has marked B, B cannot mark A, and one of the pair always stays.
void TFreeDuplicateGeometry::Classify(TElement* e, bool agree) {
  classified_.insert(e);
  (agree ? err_ : err_n_).Get()->AddElement(e);
}

void TFreeDuplicateGeometry::FreeDuplicates(const std::string& text, int32_t count,
                                            bool confirm_without_params) {
  TEntity* err = err_.Get();
  SetProgress(0);
  SetMaxProgress(err->GetLastIndex());
  SetProgressText(text + IntToStr(count));
  // An empty Params makes every pair agree: only a confirmed run deletes by it.
  if (confirm_without_params && names_.empty() && !WithoutPrompt && err->ElementsCount() > 0 &&
      !Confirm(GetName() + " Params nejsou zadány: odstranit " + IntToStr(err->ElementsCount()) +
               " duplicit?"))
    return;
  // Backwards, with the count read again each time, because one Free may take more than its own
  // element out of the list.
  for (int i = err->GetLastIndex(); i >= 0; --i) {
    if (i >= err->ElementsCount()) continue;
    err->Get(i)->Free();
  }
}

// The null tests let this run when nothing was prepared, as on the first call from Prepare. The
// classified set holds bare addresses, so it is emptied here before a new element could turn up at
// an old address.
void TFreeDuplicateGeometry::Finish() {
  for (TElement* e : {static_cast<TElement*>(tree_.Get()), static_cast<TElement*>(err_.Get()),
                      static_cast<TElement*>(err_n_.Get())})
    if (e) FreeElement(e);
  classified_.clear();
}

// ---- areas ----

void TFreeDuplicateGeometryAreas::DescribeProperties(
    PropertyBuilder<TFreeDuplicateGeometryAreas>& b) {
  using T = TFreeDuplicateGeometryAreas;
  b.Boolean("down", &T::down, &T::down);
  b.Integer("Internal", &T::Internal, nullptr).StoredNever();
  b.Integer("External", &T::External, nullptr).StoredNever();
}

std::string TFreeDuplicateGeometryAreas::PositionalName(int n) {
  switch (n) {
    case 0: return "Params";
    case 1: return "WithoutPrompt";
    case 2: return "Down";
    default: return "";
  }
}

namespace {

// Sorting by x, then y, makes the starting vertex and the direction irrelevant. The closed ring
// (0,0) (1,0) (1,1) (0,1) (0,0) loses its fifth vertex and gives the same list as the open ring
// started at (1,1). The closing vertex is recognised only when exactly equal to the first.
std::vector<TDoubleCoord> Vertices(TPolyElement* p) {
  std::vector<TDoubleCoord> v;
  v.reserve(static_cast<size_t>(std::max(p->GetCoordsCount(), 0)));
  for (int i = 0; i < p->GetCoordsCount(); ++i) v.push_back({p->GetX(i), p->GetY(i)});
  // A closing vertex repeats the first one.
  if (v.size() > 1 && v.front().X == v.back().X && v.front().Y == v.back().Y) v.pop_back();
  std::sort(v.begin(), v.end(), [](const TDoubleCoord& a, const TDoubleCoord& b) {
    return a.X < b.X || (a.X == b.X && a.Y < b.Y);
  });
  return v;
}

// Compares position by position, so both lists must come sorted from Vertices.
bool SameVertices(std::vector<TDoubleCoord> a, std::vector<TDoubleCoord> b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].X - b[i].X) > 1e-6 || std::fabs(a[i].Y - b[i].Y) > 1e-6) return false;
  return true;
}

// Gives a single area and a multi-area the same form. Any other geometry, or null, gives an empty
// list, with which Duplicate can find no hit and so returns false.
std::vector<TAreaElement*> Parts(TGeometry* g) {
  std::vector<TAreaElement*> parts;
  if (auto* multi = dynamic_cast<TMultiAreaElement*>(g)) {
    for (int i = 0; i < multi->ElementsCount(); ++i)
      if (TAreaElement* a = multi->GetAreaElement(i)) parts.push_back(a);
  } else if (auto* a = dynamic_cast<TAreaElement*>(g)) {
    parts.push_back(a);
  }
  return parts;
}

}  // namespace

bool TFreeDuplicateGeometryAreas::SameArea(TAreaElement* a, TAreaElement* b) {
  if (!a || !b) return false;
  const double area_a = std::fabs(a->GetArea()), area_b = std::fabs(b->GetArea());
  // The sign of the area is dropped, as it may depend on the direction. The tolerance grows with
  // the size: 0.002 for an area of 2,000,000, but never under 1e-9. This test also tells apart
  // outlines that join the same vertices in a different order, which the sorted lists cannot.
  if (std::fabs(area_a - area_b) > 1e-9 * std::max(1.0, area_a)) return false;
  return SameVertices(Vertices(a), Vertices(b));
}

// Each part of f must have its reference point inside g and match one of g's outlines. some_hit
// lets the caller tell an overlap from a mere neighbour: if one of f's two parts matches and the
// other lies outside g, the result is false but some_hit is true. Outlines of g without a
// counterpart in f do not matter.
bool TFreeDuplicateGeometryAreas::Duplicate(TGeometry* g, TGeometry* f, bool& some_hit) {
  some_hit = false;
  bool all = true;
  const std::vector<TAreaElement*> outlines = Parts(g);
  for (TAreaElement* part : Parts(f)) {
    const bool hit = g->IsHitByXY(part->GetRefX(), part->GetRefY(), 0);
    some_hit = some_hit || hit;
    bool same = false;
    for (TAreaElement* outline : outlines) same = same || SameArea(outline, part);
    all = all && hit && same;
  }
  return all && some_hit;
}

void TFreeDuplicateGeometryAreas::DoIt() {
  TTool::DoIt();
  Internal = External = 0;
  TEntity* layer = nullptr;
  if (!CheckLayer(layer)) return;
  // The first child alone decides whether the layer is taken as one of areas.
  auto* first = layer->ElementsCount() ? dynamic_cast<TGeometryElement*>(layer->Get(0)) : nullptr;
  if (!first || !dynamic_cast<TAreaElement*>(first->GetGeometry())) {
    if (!WithoutPrompt) ShowMessage(GetName() + "Vrstva neobsahuje plochy");
    return;
  }
  StartProgress("Odstranění duplicitních ploch", 0, layer->GetLastIndex());
  SetProgressText("příprava ...");
  Prepare(layer);
  SetProgressText("Odstranění interních překryvů...");
  auto count_text = [&] {
    SetProgressText("internal: " + IntToStr(Internal) + "/ external: " + IntToStr(External));
  };
  // Internal overlaps: a later part whose reference point lies in an earlier part.
  ElementPtr<TOwnerEntity> internal(New<TOwnerEntity>());
  internal->SetName("Internal Err");
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    SetProgress(i);
    count_text();
    ProcessPendingMessages();
    if (i >= layer->ElementsCount()) break;
    auto* e = dynamic_cast<TGeometryElement*>(layer->Get(i));
    if (!e || Classified(e)) continue;
    auto* multi = dynamic_cast<TMultiAreaElement*>(e->GetGeometry());
    if (!multi || multi->ElementsCount() < 2) continue;
    internal->FreeAll();
    // Caught parts wait in internal until both loops are done, so a and b stay valid meanwhile. A
    // part already caught neither catches others nor is caught again. If part 0 holds the
    // reference points of parts 1 and 2, both are freed and part 0 stays.
    for (int a = 0; a + 1 < multi->ElementsCount(); ++a) {
      TAreaElement* part = multi->GetAreaElement(a);
      if (!part || internal->IndexOf(part) >= 0) continue;
      bool caught = false;
      for (int b = a + 1; b < multi->ElementsCount(); ++b) {
        TAreaElement* later = multi->GetAreaElement(b);
        if (later && internal->IndexOf(later) < 0 &&
            part->IsHitByXY(later->GetRefX(), later->GetRefY(), 0)) {
          internal->AddElement(later);
          caught = true;
        }
      }
      // One for each part that caught something, however many it caught.
      if (caught) ++Internal;
    }
    for (int k = internal->GetLastIndex(); k >= 0; --k)
      if (k < internal->ElementsCount()) internal->Get(k)->Free();
  }
  internal->FreeAll();
  // External overlaps: another element whose area is the same outline.
  const int count = layer->ElementsCount();
  for (int step = 0; step < count; ++step) {
    // With down and 4 children the order is 3, 2, 1, 0, so of two equal areas the later one is
    // kept instead of the earlier.
    const int i = down ? count - 1 - step : step;
    SetProgress(i);
    count_text();
    ProcessPendingMessages();
    // Goes on instead of breaking off: with down the indices fall, so one beyond a shortened layer
    // can be followed by valid ones.
    if (i >= layer->ElementsCount()) continue;
    auto* e = dynamic_cast<TGeometryElement*>(layer->Get(i));
    if (!e || Classified(e) || !e->GetGeometry() || !Tree()) continue;
    TGeometry* g = e->GetGeometry();
    for (TGeometryElement* f :
         Near(e, e->GetMinX(), e->GetMinY(), e->GetMaxX(), e->GetMaxY(), 1.0)) {
      if (Classified(f) || !f->GetGeometry()) continue;
      bool some_hit = false;
      const bool duplicate = Duplicate(g, f->GetGeometry(), some_hit);
      // No part of f has its reference point inside g, so f only lies nearby and remains open for
      // comparison with other elements.
      if (!some_hit) continue;
      // An overlap that is no duplicate, or one whose properties differ, is left to the user.
      Classify(f, duplicate && Agree(e, f));
      if (!dynamic_cast<TMultiAreaElement*>(f->GetGeometry())) ++External;
    }
  }
  // Freed only now, because the pass above still goes through the layer and the tree by index and
  // pointer.
  FreeDuplicates("Rušení duplicit: ", External, true);
  // Read before Finish, which frees the entity that is counted here.
  const int unsolved = GetErrN()->ElementsCount();
  Finish();
  EndProgress();
  if (!WithoutPrompt)
    ShowMessage(layer->GetName() + " Bylo odstraněno " + IntToStr(Internal) + " interních a " +
                IntToStr(External) + " externích překryvů. " + IntToStr(unsolved) +
                " nelze řešit automaticky.");
}

// ---- points and texts ----

void TFreeDuplicateGeometryPoints::DescribeProperties(
    PropertyBuilder<TFreeDuplicateGeometryPoints>& b) {
  using T = TFreeDuplicateGeometryPoints;
  b.Float("Tolerance", &T::Tolerance, &T::Tolerance);
  b.Integer("Solved", &T::Solved, nullptr).StoredNever();
  b.Integer("Unsolved", &T::Unsolved, nullptr).StoredNever();
}

std::string TFreeDuplicateGeometryPoints::PositionalName(int n) {
  switch (n) {
    case 0: return "Params";
    case 1: return "Tolerance";
    case 2: return "WithOutPrompt";
    default: return "";
  }
}

void TFreeDuplicateGeometryPoints::DoIt() {
  TTool::DoIt();
  Solved = Unsolved = 0;
  TEntity* layer = nullptr;
  if (!CheckLayer(layer)) return;
  auto point_like = [](TGeometry* g) {
    return dynamic_cast<TPointElement*>(g) || dynamic_cast<TTextElement*>(g);
  };
  // The first child decides whether the run goes ahead and which word the progress shows. Points
  // and texts may still be mixed in the layer and are compared with each other.
  auto* first = layer->ElementsCount() ? dynamic_cast<TGeometryElement*>(layer->Get(0)) : nullptr;
  if (!first || !point_like(first->GetGeometry())) {
    if (!WithoutPrompt) ShowMessage(GetName() + "Vrstva neobsahuje body nebo texty");
    return;
  }
  const std::string kind = dynamic_cast<TPointElement*>(first->GetGeometry()) ? "bodů" : "textů";
  StartProgress("Odstranění duplicitních " + kind, 0, layer->GetLastIndex());
  SetProgressText("příprava ...");
  Prepare(layer);
  SetProgressText("Odstranění interních překryvů...");
  // The default is written into the property itself, so Tolerance reads 1.0 after a run started
  // with 0.
  if (Tolerance == 0) Tolerance = 1.0;
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    SetProgress(i);
    SetProgressText("nejde: " + IntToStr(Unsolved) + "/ jde: " + IntToStr(Solved));
    ProcessPendingMessages();
    if (i >= layer->ElementsCount()) break;
    auto* e = dynamic_cast<TGeometryElement*>(layer->Get(i));
    // Classified elements no longer look for neighbours, so closeness is not passed on. With
    // tolerance 1 and points at x = 0, 0.8 and 1.6, the first marks the second, and the third
    // stays because it is 1.6 away from the first.
    if (!e || Classified(e) || !point_like(e->GetGeometry()) || !Tree()) continue;
    const double x = e->GetGeometry()->GetRefX(), y = e->GetGeometry()->GetRefY();
    for (TGeometryElement* f : Near(e, x, y, x, y, Tolerance)) {
      if (Classified(f) || !f->GetGeometry()) continue;
      // The tree is asked about a rectangle, so the true distance decides here. A point 0.9 away
      // in both x and y is about 1.27 off and does not count at tolerance 1; neither does one
      // exactly 1 away.
      if (!(Distance(x, y, f->GetGeometry()->GetRefX(), f->GetGeometry()->GetRefY()) < Tolerance))
        continue;
      const bool agree = Agree(e, f);
      Classify(f, agree);
      ++(agree ? Solved : Unsolved);
    }
  }
  // With false no question is asked, even when Params is empty and closeness alone has decided.
  FreeDuplicates("Rušení duplicit: ", Solved, false);
  Finish();
  EndProgress();
  if (!WithoutPrompt)
    ShowMessage(layer->GetName() + " Bylo odstraněno " + IntToStr(Solved) + " duplicit - " +
                IntToStr(Unsolved) + " nelze řešit automaticky.");
}

}  // namespace ulmar
