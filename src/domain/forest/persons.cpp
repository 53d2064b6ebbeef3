/*
 * Joins a person's two name parts into a full name and splits it back, and moves surveyors between
 * levels of the forest tree. Attaching a unit to a surveyor can leave a higher unit's surveyor in
 * effect; that one is then made to step down through ResetFU.
 */
#include "domain/forest/persons.h"

#include "domain/forest/forest_units.h"
#include "model/text/text_helpers.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TPersonElement, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_Taxator, "gis_les")
ULMAR_DEFINE_CLASS(Tgis_Taxator_Collection, "gis_les")

std::string TPersonElement::GetFullName() const {
  if (SwapName) return FirstName.empty() ? SecondName : SecondName + " " + FirstName;
  return SecondName.empty() ? FirstName : FirstName + " " + SecondName;
}

void TPersonElement::SetFullName(const std::string& text) {
  // Leading blanks go first; otherwise the split would fall at position 0 and give an empty first
  // word. Text of blanks alone clears both parts.
  const size_t start = text.find_first_not_of(' ');
  const std::string rest = start == std::string::npos ? std::string() : text.substr(start);
  const size_t blank = rest.find(' ');
  const std::string first = BezVnejsichMezer(rest.substr(0, blank));
  const std::string second =
      blank == std::string::npos ? std::string() : BezVnejsichMezer(rest.substr(blank + 1));
  // "A B C" splits into "A" and "B C". With SwapName, SecondName takes "A", so GetFullName still
  // returns "A B C".
  FirstName = SwapName ? second : first;
  SecondName = SwapName ? first : second;
}

void TPersonElement::SetFirstName(const std::string& s) { FirstName = BezVnejsichMezer(s); }
void TPersonElement::SetSecondName(const std::string& s) { SecondName = BezVnejsichMezer(s); }

void TPersonElement::DescribeProperties(PropertyBuilder<TPersonElement>& b) {
  using P = TPersonElement;
  b.String("FirstName", &P::FirstName, &P::SetFirstName);
  b.String("SecondName", &P::SecondName, &P::SetSecondName);
  b.String("FullName", &P::GetFullName, &P::SetFullName).StoredNever();
  b.Boolean("SwapName", &P::SwapName, &P::SwapName);
  b.String("Comment", &P::Comment, &P::Comment);
  b.Integer("PIN", &P::PIN, &P::PIN);
}

void Tgis_Taxator::AddElement(TElement* element) {
  auto* unit = dynamic_cast<Tgis_ForestUnit*>(element);
  if (!unit || unit->IsMyOwner(this)) return;
  // Attach first: the question below must be asked with this surveyor already in place.
  TPersonElement::AddElement(unit);
  // A higher level's surveyor still decides: it gives way for this unit only.
  Tgis_Taxator* effective = unit->Get_Taxator();
  if (effective && effective != this) effective->ResetFU(unit);
}

// This surveyor leaves the unit p it is attached to above `unit` and goes instead to every
// unit of unit's class below p that has no surveyor in effect.
void Tgis_Taxator::ResetFU(Tgis_ForestUnit* unit) {
  const std::string level = unit->GetTaxPro();
  Tgis_ForestUnit* p = level == "ODD"   ? static_cast<Tgis_ForestUnit*>(unit->Get_Oddeleni())
                       : level == "DIL" ? static_cast<Tgis_ForestUnit*>(unit->Get_Dilec())
                       : level == "POR" ? static_cast<Tgis_ForestUnit*>(unit->Get_Porost())
                                        : nullptr;
  // A surveyor sitting on unit's own level stays, as does one not attached to p. A level code
  // other than the three above also ends here.
  if (!p || p->ClassType() == unit->ClassType() || !p->IsMyOwner(this)) return;
  // Detach before the redistribution, so that this surveyor no longer counts as the one in effect
  // through p.
  RemoveElement(p);
  p->Reset_Taxator(this, unit->ClassType());
}

}  // namespace ulmar
