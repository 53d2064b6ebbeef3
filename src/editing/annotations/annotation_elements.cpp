/*
 * Ties a label to its text through ownership: each query climbs from the label to its layer, then
 * from a child to the element whose property the layer names, so a label outside a layer reads as
 * empty. Every child leaves through RemoveElement, which SetUnLink and SetAnchor also use; it may
 * put a lost anchor in the child's place and free the leader line in front of it. The order of the
 * children therefore carries meaning and must survive any edit. The layer's class pointer has to
 * be resolved by SetElementClassName before geometry labels can find their element.
 */
#include "editing/annotations/annotation_elements.h"

#include <algorithm>

#include "model/core/class_registry.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGeometryAnnotationCollection, "annotation_elements")
ULMAR_DEFINE_CLASS(TGeometryAnnotation, "annotation_elements")
ULMAR_DEFINE_CLASS(TGeometryTextAnnotation, "annotation_elements")
ULMAR_DEFINE_CLASS(TAnnotationAbscissa, "annotation_elements")
ULMAR_DEFINE_CLASS(TAnnotationLostAnchor, "annotation_elements")

// ---- the layer ----

void TGeometryAnnotationCollection::SetElementClassName(const std::string& name) {
  // Cleared first, so that a good name given after a bad one leaves no stale 1. An unknown name
  // leaves ElementClass null, and then labels tied through geometries have no text element.
  Error = 0;
  ElementClassName = name;
  ElementClass = GetUlmarClass(name);
  if (!ElementClass) Error = 1;
}

void TGeometryAnnotationCollection::DescribeProperties(
    PropertyBuilder<TGeometryAnnotationCollection>& b) {
  using T = TGeometryAnnotationCollection;
  // Written through the setter and not straight into the field, so that a name set as a property
  // also refreshes ElementClass and Error.
  b.String("ElementClassName", &T::ElementClassName, &T::SetElementClassName);
  b.String("PropertyName", &T::PropertyName, &T::PropertyName);
  b.Integer("Style", &T::Style, &T::Style);
  b.Boolean("NoGeometry", &T::NoGeometry, &T::NoGeometry);
  b.Boolean("ByText", &T::ByText, &T::ByText);
  b.Integer("Error", &T::Error, &T::Error);
}

// ---- the text label ----

TGeometry* FirstAnchorGeometry(TEntity* label) {
  return static_cast<TGeometry*>(label->FindElementClass(TGeometry::StaticClass()));
}

// One anchor can have several owners at once: its domain element and a label in each of several
// annotation layers. The owners are therefore walked, and the layer decides which label is meant.
TGeometryTextAnnotation* LabelOfLayerHolding(TElement* anchor, TEntity* layer) {
  if (!anchor) return nullptr;
  const int count = anchor->GetOwnersCount();
  for (int i = 0; i < count; ++i) {
    auto* label = ElementAs<TGeometryTextAnnotation>(anchor->GetOwnerEntity(i));
    if (label && label->GetGACollection() == layer) return label;
  }
  return nullptr;
}

TGeometryAnnotationCollection* TGeometryTextAnnotation::GetGACollection() {
  return static_cast<TGeometryAnnotationCollection*>(
      FindOwnerClass(TGeometryAnnotationCollection::StaticClass()));
}

TElement* TGeometryTextAnnotation::GetTextElement() {
  TGeometryAnnotationCollection* layer = GetGACollection();
  if (!layer) return nullptr;
  // Here the first child is itself the element that is read, so whoever fills such a label must
  // add that element before other children.
  if (layer->NoGeometry) return ElementsCount() > 0 ? Get(0) : nullptr;
  if (!layer->ElementClass) return nullptr;
  TGeometry* g = FirstAnchorGeometry(this);
  return g ? g->FindClassInOwners(layer->ElementClass) : nullptr;
}

std::string TGeometryTextAnnotation::GetText() {
  TGeometryAnnotationCollection* layer = GetGACollection();
  TElement* element = GetTextElement();
  // The layer needs no check of its own: without a layer GetTextElement returns null, and the
  // layer is then not touched.
  return element ? element->GetPropertyStringByName(layer->PropertyName) : std::string();
}

bool TGeometryTextAnnotation::GetIsNumber() {
  const std::string text = GetText();
  // Digits only: "12" passes, "-5" and "1.5" do not. An empty text passes too, because all_of
  // holds for an empty range.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool TGeometryTextAnnotation::GetIsUpperCase() {
  const std::string text = GetText();
  // A text without letters equals its own upper case, so "12" and an empty text count as upper
  // case.
  return AnsiUpperCase(text) == text;
}

TGeometryTextAnnotation* TGeometryTextAnnotation::GetLinkingLabel() {
  return static_cast<TGeometryTextAnnotation*>(
      FindOwnerClass(TGeometryTextAnnotation::StaticClass()));
}

TGeometryTextAnnotation* TGeometryTextAnnotation::GetLinkedLabel() {
  return static_cast<TGeometryTextAnnotation*>(
      FindElementClass(TGeometryTextAnnotation::StaticClass()));
}

bool TGeometryTextAnnotation::GetLinked() { return GetLinkingLabel() != nullptr; }
bool TGeometryTextAnnotation::GetHasLink() { return GetLinkedLabel() != nullptr; }

// The first anchor whose element is found becomes the reference, and later ones are compared with
// it; anchors without such an element are skipped. Two anchors of different elements that both
// read "A1" give true when elements are compared and false with ByText.
bool TGeometryTextAnnotation::GetMishMash() {
  TGeometryAnnotationCollection* layer = GetGACollection();
  if (!layer || layer->NoGeometry || !layer->ElementClass) return false;
  TElement* first = nullptr;
  std::string first_text;
  for (int i = 0; i < ElementsCount(); ++i) {
    auto* g = ElementAs<TGeometry>(Get(i));
    if (!g) continue;
    TElement* element = g->FindClassInOwners(layer->ElementClass);
    if (!element) continue;
    if (!first) {
      first = element;
      if (layer->ByText) first_text = element->GetPropertyStringByName(layer->PropertyName);
      continue;
    }
    if (layer->ByText
            ? !AnsiSameText(element->GetPropertyStringByName(layer->PropertyName), first_text)
            : element != first)
      return true;
  }
  return false;
}

bool TGeometryTextAnnotation::GetByText() {
  TGeometryAnnotationCollection* layer = GetGACollection();
  return layer && layer->ByText;
}

bool TGeometryTextAnnotation::GetMulti() {
  int count = 0;
  // Counting stops at the second geometry, which already settles the answer. Leader lines, lost
  // anchors and linked labels add nothing.
  for (int i = 0; i < ElementsCount() && count < 2; ++i) count += Get(i)->Is<TGeometry>();
  return count > 1;
}

void TGeometryTextAnnotation::SetUnLink(bool) {
  // The link from an owner goes first; a link to a child is broken only when there is none. A
  // label in the middle of a chain thus needs two calls to stand alone.
  if (TGeometryTextAnnotation* linking = GetLinkingLabel()) {
    linking->RemoveElement(this);
  } else if (TGeometryTextAnnotation* linked = GetLinkedLabel()) {
    RemoveElement(linked);
  }
}

// The search starts afresh after each removal, since RemoveElement shifts the children. The lost
// anchors it puts in are no geometries, so they do not keep the loop going.
void TGeometryTextAnnotation::SetAnchor(bool value) {
  if (!value) return;
  while (TGeometry* g = FirstAnchorGeometry(this)) RemoveElement(g);
}

void TGeometryTextAnnotation::RemoveElement(TElement* element) {
  if (Destroying()) {
    inherited::RemoveElement(element);
    return;
  }
  // A stranger is ignored before anything is created, so no lost anchor appears for a geometry
  // that was not a child.
  const int i = IndexOf(element);
  if (i < 0) return;
  auto* g = ElementAs<TGeometry>(element);
  TAnnotationLostAnchor* lost = nullptr;
  if (g && !NoAnchor) {
    lost = New<TAnnotationLostAnchor>();
    lost->X = g->GetRefX();
    lost->Y = g->GetRefY();
    // The lost anchor goes in behind the geometry, which then leaves, so it ends in slot i. With
    // children leader, g, x and i = 1 the list becomes leader, g, lost, x and then leader, lost,
    // x.
    if (i + 1 < ElementsCount())
      InsertElement(i + 1, lost);
    else
      AddElement(lost);
  }
  inherited::RemoveElement(element);
  // Slot i - 1 is still valid here, because the insertion and the removal both happened at i or
  // later.
  if (!g || i == 0) return;
  TElement* before = Get(i - 1);
  if (!before || before->ClassType() != TAnnotationAbscissa::StaticClass()) return;
  auto* leader = static_cast<TAnnotationAbscissa*>(before);
  // The leader's start replaces the reference point noted above: with the geometry at (10, 10) and
  // a leader from (12, 15), the lost anchor keeps (12, 15). This has to be copied before the
  // leader is freed.
  if (lost) {
    lost->X = leader->X1;
    lost->Y = leader->Y1;
    lost->Fous = true;
  }
  FreeElement(leader);
}

bool TGeometryTextAnnotation::CanFreeElement(TElement* element) {
  // Consent covers geometries alone and ends once destruction begins, when the label is letting go
  // of its children itself.
  return !Destroying() && element && element->Is<TGeometry>();
}

void TGeometryTextAnnotation::BeforeDestruction() {
  // Set before the inherited step, so that a removal it causes makes no lost anchor even if
  // Destroying() is not yet true.
  NoAnchor = true;
  inherited::BeforeDestruction();
}

void TGeometryTextAnnotation::DescribeProperties(PropertyBuilder<TGeometryTextAnnotation>& b) {
  using T = TGeometryTextAnnotation;
  // What is read from the anchors is never stored.
  b.String("Text", &T::GetText, nullptr).StoredNever();
  b.Integer("Style", &T::Style, &T::Style);
  b.Boolean("Visible", &T::Visible, &T::Visible);
  b.Boolean("IsNumber", &T::GetIsNumber, nullptr).StoredNever();
  b.Boolean("IsUpperCase", &T::GetIsUpperCase, nullptr).StoredNever();
  b.Boolean("NoFous", &T::NoFous, &T::NoFous);
  b.Boolean("Linked", &T::GetLinked, nullptr).StoredNever();
  b.Boolean("HasLink", &T::GetHasLink, nullptr).StoredNever();
  b.Boolean("UnLink", nullptr, &T::SetUnLink).Command();
  b.Boolean("Anchor", nullptr, &T::SetAnchor).Command();
  b.Boolean("NoAnchor", &T::NoAnchor, &T::NoAnchor);
  b.Boolean("MishMash", &T::GetMishMash, nullptr).StoredNever();
  b.Float("Angle", &T::Angle, &T::Angle);
  b.Boolean("ByText", &T::GetByText, nullptr).StoredNever();
  b.Boolean("Multi", &T::GetMulti, nullptr).StoredNever();
}

// ---- leader lines and lost anchors ----

void TAnnotationAbscissa::Update() {
  // The rectangle only grows here. After an end point has moved, call ResetAndUpdate, as the
  // leader check of the creation tool does, or the old extent stays in.
  GetRect()->UpdateByXY(X1, Y1);
  GetRect()->UpdateByXY(X2, Y2);
}

void TAnnotationAbscissa::DescribeProperties(PropertyBuilder<TAnnotationAbscissa>& b) {
  using T = TAnnotationAbscissa;
  b.Float("X1", &T::X1, &T::X1);
  b.Float("Y1", &T::Y1, &T::Y1);
  b.Float("X2", &T::X2, &T::X2);
  b.Float("Y2", &T::Y2, &T::Y2);
}

void TAnnotationLostAnchor::DescribeProperties(PropertyBuilder<TAnnotationLostAnchor>& b) {
  using T = TAnnotationLostAnchor;
  b.Float("X", &T::X, &T::X);
  b.Float("Y", &T::Y, &T::Y);
  b.Boolean("Fous", &T::Fous, &T::Fous);
}

}  // namespace ulmar
