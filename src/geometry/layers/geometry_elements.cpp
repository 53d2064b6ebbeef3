/*
 * Makes a map object stand in for its shape: place, angle and hit tests go through GetGeometry,
 * which finds the shape among the children and caches it. SetGeometry and RemoveElement keep that
 * cache in step with the children. When a shape is divided, the element that owns it wraps the
 * piece in a copy of itself and posts the copy to its own owners, where a layer adds it. Property
 * elements also look names up in a bag child, which AfterCopy duplicates for the copy. Two tools
 * clear out elements that have no shape.
 */
#include "geometry/layers/geometry_elements.h"

#include "model/core/class_registry.h"
#include "model/core/property_text.h"
#include "model/core/world_hooks.h"
#include "model/values/property_elements.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGeometryElement, "geometry")
ULMAR_DEFINE_CLASS(TPropertyGeometryElement, "geometry")
ULMAR_DEFINE_CLASS(TGeometryElementCollection, "geometry")
ULMAR_DEFINE_CLASS(TPointCollection, "geometry")
ULMAR_DEFINE_CLASS(TPolyLineCollection, "geometry")
ULMAR_DEFINE_CLASS(TTextCollection, "geometry")
ULMAR_DEFINE_CLASS(TAreaCollection, "geometry")
ULMAR_DEFINE_CLASS(TFreeNoGeometryElements, "geometry")
ULMAR_DEFINE_CLASS(TRemoveNoGeometryElements, "geometry")

// ---- TGeometryElement: the shape ----

TGeometry* TGeometryElement::GetGeometry() {
  // The weak reference turns null once the shape is freed, and the children are then searched
  // again.
  if (TGeometry* g = geometry_.Get()) return g;
  const uint64_t version = ListVersion();
  if (searched_ && searched_version_ == version) return nullptr;
  auto* g = static_cast<TGeometry*>(FindElementClass(TGeometry::StaticClass()));
  geometry_ = g;
  // Only a miss is remembered this way. After a hit the flag is false, so losing the shape later
  // leads to a new search even at the same list version.
  searched_ = !g;
  searched_version_ = version;
  return g;
}

bool TGeometryElement::GetNoGeometry() { return GetGeometry() == nullptr; }

void TGeometryElement::SetGeometry(TGeometry* g) {
  // Asking GetGeometry rather than the cache also finds a shape child that nobody has looked up
  // yet; otherwise the new shape would be added beside it.
  TGeometry* old = GetGeometry();
  if (g && g == old) return;
  if (old) {
    // The old shape may live on under another owner, so the weak reference would not turn null by
    // itself.
    geometry_ = nullptr;
    FreeElement(old);
  }
  // A null argument only removes the shape. The element then answers with its own rectangle and
  // reference coordinate.
  if (!g) return;
  SetOwnRect(nullptr);
  SetOwnRefCoordinate(nullptr);
  // Set before the child is added, so that a call to GetGeometry during AddElement already gets g.
  geometry_ = g;
  AddElement(g);
}

// For a multi element holding line A, adding B gives a wrapper with A and B; adding a multi shape
// of C and D then gives A, B, C and D in the same wrapper.
void TGeometryElement::AddGeometry(TGeometry* g) {
  if (!g) return;
  TGeometry* current = GetGeometry();
  const ClassInfo* multi = GetMultiElement() ? GetMultiElementClass() : nullptr;
  // The first shape is taken as it is, without a wrapper. An element that is not multi, or names
  // no multi class, has its shape replaced.
  if (!current || !multi) return SetGeometry(g);
  if (current->ClassType() != multi) {
    auto* wrapper = static_cast<TGeometry*>(multi->Create());
    // The wrapper must own the current shape before SetGeometry makes the element let go of it, or
    // the shape could be freed there.
    wrapper->AddAndUpdateRect(current);
    // The reference point is carried over in absolute coordinates, so the object keeps its place
    // when the wrapper takes over.
    wrapper->SetAbsRefX(current->GetRefX());
    wrapper->SetAbsRefY(current->GetRefY());
    SetGeometry(wrapper);  // the old shape lives on as the wrapper's part
    current = wrapper;
  }
  // The parts are added one by one, as adding g itself would nest one multi shape in another.
  if (g->ClassType() == multi) {
    for (int i = 0; i < g->ElementsCount(); ++i) current->AddAndUpdateRect(g->Get(i));
  } else {
    current->AddAndUpdateRect(g);
  }
  Update();
}

double TGeometryElement::GetAngle() {
  TGeometry* g = GetGeometry();
  return g ? g->Angle : 0;
}

// Without a shape the angle is dropped, and GetAngle goes on answering 0.
void TGeometryElement::SetAngle(double angle) {
  if (TGeometry* g = GetGeometry()) g->Angle = angle;
}

TGeometry* TGeometryElement::GetSimpleGeometryByXY(double x, double y, double tolerance) {
  TGeometry* g = GetGeometry();
  return g ? g->GetSimpleGeometryByXY(x, y, tolerance) : nullptr;
}

// Hook for derived classes, called when the copy already holds its piece but its owners have not
// been told yet.
void TGeometryElement::AfterCopy(TGeometryElement*) {}

// ---- TGeometryElement: division ----

void TGeometryElement::HandleMessage(TUlmarMessage*& message, bool& handled) {
  TRectEntity::HandleMessage(message, handled);
  if (IsUnhandledDivision(message, handled)) on_tm_DivideGeometry(message, handled);
}

// Second stage of a division: the shape has posted the piece to its owners, and this element
// passes it on as a whole object. The receiving layer then finds an element, not a bare shape, in
// the message data.
void TGeometryElement::on_tm_DivideGeometry(TUlmarMessage*& message, bool&) {
  TGeometry* own = GetGeometry();
  auto* piece = dynamic_cast<TGeometry*>(message->Data.Get());
  // Only a division of the element's own shape counts; a message from another sender, or one whose
  // data is no shape, makes no copy.
  if (!own || !piece || message->Sender.Get() != own) return;
  auto* copy = dynamic_cast<TGeometryElement*>(CreateElementCopy(this));
  if (!copy) return;
  // SetGeometry also lets go of a shape the copy may have brought along, so the piece is the one
  // it ends up with.
  copy->SetGeometry(piece);
  AfterCopy(copy);
  // With no owner nobody could ever take the copy in.
  if (NoOwners()) return copy->Free();
  PostMsgToOwners(tm_DivideGeometry, copy, false);
  // Delivered at once, so that the owners have been told about the copy before this handler
  // returns.
  ProcessPendingMessages();
}

// ---- TGeometryElement: forwarding ----

void TGeometryElement::RemoveElement(TElement* element) {
  // A shape taken out here can live on elsewhere, and a stale cache would keep forwarding to it.
  if (element && element == geometry_.Get()) geometry_ = nullptr;
  TRectEntity::RemoveElement(element);
}

TElement* TGeometryElement::FindElementName(const std::string& name) {
  // Without a shape the answer is null, and the base class is not asked for a child of that name.
  if (AnsiSameText(name, "GEOMETRY")) return GetGeometry();
  return TRectEntity::FindElementName(name);
}

TRectangle* TGeometryElement::GetRect() {
  TGeometry* g = GetGeometry();
  return g ? g->GetRect() : TRectEntity::GetRect();
}

void TGeometryElement::SetRect(TRectangle* r) {
  // The rectangle is written where GetRect reads it; set on the element itself, it would stay
  // hidden behind the shape.
  if (TGeometry* g = GetGeometry()) return g->SetRect(r);
  TRectEntity::SetRect(r);
}

TCoordinate* TGeometryElement::GetRefCoordinate() {
  TGeometry* g = GetGeometry();
  return g ? g->GetRefCoordinate() : TRectEntity::GetRefCoordinate();
}

TCoordinate* TGeometryElement::FindRefCoordinate() {
  TGeometry* g = GetGeometry();
  return g ? g->FindRefCoordinate() : TRectEntity::FindRefCoordinate();
}

void TGeometryElement::SetRefCoordinate(TCoordinate* c) {
  if (TGeometry* g = GetGeometry()) return g->SetRefCoordinate(c);
  TRectEntity::SetRefCoordinate(c);
}

bool TGeometryElement::IsOverRegionEx(double x1, double y1, double x2, double y2) {
  TGeometry* g = GetGeometry();
  return g ? g->IsOverRegionEx(x1, y1, x2, y2) : TRectEntity::IsOverRegionEx(x1, y1, x2, y2);
}

// Without a shape nothing is hit, even inside the element's own rectangle, while IsOverRegionEx
// still answers from that rectangle.
bool TGeometryElement::IsHit(TCoordinate* c, double tolerance) {
  TGeometry* g = GetGeometry();
  return g && g->IsHit(c, tolerance);
}

bool TGeometryElement::IsHitByXY(double x, double y, double tolerance) {
  TGeometry* g = GetGeometry();
  return g && g->IsHitByXY(x, y, tolerance);
}

void TGeometryElement::Update() {
  if (GetNoGeometry()) TRectEntity::Update();
}

void TGeometryElement::DescribeProperties(PropertyBuilder<TGeometryElement>& b) {
  using G = TGeometryElement;
  b.Integer("SpaceID", &G::GetSpaceID, nullptr).StoredNever();
  b.Integer("Group", &G::GetGroup, &G::SetGroup).StoredNever();
  b.Element<TGeometry>("Geometry", &G::GetGeometry, &G::SetGeometry).StoredNever();
  // Write-only: assigning it repeatedly gathers shapes in a multi element, where Geometry would
  // replace the one before.
  b.Element<TGeometry>("NextGeometry", nullptr, &G::AddGeometry).Command();
  b.Boolean("NoGeometry", &G::GetNoGeometry, nullptr).StoredNever();
  b.Boolean("MultiElement", &G::GetMultiElement, nullptr).StoredNever();
  b.Float("Angle", &G::GetAngle, &G::SetAngle).StoredNever();
  // With a shape, the shape (a child) carries the place.
  auto own_place = [&b](const char* name, double (TRectEntity::*get)(),
                        void (TRectEntity::*set)(double)) {
    // Redescribes the inherited place properties so that they are stored only while the element
    // has no shape.
    b.Override().Float(name, get, set).StoredIf(&G::GetNoGeometry);
  };
  own_place("MinX", &TRectEntity::GetMinX, &TRectEntity::SetMinX);
  own_place("MinY", &TRectEntity::GetMinY, &TRectEntity::SetMinY);
  own_place("MaxX", &TRectEntity::GetMaxX, &TRectEntity::SetMaxX);
  own_place("MaxY", &TRectEntity::GetMaxY, &TRectEntity::SetMaxY);
  own_place("RelRefX", &TRectEntity::GetRelRefX, &TRectEntity::SetRelRefX);
  own_place("RelRefY", &TRectEntity::GetRelRefY, &TRectEntity::SetRelRefY);
}

// ---- TPropertyGeometryElement ----

TElement* TPropertyGeometryElement::GetProperties() {
  // Unlike the shape search, a miss is not remembered, so an element without a bag searches its
  // children on each call.
  if (!properties_.Get()) properties_ = FindElementClass(TDynamicProperties::StaticClass());
  return properties_.Get();
}

void TPropertyGeometryElement::SetProperties(TElement* bag) {
  // Looking the bag up first makes sure that one not cached yet is exchanged, not overlooked.
  TElement* held = GetProperties();
  ExchangeFieldElement(held, bag);
  properties_ = held;
}

bool TPropertyGeometryElement::HasPropertyByName(const std::string& name) {
  if (TGeometryElement::HasPropertyByName(name)) return true;
  TElement* bag = GetProperties();
  return bag && bag->HasPropertyByName(name);
}

std::string TPropertyGeometryElement::GetPropertyStringByName(const std::string& name) {
  std::string text = TGeometryElement::GetPropertyStringByName(name);
  if (text.empty())
    if (TElement* bag = GetProperties()) text = bag->GetPropertyStringByName(name);
  return text;
}

void TPropertyGeometryElement::SetPropertyStringByName(const std::string& name,
                                                       const std::string& value) {
  // A published name wins even where reading fell through to the bag. If the published text is
  // empty and the bag holds "x", reading gives "x"; writing "y" sets the published property and
  // leaves the bag alone.
  if (GetPropIndex(this, name) >= 0) return TGeometryElement::SetPropertyStringByName(name, value);
  // Without a bag, a value for an unpublished name is dropped silently.
  if (TElement* bag = GetProperties()) bag->SetPropertyStringByName(name, value);
}

void TPropertyGeometryElement::AfterCopy(TGeometryElement* copy) {
  auto* target = dynamic_cast<TPropertyGeometryElement*>(copy);
  auto* bag = dynamic_cast<TDynamicProperties*>(GetProperties());
  // The copy needs a bag of its own, or a later change to one object's properties would show in
  // the other.
  if (target && bag) target->SetProperties(bag->MakeSelfCopy());
}

void TPropertyGeometryElement::DescribeProperties(PropertyBuilder<TPropertyGeometryElement>& b) {
  b.Element<TElement>("Properties", &TPropertyGeometryElement::GetProperties,
                      &TPropertyGeometryElement::SetProperties)
      .StoredNever();
}

// ---- layers ----

void TGeometryElementCollection::HandleMessage(TUlmarMessage*& message, bool& handled) {
  TRectEntity::HandleMessage(message, handled);
  if (IsUnhandledDivision(message, handled)) on_tm_DivideGeometry(message, handled);
}

void TGeometryElementCollection::on_tm_DivideGeometry(TUlmarMessage*& message, bool&) {
  // Last stage of a division: the data is the copied element that already holds its piece. It is
  // null when the copy is gone by the time of delivery.
  if (TElement* copy = message->Data.Get()) AddElement(copy);
}

void TGeometryElementCollection::DescribeProperties(
    PropertyBuilder<TGeometryElementCollection>& b) {
  using C = TGeometryElementCollection;
  b.Boolean("UseColor", &C::UseColor, &C::UseColor);
  b.Boolean("UseSymbol", &C::UseSymbol, &C::UseSymbol);
  b.Integer("Color", &C::Color, &C::Color);
  b.Integer("Symbol", &C::Symbol, &C::Symbol);
}

// ---- tools ----

namespace {
// The input's geometry elements without a shape, last to first.
template <class Step>
void ForShapelessElements(TElement* input, Step step) {
  auto* entity = dynamic_cast<TEntity*>(input);
  if (!entity) return;
  // Going backwards, a removal does not shift the positions still to be visited.
  for (int i = entity->ElementsCount() - 1; i >= 0; --i) {
    // A step may take out more than its own element. If five elements shrink to two at position 4,
    // positions 3 and 2 are skipped and the walk goes on at 1.
    if (i >= entity->ElementsCount()) continue;
    auto* element = dynamic_cast<TGeometryElement*>(entity->Get(i));
    if (element && element->GetNoGeometry()) step(entity, element);
  }
}
}  // namespace

void TFreeNoGeometryElements::DoIt() {
  TTool::DoIt();
  ForShapelessElements(GetInput(), [](TEntity*, TGeometryElement* e) { e->Free(); });
}

void TRemoveNoGeometryElements::DoIt() {
  TTool::DoIt();
  ForShapelessElements(GetInput(),
                       [](TEntity* input, TGeometryElement* e) { input->RemoveElement(e); });
}

}  // namespace ulmar
