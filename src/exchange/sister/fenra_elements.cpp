/*
 * Publishes the objects of a sister-product block as named properties and routes names the classes
 * do not publish to a DBF record. An element holds no table of its own: it asks its object
 * register for the one table element, which all objects of that register share, so each access
 * first switches that table to the file of the object's type and kind and then to the record of
 * its Cislo. Reads leave the table where they put it, while a write opens it for editing and
 * returns it closed and read-only. The export variants try their own properties first and then
 * those of a referenced element. Text, length and area values are passed through to the geometry
 * shape, which owns them.
 */
#include "exchange/sister/fenra_elements.h"

#include "exchange/sister/fenra_registers.h"
#include "geometry/shapes/poly_elements.h"
#include "model/core/property_text.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TFenraElement, "FenElem")
ULMAR_DEFINE_CLASS(TFenraPointElement, "FenElem")
ULMAR_DEFINE_CLASS(TFenraExportPointElement, "FenElem")
ULMAR_DEFINE_CLASS(TFenraTextElement, "FenElem")
ULMAR_DEFINE_CLASS(TFenraLineElement, "FenElem")
ULMAR_DEFINE_CLASS(TFenraAreaElement, "FenElem")
ULMAR_DEFINE_CLASS(TFenraExportAreaElement, "FenElem")

// ---- TFenraElement ----

char TFenraElement::GetPhysicalObjectType() {
  TGeometry* g = GetGeometry();
  return g ? TypeLetterOfGeometry(g) : ' ';
}

// The kind comes from the original element, the type letter from this one. Without an original or
// a block name the result is empty, so callers must be ready for an empty table name.
std::string TFenraElement::GetDBFName() {
  TRegisteredGeometryElement* orig = GetOrigElement();
  const std::string block = GetBlockName();
  if (!orig || block.empty()) return {};
  auto* fenra = dynamic_cast<TFenraElement*>(orig);
  // An original of another class has no Druh member, so its kind is looked up as a published
  // property.
  const int32_t druh = fenra ? fenra->Druh : orig->GetPropertyLongIntByName("Druh");
  return GetDBFNameForFenraObject(block, GetObjectType(), druh);
}

// Null unless the element sits in a TFenraObjectRegister. That register makes its table on the
// first call, read-only, and hands out the same one afterwards.
TDatasetElement* TFenraElement::GetDBFTable() {
  auto* reg = dynamic_cast<TFenraObjectRegister*>(GetObjectRegister());
  return reg ? reg->GetDBF() : nullptr;
}

TFenraDBFTable* TFenraElement::Table() { return dynamic_cast<TFenraDBFTable*>(GetDBFTable()); }

// Switches the shared table to this object's file but does not look for its record; a true result
// says that the field exists, not that the object has a row.
bool TFenraElement::HasDBFItem(const std::string& name) {
  TFenraDBFTable* table = Table();
  if (!table || !table->SetForName(GetDBFName())) return false;
  // FieldExists may cut "TABLE.FIELD" down to the field name in place, so it gets a copy.
  std::string field = name;
  return table->FieldExists(field);
}

// By Cislo, as the writes below: a renumbered object never reads another's record.
bool TFenraElement::SetDBFRecord() {
  TFenraDBFTable* table = Table();
  return table && table->SetForNameCislo(GetDBFName(), Cislo);
}

// Does no positioning itself: SetDBFRecord has to come first, or the shared table may still stand
// on another object's record.
std::string TFenraElement::GetDBFFieldAsString(const std::string& name) {
  TFenraDBFTable* table = Table();
  return table ? table->GetFieldAsString(name) : std::string();
}

void TFenraElement::SetDBFFieldAsString(const std::string& name, const std::string& value) {
  if (TFenraDBFTable* table = Table()) table->SetFieldAsString(name, value);
}

// Three routes in order: a published property goes to the base class, a name that is a field of
// the object's table is written to the DBF record, and anything else is left to
// TPropertyGeometryElement.
void TFenraElement::SetPropertyStringByName(const std::string& name, const std::string& value) {
  if (GetPropIndex(this, name) >= 0)
    return TRegisteredGeometryElement::SetPropertyStringByName(name, value);
  TFenraDBFTable* table = GetObjectRegister() ? Table() : nullptr;
  if (!table || !HasDBFItem(name))
    return TPropertyGeometryElement::SetPropertyStringByName(name, value);
  const std::string file = GetDBFName();
  table->Close();
  // Named before it is made writable: switching to another name would make it read-only.
  table->SetTableName(file);
  table->SetReadOnly(false);
  try {
    // SetForNameCislo finds the record through the index; when there is none for this Cislo,
    // nothing is written and the table is still put back below.
    if (table->SetForNameCislo(file, Cislo)) {
      table->Table()->Edit();
      SetDBFFieldAsString(name, value);
      table->Table()->Post();
    }
  } catch (...) {
    // The table is shared by the whole register, so it must not stay open and writable after a
    // failed write; the error then goes on to the caller.
    table->Close();
    table->SetReadOnly(true);
    throw;
  }
  // After a write the table stands on no record, so a later field read has to position again.
  table->Close();
  table->SetReadOnly(true);
}

void TFenraElement::DescribeProperties(PropertyBuilder<TFenraElement>& b) {
  using F = TFenraElement;
  // The computed properties from here on have no setter and are not stored, since they follow from
  // the shape, the register and the original element.
  b.Char("PhysicalObjectType", &F::GetPhysicalObjectType, nullptr).StoredNever();
  b.Char("ObjectType", &F::GetObjectType, nullptr).StoredNever();
  b.Integer("Cislo", &F::Cislo, &F::Cislo);
  b.Integer<int16_t>("Druh", &F::Druh, &F::Druh);
  b.Integer<int16_t>("Barva", &F::Barva, &F::Barva);
  b.Integer<int16_t>("Znacka", &F::Znacka, &F::Znacka);
  b.Boolean("Vyber", &F::Vyber, &F::Vyber);
  b.Integer<uint8_t>("Presnost", &F::Presnost, &F::Presnost);
  b.Integer<int16_t>("Symbol", &F::Symbol, &F::Symbol);
  b.Override().Boolean("IsDone", &F::IsDone, &F::IsDone).StoredNever().Default(0);
  b.String("DBFName", &F::GetDBFName, nullptr).StoredNever();
  b.Element<TFenraElement>("SourceFenraElement", &F::GetSourceFenraElement, nullptr).StoredNever();
  b.Element<TDatasetElement>("DBFTable", &F::GetDBFTable, nullptr).StoredNever();
}

// ---- export variants ----

namespace {
// The cast gives null both for no reference and for an element of another class; in either case
// the element is its own source, so the result is never null when self is not.
TFenraElement* SourceOf(TElement* export_properties, TFenraElement* self) {
  auto* source = dynamic_cast<TFenraElement*>(export_properties);
  return source ? source : self;
}
}  // namespace

// Only an empty text is borrowed: an own value that reads as any text, a default included, hides
// the one of the other element.
std::string TFenraExportPointElement::GetPropertyStringByName(const std::string& name) {
  std::string text = TFenraPointElement::GetPropertyStringByName(name);
  if (text.empty())
    if (TElement* other = GetExportProperties()) text = other->GetPropertyStringByName(name);
  return text;
}

TFenraElement* TFenraExportPointElement::GetSourceFenraElement() {
  return SourceOf(GetExportProperties(), this);
}

void TFenraExportPointElement::DescribeProperties(PropertyBuilder<TFenraExportPointElement>& b) {
  using E = TFenraExportPointElement;
  b.Element<TElement>("ExportProperties", &E::GetExportProperties, &E::SetExportProperties);
}

std::string TFenraExportAreaElement::GetPropertyStringByName(const std::string& name) {
  std::string text = TFenraAreaElement::GetPropertyStringByName(name);
  if (text.empty())
    if (TElement* other = GetExportProperties()) text = other->GetPropertyStringByName(name);
  return text;
}

TFenraElement* TFenraExportAreaElement::GetSourceFenraElement() {
  return SourceOf(GetExportProperties(), this);
}

void TFenraExportAreaElement::DescribeProperties(PropertyBuilder<TFenraExportAreaElement>& b) {
  using E = TFenraExportAreaElement;
  b.Element<TElement>("ExportProperties", &E::GetExportProperties, &E::SetExportProperties);
}

// ---- TFenraTextElement ----

T2DCoordinate* TFenraTextElement::GetStartPoint() {
  if (T2DCoordinate* held = start_.Get()) return held;
  auto* point = New<T2DCoordinate>();
  // Being a child is what keeps the point alive, as start_ is only a weak reference.
  AddElement(point);
  start_ = point;
  return point;
}

void TFenraTextElement::SetStartPoint(T2DCoordinate* point) {
  T2DCoordinate* old = start_.Get();
  // Without this test, setting the point already held would free it at the end.
  if (old == point) return;
  // The new reference is in place before the old point is freed, so RemoveElement no longer
  // matches the old one and leaves start_ alone. A point that is already a child is not added
  // twice, and null just drops the old point.
  start_ = point;
  if (point && IndexOf(point) < 0) AddElement(point);
  if (old) FreeElement(old);
}

void TFenraTextElement::RemoveElement(TElement* element) {
  // Cleared before the base class lets the child go, so that HasStartPoint turns false and the
  // next read makes a fresh point.
  if (element && element == start_.Get()) start_ = nullptr;
  TFenraElement::RemoveElement(element);
}

std::string TFenraTextElement::GetText() {
  auto* text = dynamic_cast<TTextElement*>(GetGeometry());
  return text ? text->Text : std::string();
}

void TFenraTextElement::SetText(const std::string& value) {
  if (auto* text = dynamic_cast<TTextElement*>(GetGeometry())) text->Text = value;
}

void TFenraTextElement::DescribeProperties(PropertyBuilder<TFenraTextElement>& b) {
  using T = TFenraTextElement;
  b.Set<TTextAtribBit>("TextAtrib", "TTextAtrib", &T::TextAtrib, &T::TextAtrib);
  // Any coordinate in use is a 2-D or 3-D one; the declared type keeps its name.
  // Stored once there is one: reading it while the element is saved would make one.
  b.Element<T2DCoordinate>("StartPoint", &T::GetStartPoint, &T::SetStartPoint)
      .TypeName("TCoordinate")
      .StoredIf(&T::HasStartPoint);
  b.Enum<TCodePage>("CodePage", &T::CodePage, &T::CodePage);
  b.Integer<uint8_t>("FenraFont", &T::FenraFont, &T::FenraFont);
  // The text's own height, in the place of the rectangle's, which would shadow it by name.
  b.Override().Float("Height", &T::Height, &T::Height);
  b.Float("WidthCoef", &T::WidthCoef, &T::WidthCoef);
  b.Float("Direction", &T::Direction, &T::Direction);
  b.Float("Slope", &T::Slope, &T::Slope);
  b.Float("Distance", &T::Distance, &T::Distance);
  b.Integer<uint8_t>("TextMode", &T::TextMode, &T::TextMode);
  // Not stored here because the text belongs to the text shape.
  b.String("Text", &T::GetText, &T::SetText).StoredNever();
}

// ---- TFenraLineElement ----

TFenraLineElement* NewFenraLine(TPolyLineElement* polyline, int16_t druh, int16_t barva,
                                int16_t znacka) {
  // Cislo, LeftArea and RightArea keep their 0; numbering the line and linking its areas is left
  // to the caller.
  auto* line = New<TFenraLineElement>();
  line->Druh = druh;
  line->Barva = barva;
  line->Znacka = znacka;
  line->SetGeometry(polyline);
  return line;
}

double TFenraLineElement::GetDelka() {
  auto* poly = dynamic_cast<TPolyElement*>(GetGeometry());
  return poly ? poly->GetLength() : 0.0;
}

void TFenraLineElement::DescribeProperties(PropertyBuilder<TFenraLineElement>& b) {
  using L = TFenraLineElement;
  b.Integer("LeftArea", &L::LeftArea, &L::LeftArea);
  b.Integer("RightArea", &L::RightArea, &L::RightArea);
  b.Float("Delka", &L::GetDelka, nullptr).StoredNever();
}

// ---- TFenraAreaElement ----

namespace {
TAreaElement* AreaOf(TGeometryElement* e) { return dynamic_cast<TAreaElement*>(e->GetGeometry()); }
}  // namespace

double TFenraAreaElement::GetHektars() {
  TAreaElement* area = AreaOf(this);
  // A shape area of 25000 gives 2.5.
  return area ? area->GetArea() / 10000 : 0.0;
}

double TFenraAreaElement::GetFixedArea() {
  TAreaElement* area = AreaOf(this);
  return area ? area->GetFixedArea() : 0.0;
}

void TFenraAreaElement::SetFixedArea(double value) {
  // Writes the shape's member directly, whereas reading goes through the shape's getter.
  if (TAreaElement* area = AreaOf(this)) area->FixedArea = value;
}

uint8_t TFenraAreaElement::GetFixedAreaIndex() {
  TAreaElement* area = AreaOf(this);
  return area ? area->GetFixedAreaIndex() : 0;
}

void TFenraAreaElement::SetFixedAreaIndex(uint8_t index) {
  if (TAreaElement* area = AreaOf(this)) area->FixedAreaIndex = index;
}

void TFenraAreaElement::DescribeProperties(PropertyBuilder<TFenraAreaElement>& b) {
  using A = TFenraAreaElement;
  b.Float("Hektars", &A::GetHektars, nullptr).StoredNever();
  b.Integer("LineNo", &A::LineNo, &A::LineNo);
  b.Integer("PaterNo", &A::PaterNo, &A::PaterNo);
  b.Boolean("HasChildren", &A::HasChildren, &A::HasChildren);
  b.Float("FixedArea", &A::GetFixedArea, &A::SetFixedArea).StoredNever();
  b.Integer<uint8_t>("FixedAreaIndex", &A::GetFixedAreaIndex, &A::SetFixedAreaIndex).StoredNever();
}

}  // namespace ulmar
