/*
 * Brings an annotation layer into step with an input layer, and can be run again on the same
 * output. DoIt works in phases whose order matters: anchors that lost their element are dropped
 * and leave lost anchors, which the next phase ties to what lies there now; only then are labels
 * made for unlabelled elements, so that a retied one gets no second label. Labels still without an
 * anchor are freed at the end, where styles, rectangles and leader lines are also settled. With
 * Link set, new labels become children of the matching labels in the other layer and are placed to
 * their left.
 */
#include "editing/annotations/create_text_annotation.h"

#include <limits>

#include "editing/annotations/annotation_elements.h"
#include "geometry/index/qtree_tools.h"
#include "geometry/plane/segments.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCreateTextAnnotation, "create_text_annotation")

namespace {

// A label sits on its anchor within this distance of its centre.
constexpr double kOnAnchor = 2.0;
// How far beyond the label's rectangle a leader line must start (left and bottom, right and
// top).
constexpr double kMinMargin = 5.0;
constexpr double kMaxMargin = 2.0;

bool IsAnchor(TElement* child) {
  // Defined by what it is not, because in a NoGeometry layer the anchor can be a domain element,
  // which a test for TGeometry would miss.
  return !child->Is<TAnnotationAbscissa>() && !child->Is<TAnnotationLostAnchor>() &&
         !child->Is<TGeometryTextAnnotation>();
}

bool HasAnchor(TEntity* label) {
  for (int i = 0; i < label->ElementsCount(); ++i)
    if (IsAnchor(label->Get(i))) return true;
  return false;
}

// The leader line directly before the child at `index`, or none.
TAnnotationAbscissa* LeaderBefore(TEntity* label, int index) {
  // Also catches the -1 of a child that was not found.
  if (index <= 0) return nullptr;
  TElement* before = label->Get(index - 1);
  return before && before->ClassType() == TAnnotationAbscissa::StaticClass()
             ? static_cast<TAnnotationAbscissa*>(before)
             : nullptr;
}

bool SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4) {
  double x = 0, y = 0;
  bool parallel = false, on_first = false, on_second = false;
  PrusecikUsecek(x1, y1, x2, y2, x3, y3, x4, y4, x, y, parallel, on_first, on_second);
  // Parallel segments count as not crossing, even where they overlap; otherwise the common point
  // must lie on both.
  return !parallel && on_first && on_second;
}

// The first visible text label among the children, or none.
TGeometryTextAnnotation* VisibleLinkedLabel(TEntity* label) {
  for (int i = 0; i < label->ElementsCount(); ++i)
    if (auto* m = ElementAs<TGeometryTextAnnotation>(label->Get(i)); m && m->Visible) return m;
  return nullptr;
}

double MidX(TRectEntity* e) { return (e->GetMinX() + e->GetMaxX()) / 2; }
double MidY(TRectEntity* e) { return (e->GetMinY() + e->GetMaxY()) / 2; }

// The geometry belongs to an element of the layer's class in the map layer.
bool LabelledThrough(TGeometry* g, TGeometryAnnotationCollection* layer, TEntity* input) {
  // With an unknown class this is false for every geometry, so AnchorOddTexts then takes all
  // geometries off the labels.
  return layer->ElementClass && g->FindClassWithOwnerInOwners(layer->ElementClass, input);
}

void PutReferencePoint(TRectEntity* e, double x, double y) {
  e->SetAbsRefX(x);
  e->SetAbsRefY(y);
}

}  // namespace

// Reads digits after leading spaces and stops at the first other character: "  12/3" gives 12,
// while "abc", "-5" and an empty text give 0.
int32_t LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is:
    // "99999999999" ends as 2147483647.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(value);
}

void TCreateTextAnnotation::DescribeProperties(PropertyBuilder<TCreateTextAnnotation>& b) {
  using T = TCreateTextAnnotation;
  b.String("ElementClassName", &T::ElementClassName, &T::ElementClassName);
  b.String("PropertyName", &T::PropertyName, &T::PropertyName);
  b.Integer("Style", &T::Style, &T::Style);
  b.Integer("AltStyle", &T::AltStyle, &T::AltStyle);
  b.Integer("Style1", &T::Style1, &T::Style1);
  b.Integer("AltStyle1", &T::AltStyle1, &T::AltStyle1);
  b.Boolean("CheckStyle1", &T::CheckStyle1, &T::CheckStyle1);
  b.Integer("CHeckValue", &T::CHeckValue, &T::CHeckValue);
  b.Boolean("NoGeometry", &T::NoGeometry, &T::NoGeometry);
  b.Element<TGeometryElementCollection>("LinkToCollection", &T::GetLinkToCollection,
                                        &T::SetLinkToCollection);
  b.Float("LinkDistance", &T::LinkDistance, &T::LinkDistance);
  b.Boolean("ByText", &T::ByText, &T::ByText);
}

void TCreateTextAnnotation::Step(int index) {
  // Indexes 0, 50, 100 and so on refresh the display and let pending messages through; doing so
  // for each child would slow the loops.
  if (index % 50 != 0) return;
  SetProgress(index);
  ProcessPendingMessages();
}

void TCreateTextAnnotation::DoIt() {
  TTool::DoIt();
  auto* input = ElementAs<TEntity>(GetInput());
  if (!input) return;
  if (!GetDevice()) {
    ShowMessage("Create Annotation: No Device!");
    return;
  }
  TGeometryAnnotationCollection* layer = PrepareLayer();
  if (!layer) return;
  StartProgress(Comment, 0, layer->GetLastIndex());
  ProgressScope progress(this, true);
  SetProgressText("kotvení divných textů ...");
  AnchorOddTexts(layer, input);
  SetProgressText("Hledání ztracených kotev...");
  AnchorLostAnchors(layer, input);
  SetProgressText("Kontrola a doplnění textů...");
  CompleteTexts(layer, input);
  SetProgressText("Kontrola rektů a fousů...");
  CheckRectsAndLeaders(layer);
  // Labels were added, moved or freed above, so the layer's own rectangle is rebuilt last.
  layer->ResetAndUpdate();
}

TGeometryAnnotationCollection* TCreateTextAnnotation::PrepareLayer() {
  // The layer of an earlier run goes, unless it is still the output: a caller who kept it
  // without adopting it would hold a freed layer, and its labels would be made again.
  TElement* output = GetOutput();
  // Runs backwards because FreeElement shortens the list.
  for (int i = GetLastIndex(); i >= 0; --i) {
    TElement* old = Get(i);
    if (old != output && old && old->Is<TGeometryAnnotationCollection>()) FreeElement(old);
  }
  TGeometryAnnotationCollection* layer = nullptr;
  if (!output) {
    layer = New<TGeometryAnnotationCollection>();
    SetOutput(layer);
  } else {
    layer = ElementAs<TGeometryAnnotationCollection>(output);
    if (!layer) return nullptr;
  }
  TGeometryElementCollection* link = GetLinkToCollection();
  // A linked collection that is not an annotation layer leaves Link false, and labels are then
  // placed on their own.
  Link = link && link->Is<TGeometryAnnotationCollection>();
  // An output set by the caller may not be a child yet, while one kept from an earlier run already
  // is and must not be added twice.
  if (IndexOf(layer) < 0) AddElement(layer);
  // Set again on each run, since kept labels read their text through the layer: a changed class or
  // property name reaches them as well.
  layer->SetElementClassName(ElementClassName);
  layer->PropertyName = PropertyName;
  layer->Style = Style;
  layer->NoGeometry = NoGeometry;
  layer->ByText = ByText;
  return layer;
}

void TCreateTextAnnotation::AnchorOddTexts(TGeometryAnnotationCollection* layer, TEntity* input) {
  // Collected first and removed in a second loop, because RemoveElement inserts lost anchors and
  // frees leader lines, which would shift the indexes of the inner loop.
  std::vector<TGeometry*> odd;
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    Step(i);
    auto* label = ElementAs<TGeometryTextAnnotation>(layer->Get(i));
    if (!label) continue;
    for (int j = 0; j < label->ElementsCount(); ++j) {
      auto* g = ElementAs<TGeometry>(label->Get(j));
      if (g && !LabelledThrough(g, layer, input)) odd.push_back(g);
    }
    for (TGeometry* g : odd) {
      label->RemoveElement(g);
      // A geometry whose element went keeps no owner once the label lets it go.
      if (g->NoOwners()) g->Free();
    }
    odd.clear();
  }
}

void TCreateTextAnnotation::AnchorLostAnchors(TGeometryAnnotationCollection* layer,
                                              TEntity* input) {
  // Weak references, so that an entry whose lost anchor has gone in the meantime reads as null and
  // is skipped.
  std::vector<TWeakRef<TAnnotationLostAnchor>> lost;
  for (int i = 0; i < layer->ElementsCount(); ++i) {
    Step(i);
    auto* label = ElementAs<TGeometryTextAnnotation>(layer->Get(i));
    if (!label) continue;
    for (int j = 0; j < label->ElementsCount(); ++j)
      if (auto* a = ElementAs<TAnnotationLostAnchor>(label->Get(j))) lost.emplace_back(a);
  }
  // Leaves before the index over the whole input is built, which is only worth its cost when there
  // is something to look up.
  if (lost.empty()) return;
  SetProgressText("Kotvení textů...");
  SetMaxProgress(layer->GetLastIndex());
  SetProgress(layer->GetLastIndex());
  ElementPtr<TRectEntityQTree> tree(IndexChildren(input, "AQT", true));
  ElementPtr<TFindRectEntityInQTreeByXY> finder(New<TFindRectEntityInQTreeByXY>());
  finder->SetInput(tree.get());
  finder->Tolerance = 0;
  // Counts down with an unsigned index: the test comes before the decrement, so three entries are
  // visited as 2, 1, 0 without wrapping below zero.
  for (size_t i = lost.size(); i-- > 0;) {
    TAnnotationLostAnchor* a = lost[i].Get();
    if (!a) continue;
    auto* label = static_cast<TGeometryTextAnnotation*>(
        a->FindOwnerClass(TGeometryTextAnnotation::StaticClass()));
    if (!label) continue;
    finder->X = a->X;
    finder->Y = a->Y;
    finder->DoIt();
    TGeometry* candidate = nullptr;
    if (TElement* found = finder->GetOutput()) {
      auto* element = ElementAs<TGeometryElement>(found);
      if (!element) continue;  // something else lies there: the lost anchor waits
      candidate = element->GetSimpleGeometryByXY(a->X, a->Y, 0);
      // Only a part of a labelled element, which the next run keeps: else a label would
      // be tied to a road lying there, or (with an unknown class) kept forever.
      if (candidate && !LabelledThrough(candidate, layer, input)) candidate = nullptr;
    }
    // Nothing usable lies there, so the label borrows the first anchor of the label that links it.
    // If there is none, the lost anchor still goes, and a label left without any anchor is freed
    // by CheckRectsAndLeaders.
    if (!candidate) {
      if (TGeometryTextAnnotation* k = LinkingLabel(label))
        if (TGeometry* g = FirstAnchorGeometry(k); g && label->IndexOf(g) < 0) label->AddElement(g);
    } else if (label->IndexOf(candidate) < 0) {
      // The leader is added just before its geometry, because the two are paired by position
      // alone. Its label end is not known yet; CheckLeaders sets it, or frees the leader if it is
      // not needed.
      if (a->Fous) {
        auto* leader = New<TAnnotationAbscissa>();
        leader->X1 = a->X;
        leader->Y1 = a->Y;
        label->AddElement(leader);
      }
      label->AddElement(candidate);
    }
    // Reached whether or not an anchor was found. Only the case of a foreign element at the point
    // keeps the lost anchor for another run.
    a->Free();
  }
}

void TCreateTextAnnotation::CompleteTexts(TGeometryAnnotationCollection* layer, TEntity* input) {
  SetMaxProgress(input->GetLastIndex());
  SetProgress(0);
  const ClassInfo* cls = layer->ElementClass;
  for (int i = 0; i < input->ElementsCount(); ++i) {
    Step(i);
    TElement* e = input->Get(i);
    // The class must match exactly; an element of a derived class gets no label.
    if (!cls || !e || e->ClassType() != cls) continue;
    auto* element = ElementAs<TGeometryElement>(e);
    if (!element) continue;
    TGeometry* g = element->GetGeometry();
    if (NoGeometry && !g) {
      // The element itself is the anchor here. Its rectangle must be valid, because the label is
      // centred on the middle of it.
      if (element->GetRect()->IsValid()) LabelAnchor(layer, element, nullptr, element);
    } else if (auto* multi = ElementAs<TMultiAreaElement>(g)) {
      // Each area is an anchor of its own, so an element with three areas gets three labels with
      // the same source element.
      for (int j = 0; j < multi->ElementsCount(); ++j)
        if (TAreaElement* part = multi->GetAreaElement(j)) LabelAnchor(layer, part, part, element);
    } else if (g) {
      LabelAnchor(layer, g, g, element);
    }
  }
}

void TCreateTextAnnotation::LabelAnchor(TGeometryAnnotationCollection* layer, TElement* anchor,
                                        TGeometry* geometry, TRectEntity* element) {
  // This makes repeated runs harmless: an anchor that already has a label in this layer is left
  // alone, while a label in another layer does not count.
  if (LabelOfLayerHolding(anchor, layer)) return;
  auto* label = New<TGeometryTextAnnotation>();
  label->Visible = !NewIsInvisible;
  // The label joins the layer before its text is read, since GetText finds the class and property
  // name through that owner.
  layer->AddElement(label);
  // Added before the other geometries, because the text is read from the first anchor.
  label->AddElement(anchor);
  label->SetByDoubleRect(static_cast<TRectEntity*>(anchor)->GetRect()->AsDoubleRect());
  // The two labels find each other through the anchor they share.
  TGeometryTextAnnotation* k = Link ? LabelOfLayerHolding(anchor, GetLinkToCollection()) : nullptr;
  if (k) {
    label->NoFous = true;
    if (!NewIsInvisible) label->Visible = k->Visible;
    if (k->IndexOf(label) < 0) k->AddElement(label);
    // The new label takes over the remaining anchors of the linking label and grows over them. The
    // IndexOf test skips the shared anchor, which is already a child.
    for (int i = 0; i < k->ElementsCount(); ++i) {
      auto* g = ElementAs<TGeometry>(k->Get(i));
      if (!g || label->IndexOf(g) >= 0) continue;
      label->AddElement(g);
      label->GetRect()->UpdateByRectangle(g->GetRect());
    }
  }
  if (NoGeometry) {
    if (geometry)
      PutReferencePoint(label, geometry->GetRefX(), geometry->GetRefY());
    else
      PutReferencePoint(label, MidX(element), MidY(element));
    label->Style = Style;
  } else {
    PutReferencePoint(label, geometry->GetRefX(), geometry->GetRefY());
    // With CHeckValue 100 a text "120" gets Style1, while "99" keeps 0 and so follows the layer.
    // The anchor must already be a child, or the text would be empty.
    if (CheckStyle1 && LeadingNumber(label->GetText()) >= CHeckValue) label->Style = Style1;
  }
  // Replaces the point set above. With k starting at 100 and LinkDistance 5 this is 95; Place then
  // shifts a text 20 wide by its full width, so it starts at 75 and ends at 95.
  if (k) PutReferencePoint(label, k->GetRefX() - LinkDistance, k->GetRefY());
  Place(layer, label, k != nullptr, true);
}

// The size is known only after a first measurement, so the label is measured, moved and measured
// again from its new point. A text 20 by 8 is moved by -10 and -4 to be centred, or by -20 and 0
// when linked. With neither flag it is only measured, which keeps a kept label from creeping on
// each run.
void TCreateTextAnnotation::Place(TGeometryAnnotationCollection* layer,
                                  TGeometryTextAnnotation* label, bool linked, bool centre) {
  if (!GetDevice()) return;
  Measure(label, layer);
  const double w = label->GetMaxX() - label->GetMinX();
  const double h = label->GetMaxY() - label->GetMinY();
  if (linked)
    label->Move(-w, 0);
  else if (centre)
    label->Move(-w / 2, -h / 2);
  else
    return;
  Measure(label, layer);
}

TGeometryTextAnnotation* TCreateTextAnnotation::LinkingLabel(TGeometryTextAnnotation* label) {
  // Asks for the label in the linked collection itself, so a link from any other layer is not
  // taken for the one that governs placement.
  return Link ? LabelOfLayerHolding(label, GetLinkToCollection()) : nullptr;
}

void TCreateTextAnnotation::CheckRectsAndLeaders(TGeometryAnnotationCollection* layer) {
  // Runs backwards because labels may be freed on the way.
  for (int i = layer->GetLastIndex(); i >= 0; --i) {
    Step(i);
    // The layer may have shrunk by more than the current label since the last turn, so the index
    // is checked again before use.
    if (i > layer->GetLastIndex()) continue;
    auto* label = ElementAs<TGeometryTextAnnotation>(layer->Get(i));
    if (!label) continue;
    // Leader lines, lost anchors and linked labels do not count, so a label that holds only these
    // goes.
    if (!HasAnchor(label)) {
      // Out of every owner, also of a label of another layer that links it.
      label->Free();
      continue;
    }
    CheckRectAndStyle(layer, label);
    if (!NoGeometry) CheckLeaders(label);
    if (Link)
      if (TGeometryTextAnnotation* k = label->GetLinkingLabel()) CheckLeaders(k);
  }
}

void TCreateTextAnnotation::CheckRectAndStyle(TGeometryAnnotationCollection* layer,
                                              TGeometryTextAnnotation* label) {
  TGeometryTextAnnotation* k = nullptr;
  if (!NoGeometry) {
    k = LinkingLabel(label);
    // Noted before Style is overwritten, so that a label in an alternative style stays in that
    // pair. With AltStyle 2, Style1 3, AltStyle1 4 and CHeckValue 100, a label of style 4 whose
    // text is now "50" becomes 2, and one of style 0 with "150" becomes 3.
    const bool alt = label->Style == AltStyle || (CheckStyle1 && label->Style == AltStyle1);
    label->Style = alt ? AltStyle : 0;
    if (CheckStyle1 && LeadingNumber(label->GetText()) >= CHeckValue)
      label->Style = alt ? AltStyle1 : Style1;
  }
  // A linked label is put back beside its partner on each run, so it follows when that one has
  // moved; others stay where they are.
  if (k) PutReferencePoint(label, k->GetRefX() - LinkDistance, k->GetRefY());
  Place(layer, label, k != nullptr, false);
}

void TCreateTextAnnotation::CheckLeaders(TGeometryTextAnnotation* label) {
  // Gathered beforehand, since the loop below inserts and frees leader lines among the same
  // children. For the same reason each index is looked up anew.
  std::vector<TGeometry*> anchors;
  for (int i = 0; i < label->ElementsCount(); ++i)
    if (auto* g = ElementAs<TGeometry>(label->Get(i))) anchors.push_back(g);
  TGeometryTextAnnotation* m = VisibleLinkedLabel(label);
  double px = MidX(label);
  // With a visible linked label the leaders aim halfway between the two centres: 100 and 60 give
  // 80.
  if (m) px = (px + MidX(m)) / 2;
  const double py = MidY(label);
  for (TGeometry* g : anchors) {
    const int index = label->IndexOf(g);
    TAnnotationAbscissa* leader = LeaderBefore(label, index);
    // An existing leader keeps its anchor end, which may come from a lost anchor, instead of
    // jumping back to the reference point.
    const double qx = leader ? leader->X1 : g->GetRefX();
    const double qy = leader ? leader->Y1 : g->GetRefY();
    bool needs = false;
    // No leader is drawn when the aim point already lies on the anchor, within kOnAnchor.
    if (!label->NoFous && !g->IsHitByXY(px, py, kOnAnchor)) {
      // A leader is needed when its line crosses the frame around the text, which starts at the
      // linked label if there is one. For a lone label from 100 to 120 the frame runs from 95 to
      // 122: at mid height a start at 97 lies inside and needs none, one at 90 does.
      const double x0 = (m ? m->GetMinX() : label->GetMinX()) - kMinMargin;
      const double y0 = label->GetMinY() - kMinMargin;
      const double x1 = label->GetMaxX() + kMaxMargin;
      const double y1 = label->GetMaxY() + kMaxMargin;
      needs = SegmentsCross(qx, qy, px, py, x0, y0, x1, y0) ||
              SegmentsCross(qx, qy, px, py, x1, y0, x1, y1) ||
              SegmentsCross(qx, qy, px, py, x1, y1, x0, y1) ||
              SegmentsCross(qx, qy, px, py, x0, y1, x0, y0);
    }
    if (!needs) {
      if (leader) label->FreeElement(leader);
      continue;
    }
    if (!leader) {
      leader = New<TAnnotationAbscissa>();
      // Inserting at the geometry's index pushes it one place on, so the leader stands directly
      // before it, where LeaderBefore and RemoveElement look.
      label->InsertElement(index, leader);
    }
    leader->X1 = qx;
    leader->Y1 = qy;
    leader->X2 = px;
    leader->Y2 = py;
    // The end points may have moved, so the old rectangle is discarded and not merely grown.
    leader->ResetAndUpdate();
  }
}

}  // namespace ulmar
