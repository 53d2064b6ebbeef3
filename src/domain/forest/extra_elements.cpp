/*
 * Links additional areas to their stand group and derives the names and sizes they show. An area
 * sits in a collection inside the group, and a virtual method picks the kind of collection, so one
 * set of linking code serves user and harvest areas alike. The forest-type unit stands apart from
 * this and takes its area from its geometry.
 */
#include "domain/forest/extra_elements.h"

#include "geometry/shapes/poly_elements.h"
#include "platform/numbers/float_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_UserAreaElement, "gis_les")
ULMAR_DEFINE_CLASS(TTEZPlocha, "gis_les")
ULMAR_DEFINE_CLASS(TSRFPlocha, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_LT, "gis_les")

const ClassInfo* Tgis_UserAreaElement::CollectionClass() {
  return Tgis_UserCollection::StaticClass();
}

Tgis_PorostniSkupina* Tgis_UserAreaElement::Get_Skupina() {
  return static_cast<Tgis_PorostniSkupina*>(
      ParentThrough(this, CollectionClass(), Tgis_PorostniSkupina::StaticClass()));
}

void Tgis_UserAreaElement::Set_Skupina(Tgis_PorostniSkupina* g) {
  TEntity* collection = FindOwnerClass(CollectionClass());
  // Already in the right collection, so the element keeps its place in it.
  if (collection && g && collection->IsMyOwner(g)) return;
  if (collection) collection->RemoveElement(this);
  // Null is a valid target: the element has then only been taken out of its old group.
  if (!g) return;
  TElement* target = g->FindElementClass(CollectionClass());
  if (!target) {
    // The collection is made on first use, so a group without such areas need not have one.
    target = CollectionClass()->Create();
    g->AddElement(target);
  }
  static_cast<TEntity*>(target)->AddElement(this);
}

Tgis_Porost* Tgis_UserAreaElement::Get_Porost() {
  Tgis_PorostniSkupina* g = Get_Skupina();
  // The stand is the one the group belongs to, since this element hangs under a group and not
  // directly under a stand.
  return g ? g->Get_Porost() : nullptr;
}

std::string Tgis_UserAreaElement::GetSkupina() {
  Tgis_PorostniSkupina* g = Get_Skupina();
  return g ? g->GetName() : std::string();
}

std::string Tgis_UserAreaElement::GetName() const { return IntToStr(UserID); }

void Tgis_UserAreaElement::DescribeProperties(PropertyBuilder<Tgis_UserAreaElement>& b) {
  using U = Tgis_UserAreaElement;
  b.Element<Tgis_PorostniSkupina>("_Skupina", &U::Get_Skupina, &U::Set_Skupina).StoredNever();
  // Writes go through the virtual setter, so a derived class can react to a new number.
  b.Integer("UserID", &U::UserID, &U::SetUserID);
}

const ClassInfo* TTEZPlocha::CollectionClass() { return Tgis_TezbaCollection::StaticClass(); }

std::string TTEZPlocha::GetName() const {
  // Zpusob comes first: Zpusob 2 with Nalehavost 1 gives "TEZ 2:1".
  return "TEZ " + IntToStr(Zpusob) + ":" + IntToStr(Nalehavost);
}

void TTEZPlocha::DescribeProperties(PropertyBuilder<TTEZPlocha>& b) {
  b.Integer("Nalehavost", &TTEZPlocha::Nalehavost, &TTEZPlocha::Nalehavost);
  b.Integer("Zpusob", &TTEZPlocha::Zpusob, &TTEZPlocha::Zpusob);
}

double Tgis_LT::GetPlocha() {
  auto* area = ElementAs<TAreaElement>(GetGeometry());
  // Geometry that is not an area counts as 0.
  return area ? area->GetArea() : 0;
}

void Tgis_LT::DescribeProperties(PropertyBuilder<Tgis_LT>& b) {
  using L = Tgis_LT;
  // Computed from the geometry, so a written value is accepted and ignored. Vymera is an
  // independent number that is kept as written.
  b.Float("Plocha", &L::GetPlocha, [](L&, double) {});
  b.Float("Vymera", &L::GetVymera, &L::SetVymera);
  b.Integer("LES_OBL", &L::LES_OBL, &L::LES_OBL);
  b.String("SLT", &L::SLT, &L::SLT);
  b.String("LT", &L::LT, &L::LT);
  b.String("LO_CAST", &L::LO_CAST, &L::LO_CAST);
  b.Integer("Udrzba", &L::Udrzba, &L::Udrzba);
  b.String("Zmena", &L::Zmena, &L::Zmena);
  b.String("TVL", &L::TVL, &L::TVL);
}

}  // namespace ulmar
