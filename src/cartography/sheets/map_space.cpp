/*
 * Works out a map sheet's paper size, full name, plain copy, stored form and properties, and adds
 * two kinds of sheet that differ in where the scale comes from. Code that needs the scale asks the
 * virtual GetScale: the base answers 0, TUserMapSpace keeps its own number and TZMSpace asks its
 * child "ZM". Neighbour and detail calls are virtual too, so the properties listed here reach
 * whatever a derived sheet overrides. Load and Save must keep the same field order.
 */
#include "cartography/sheets/map_space.h"

#include <cmath>

#include "cartography/sheets/smo.h"
#include "model/classes/class_definition.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TMapSpace, "map_space")
ULMAR_DEFINE_CLASS(TUserMapSpace, "map_space")
ULMAR_DEFINE_CLASS(TZMSpace, "map_space")

double TMapSpace::GetPageWidth() {
  // Ground size over the scale number: a sheet 2500 m wide at 1:5000 is 0.5 m of paper. The test
  // for 0 prevents a division by zero on a sheet without a scale.
  const double scale = GetScale();
  return scale == 0 ? 0 : GetRect()->GetWidth() / scale;
}

double TMapSpace::GetPageHeight() {
  const double scale = GetScale();
  return scale == 0 ? 0 : GetRect()->GetHeight() / scale;
}

TSMO* TMapSpace::GetSMO() { return dynamic_cast<TSMO*>(FindClassInOwners(TSMO::StaticClass())); }

// Create() on the runtime class gives an object of the derived type, so a derived sheet may cast
// the result to itself. Selected, the scale and the fields of derived classes are not carried
// over.
TMapSpace* TMapSpace::PlainCopy() {
  auto* copy = static_cast<TMapSpace*>(ClassType()->Create());
  copy->GetRect()->SetDoubleRect(GetRect()->GetDoubleRect());
  copy->SetName(GetName());
  copy->SetZkratka(GetZkratka());
  copy->Cislo = Cislo;
  return copy;
}

TMapSpace* TMapSpace::GetSelfCopyWithDetail() {
  TMapSpace* copy = PlainCopy();
  copy->MakeDetail();
  return copy;
}

std::string TMapSpace::GetFullName() {
  auto* sheet = dynamic_cast<TSMO_50*>(FindClassInOwners(TSMO_50::StaticClass()));
  if (!sheet) return {};
  return sheet->GetName() + "  " + GetColRowText();
}

// The scale is read even where SetScale ignores it, or what follows in the stream would be read
// from the wrong place.
void TMapSpace::Load(TReader& reader, TEntity* table) {
  TSpaceTree::Load(reader, table);
  Cislo = reader.ReadInteger();
  SetZkratka(reader.ReadString());
  Selected = reader.ReadBoolean();
  SetScale(reader.ReadFloat());
}

void TMapSpace::Save(TWriter& writer) {
  TSpaceTree::Save(writer);
  writer.WriteInteger(Cislo);
  writer.WriteString(zkratka_);
  writer.WriteBoolean(Selected);
  writer.WriteFloat(GetScale());
}

void TMapSpace::DescribeProperties(PropertyBuilder<TMapSpace>& b) {
  using M = TMapSpace;
  // The name under its Czech name: stored as Name already.
  b.String(
       "Jmeno", [](M& m) { return m.GetName(); },
       [](M& m, const std::string& name) { m.SetName(name); })
      .StoredNever();
  b.String("Zkratka", &M::GetZkratka, &M::SetZkratka);
  b.String("FullName", &M::GetFullName, nullptr).StoredNever();
  b.String("ColRowText", &M::GetColRowText, nullptr).StoredNever();
  b.Integer("Cislo", &M::Cislo, &M::Cislo);
  b.Boolean("Selected", &M::Selected, &M::Selected);
  // Stored by the classes whose scale can change.
  b.Float("Scale", &M::GetScale, &M::SetScale).StoredNever();
  b.String("TopMSName", &M::GetTopMSName, nullptr).StoredNever();
  b.String("BottomMSName", &M::GetBottomMSName, nullptr).StoredNever();
  b.String("LeftMSName", &M::GetLeftMSName, nullptr).StoredNever();
  b.String("RightMSName", &M::GetRightMSName, nullptr).StoredNever();
  b.String("TopMSFullName", &M::GetTopMSFullName, nullptr).StoredNever();
  b.String("BottomMSFullName", &M::GetBottomMSFullName, nullptr).StoredNever();
  b.String("LeftMSFullName", &M::GetLeftMSFullName, nullptr).StoredNever();
  b.String("RightMSFullName", &M::GetRightMSFullName, nullptr).StoredNever();
  // Reading this property builds a new copy with its detail.
  b.Element<TMapSpace>("SelfCopyWithDetail", &M::GetSelfCopyWithDetail, nullptr).StoredNever();
  b.Float("PageWidth", &M::GetPageWidth, nullptr).StoredNever();
  b.Float("PageHeight", &M::GetPageHeight, nullptr).StoredNever();
}

// Overrides the base's "Scale", which is never stored, with one that is.
void TUserMapSpace::DescribeProperties(PropertyBuilder<TUserMapSpace>& b) {
  b.Override().Float("Scale", &TUserMapSpace::GetScale, &TUserMapSpace::SetScale);
}

TMapsZM* TZMSpace::GetZM() { return NamedChild<TMapsZM>("ZM"); }
double TZMSpace::GetScale() { return GetZM()->GetScale(); }
void TZMSpace::SetScale(double s) { GetZM()->SetScale(static_cast<int32_t>(std::lround(s))); }
double TZMSpace::GetAngle() { return GetZM()->GetAngle(); }

// Copies the settings into the sheet's own "ZM" child; the source object is not linked. Null
// changes nothing.
void TZMSpace::SetZM(TMapsZM* source) {
  if (!source) return;
  TMapsZM* zm = GetZM();
  zm->SetScale(source->GetScale());
  zm->SetMap200(source->GetMap200());
  zm->SetMap100(source->GetMap100());
  zm->SetMap50(source->GetMap50());
  zm->SetMap25(source->GetMap25());
  zm->SetMap10(source->GetMap10());
  zm->Color = source->Color;
  zm->PenWidth = source->PenWidth;
  zm->PenStyle = source->PenStyle;
}

void TZMSpace::DescribeProperties(PropertyBuilder<TZMSpace>& b) {
  using Z = TZMSpace;
  b.Override().Float("Scale", &Z::GetScale, &Z::SetScale);
  // The empty setter accepts a written angle and drops it; RAngle has no setter.
  b.Float("Angle", &Z::GetAngle, [](Z&, double) {}).StoredNever();
  b.Float("RAngle", &Z::GetRAngle, nullptr).StoredNever();
}

}  // namespace ulmar
