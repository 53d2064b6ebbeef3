#pragma once
// What the two cadastre dialogs share: number fields read without exceptions, the owner box,
// and the moves of areas between cadastral elements.
#include <cstdint>
#include <span>
#include <string>

namespace ulmar {

class TAreaElement;
class TComboBox;
class TControl;
class TEntity;
class TGeometryElement;
class TLabel;
class Tgis_Katastr;
class Tgis_Majitel;
class Tgis_Majitele;
class Tgis_ParcelModel;
class Tgis_SkupinaParcel;

// The territory of the model numbered n other than `except`, found without making it
// current; none without one.
Tgis_Katastr* TerritoryNumbered(Tgis_ParcelModel* model, int32_t n, Tgis_Katastr* except = nullptr);

// An integer field: empty (or blank) text is 0; false for any other text that is no integer
// of 32 bits.
bool ReadNumberField(const std::string& text, int32_t& value);
// The same for a field of hectares: a number, 0 when empty.
bool ReadAreaField(const std::string& text, double& value);
// The field's number, 0 for text ReadNumberField refuses.
int32_t NumberOfField(const std::string& text);
// A number field of a dialog, checked on OK when `used`, and the name its refusal gives.
struct NumberField {
  TControl* control;
  const char* name;
  bool used = true;
};
// The first used field whose text ReadNumberField refuses, the reason naming it; none when
// every one holds a number.
TControl* RefusedNumberField(std::span<const NumberField> fields, std::string& reason);

// The owners' numbers in ascending order as the box's items, the typed text kept. The
// register itself keeps its order.
void ListOwners(TComboBox& box, Tgis_Majitele* owners);
// Name and address of an owner; "....." for none.
std::string OwnerText(Tgis_Majitel* owner);
// The owner numbered by the field (made when missing), none for a number below 1 or
// without a register.
Tgis_Majitel* OwnerOfField(Tgis_Majitele* owners, const std::string& text);

// `area` joins `to` and leaves the multi-area of `from`: the multi-area's rectangle is
// recomputed while parts remain, else `from` keeps no geometry. A plain geometry of `from`
// that is `area` is given up as well.
void MoveArea(TAreaElement* area, TGeometryElement* from, TGeometryElement* to);
// `to` takes the whole geometry of `from`, which keeps none.
void MoveGeometry(TGeometryElement* from, TGeometryElement* to);

// A territory left with no geometry, groups or parcels, and a group left with no geometry,
// parcels, parts or forest links, carry nothing: they are freed, and whether that happened.
bool FreeIfEmpty(Tgis_Katastr* territory);
bool FreeIfEmpty(Tgis_SkupinaParcel* group);

// The parcels of `parcels` (a parcel list) join `to`'s parcel list; none does, and the text
// names the first, when `to` already has a parcel of the same number.
bool ParcelsFit(Tgis_Katastr* to, TEntity* parcels, std::string& clash);
void MoveParcels(Tgis_Katastr* to, TEntity* parcels);

}  // namespace ulmar
