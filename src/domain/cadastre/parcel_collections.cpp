/*
 * Answers lookups of a parcel by number and subdivision from a hash index instead of a scan.
 * Changes to a list only mark the index stale, except an append, which adds its own entry; the
 * next FindParcel then rebuilds it once for however many changes came before. The index holds weak
 * references, so it owns no parcel.
 */
#include "domain/cadastre/parcel_collections.h"

#include "domain/cadastre/cadastral_elements.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(Tgis_SkupinyParcel, "gis_katastr")
ULMAR_DEFINE_CLASS(Tgis_KParcely, "gis_katastr")
ULMAR_DEFINE_CLASS(Tgis_Parcely, "gis_katastr")
ULMAR_DEFINE_CLASS(Tgis_ParCasti, "gis_katastr")

uint64_t TParcelList::Key(int32_t cis, int32_t pod) {
  // Without the uint32_t step a negative pod would sign-extend over the half that holds cis.
  // Key(1, 2) is 0x100000002.
  return (uint64_t(uint32_t(cis)) << 32) | uint32_t(pod);
}

void TParcelList::Rebuild() {
  index_.clear();
  // try_emplace keeps the entry already there, so of parcels with the same key the first in list
  // order wins.
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* p = dynamic_cast<Tgis_Parcela*>(Get(i)))
      index_.try_emplace(Key(p->GetCislo(), p->GetPARPOD()), p);
  stale_ = false;
}

Tgis_Parcela* TParcelList::FindParcel(int32_t cis, int32_t pod) {
  if (stale_) Rebuild();
  auto it = index_.find(Key(cis, pod));
  if (it == index_.end()) return nullptr;
  Tgis_Parcela* p = it->second.Get();
  // A parcel taken out by a way the list does not see: the index is built again once.
  if (!p || !p->IsMyOwner(this) || p->GetCislo() != cis || p->GetPARPOD() != pod) {
    Rebuild();
    it = index_.find(Key(cis, pod));
    return it == index_.end() ? nullptr : it->second.Get();
  }
  return p;
}

// An appended parcel is the first of its key only when none came before it.
void TParcelList::AddElement(TElement* element) {
  TAreaCollection::AddElement(element);
  // The coming rebuild will pick the new child up.
  if (stale_) return;
  if (auto* p = dynamic_cast<Tgis_Parcela*>(element))
    index_.try_emplace(Key(p->GetCislo(), p->GetPARPOD()), p);
}

void TParcelList::InsertElement(int index, TElement* element) {
  stale_ = true;
  TAreaCollection::InsertElement(index, element);
}

void TParcelList::Put(int index, TElement* element) {
  stale_ = true;
  TAreaCollection::Put(index, element);
}

void TParcelList::ReorderChildren(std::vector<TElement*> children) {
  stale_ = true;
  TAreaCollection::ReorderChildren(std::move(children));
}

void TParcelList::RemoveElement(TElement* element) {
  // A later parcel with the same key may now be the first.
  stale_ = true;
  TAreaCollection::RemoveElement(element);
}

void TParcelList::RemoveElementIndex(int index) {
  stale_ = true;
  TAreaCollection::RemoveElementIndex(index);
}

void TParcelList::FreeElement(TElement* element) {
  stale_ = true;
  TAreaCollection::FreeElement(element);
}

void TParcelList::FreeElementIndex(int index) {
  stale_ = true;
  TAreaCollection::FreeElementIndex(index);
}

void TParcelList::FreeAll() {
  stale_ = true;
  TAreaCollection::FreeAll();
}

}  // namespace ulmar
