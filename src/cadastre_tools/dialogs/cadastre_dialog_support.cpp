/*
 * Reads the fields of the cadastre dialogs and carries out the moves of areas and parcels they ask
 * for. The readers turn blank text into 0 and report bad text by their return value. Geometry is
 * added to its new holder before the old one gives it up, and FreeIfEmpty can then clear away a
 * holder left with nothing. ParcelsFit only looks, so it has to be asked before MoveParcels, which
 * does not test for clashes itself.
 */
#include "cadastre_tools/dialogs/cadastre_dialog_support.h"

#include <algorithm>
#include <vector>

#include "domain/cadastre/parcel_model.h"
#include "forest_tools/dialogs/dialog_support.h"
#include "geometry/shapes/poly_elements.h"
#include "platform/gui/controls.h"
#include "platform/numbers/float_text.h"

namespace ulmar {
namespace {

// A list that does not exist counts as empty.
bool Empty(TEntity* list) { return !list || list->ElementsCount() == 0; }

}  // namespace

Tgis_Katastr* TerritoryNumbered(Tgis_ParcelModel* model, int32_t n, Tgis_Katastr* except) {
  for (int i = 0; model && i < model->ElementsCount(); ++i)
    if (auto* k = dynamic_cast<Tgis_Katastr*>(model->Get(i));
        k && k != except && k->GetCislo() == n)
      return k;
  return nullptr;
}

bool ReadNumberField(const std::string& text, int32_t& value) {
  const std::string number = Trimmed(text);
  value = 0;
  return number.empty() || ReadIntegerField(number, INT32_MIN, INT32_MAX, value);
}

bool ReadAreaField(const std::string& text, double& value) {
  const std::string number = Trimmed(text);
  value = 0;
  return number.empty() || TryStrToFloat(number, value);
}

int32_t NumberOfField(const std::string& text) {
  int32_t value = 0;
  // Refused text gives 0 whatever the reader left in value, so a caller that must tell "0" from
  // bad text needs ReadNumberField.
  return ReadNumberField(text, value) ? value : 0;
}

TControl* RefusedNumberField(std::span<const NumberField> fields, std::string& reason) {
  int32_t number = 0;
  for (const NumberField& f : fields)
    if (f.used && !ReadNumberField(f.control->Text(), number)) {
      reason = std::string(f.name) + " musí být celé číslo.";
      return f.control;
    }
  return nullptr;
}

void ListOwners(TComboBox& box, Tgis_Majitele* owners) {
  // Kept aside because new items may disturb the text of the box; it is put back last, even when
  // it matches no item.
  const std::string typed = box.Text();
  std::vector<int32_t> numbers;
  for (int i = 0; owners && i < owners->ElementsCount(); ++i)
    if (auto* owner = dynamic_cast<Tgis_Majitel*>(owners->Get(i))) numbers.push_back(owner->Cislo);
  std::stable_sort(numbers.begin(), numbers.end());
  std::vector<std::string> items;
  items.reserve(numbers.size());
  for (int32_t n : numbers) items.push_back(IntToStr(n));
  box.SetItems(items);
  box.SetText(typed);
}

std::string OwnerText(Tgis_Majitel* owner) {
  return owner ? owner->GetFullName() + " " + owner->Adresa : std::string(".....");
}

Tgis_Majitel* OwnerOfField(Tgis_Majitele* owners, const std::string& text) {
  const int32_t n = NumberOfField(text);
  // The number is tested first, so blank, refused or negative text does not add an owner to the
  // register.
  return owners && n > 0 ? owners->CreateMajitelCislo(n) : nullptr;
}

void MoveArea(TAreaElement* area, TGeometryElement* from, TGeometryElement* to) {
  if (!area || !to) return;
  // The weak reference shows whether the area still exists after `to` has taken it; if not, there
  // is nothing to remove from `from`.
  const TWeakRef<TAreaElement> held = area;
  to->AddGeometry(area);  // held there before it leaves the other
  if (!from || !held.Get()) return;
  auto* multi = ElementAs<TMultiAreaElement>(from->GetGeometry());
  if (!multi) {
    if (from->GetGeometry() == area) from->SetGeometry(nullptr);
    return;
  }
  // Of two areas one remains, and `from` keeps it as a multi-area of one; when the last leaves,
  // the geometry is dropped whole.
  multi->RemoveElement(area);
  if (multi->ElementsCount() > 0)
    multi->ResetAndUpdate();
  else
    from->SetGeometry(nullptr);
}

void MoveGeometry(TGeometryElement* from, TGeometryElement* to) {
  // Without the test for from == to, an element moved onto itself would lose its geometry in the
  // last step.
  if (!from || !to || from == to || from->GetNoGeometry()) return;
  to->AddGeometry(from->GetGeometry());
  from->SetGeometry(nullptr);
}

bool FreeIfEmpty(Tgis_Katastr* territory) {
  if (!territory || !territory->GetNoGeometry() || !Empty(territory->GetSkupinyParcel()) ||
      !Empty(territory->GetParcely()))
    return false;
  // After a true answer the caller's pointer must not be used again.
  territory->Free();
  return true;
}

bool FreeIfEmpty(Tgis_SkupinaParcel* group) {
  // A forest link alone keeps a group alive, even when it has no parcels, parts or geometry.
  if (!group || !group->GetNoGeometry() || !group->GetNoParcela() || !group->GetNoParCast() ||
      group->GetForestConnected())
    return false;
  group->Free();
  return true;
}

bool ParcelsFit(Tgis_Katastr* to, TEntity* parcels, std::string& clash) {
  for (int i = 0; to && parcels && i < parcels->ElementsCount(); ++i) {
    auto* parcel = dynamic_cast<Tgis_Parcela*>(parcels->Get(i));
    // A parcel already in `to` is no clash, as it would only meet itself there.
    if (!parcel || parcel->GetKatastr() == to) continue;
    Tgis_Parcela* same = to->GetParcelaCislo(parcel->GetCislo(), parcel->GetPARPOD());
    if (same && same != parcel) {
      clash = parcel->GetName();
      return false;
    }
  }
  return true;
}

void MoveParcels(Tgis_Katastr* to, TEntity* parcels) {
  if (!to || !parcels) return;
  // The parcels are gathered first because SetKatastr may change the very list being walked; weak
  // references let the second loop pass over a parcel freed meanwhile.
  std::vector<TWeakRef<Tgis_Parcela>> moving;
  for (int i = 0; i < parcels->ElementsCount(); ++i)
    if (auto* parcel = dynamic_cast<Tgis_Parcela*>(parcels->Get(i))) moving.emplace_back(parcel);
  for (const TWeakRef<Tgis_Parcela>& parcel : moving)
    if (parcel.Get()) parcel.Get()->SetKatastr(to);
}

}  // namespace ulmar
