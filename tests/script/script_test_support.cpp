/*
 * TCondItem publishes its fields under the short names that conditions use, through one builder
 * call per kind of value. PLOCHA is the exception: it is answered by an override and is not among
 * the published properties.
 */
#include "script_test_support.h"

#include "model/classes/class_definition.h"
#include "platform/text/text_case.h"

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TCondItem, "script_test")
ULMAR_DEFINE_CLASS(TCondSubItem, "script_test")

void TCondItem::DescribeProperties(PropertyBuilder<TCondItem>& b) {
  b.Integer("I", &TCondItem::I, &TCondItem::I);
  // The explicit type binds an integer property to a one-byte field.
  b.Integer<uint8_t>("B", &TCondItem::B, &TCondItem::B);
  b.Char("C", &TCondItem::C, &TCondItem::C);
  b.Boolean("F", &TCondItem::F, &TCondItem::F);
  b.Enum<TTint>("E", &TCondItem::E, &TCondItem::E);
  b.Float("X", &TCondItem::X, &TCondItem::X);
  b.String("S", &TCondItem::S, &TCondItem::S);
  b.Element<TElement>("Ref", &TCondItem::Ref, &TCondItem::Ref);
  b.Set<TTint>("Bits", "TTints", &TCondItem::Bits, &TCondItem::Bits);
  b.Int64("Big", &TCondItem::Big, &TCondItem::Big);
}

// The name matches in any letter case. An unset Plocha returns an empty text at once, without
// asking the inherited lookup.
std::string TCondItem::GetPropertyStringByName(const std::string& name) {
  if (UpperCase(name) == "PLOCHA") return Plocha;
  return inherited::GetPropertyStringByName(name);
}

}  // namespace ulmar::test
