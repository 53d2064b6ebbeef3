/*
 * Registers the two test element classes and describes the properties of TTestItem to the element
 * core by name, type and access.
 */
#include "model_test_support.h"

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TTestItem, "model_test_support")
ULMAR_DEFINE_CLASS(TFaultyItem, "model_test_support")

void TTestItem::DescribeProperties(PropertyBuilder<TTestItem>& b) {
  b.Integer("Count", &TTestItem::Count, &TTestItem::Count);
  b.Float("Ratio", &TTestItem::Ratio, &TTestItem::Ratio);
  b.String("Label", &TTestItem::Label, &TTestItem::Label);
  // Writing goes through SetTarget, while reading takes the field; the other properties use their
  // field for both.
  b.Element<TEntity>("Target", &TTestItem::Target, &TTestItem::SetTarget);
  b.Boolean("Flag", &TTestItem::Flag, &TTestItem::Flag);
  b.Enum<TShade>("Shade", &TTestItem::Shade, &TTestItem::Shade);
  b.Integer<int16_t>("Small", &TTestItem::Small, &TTestItem::Small);
  b.Integer("Hidden", &TTestItem::Hidden, &TTestItem::Hidden).StoredNever();
  b.String("Note", &TTestItem::Note, &TTestItem::Note).StoredIf([](TTestItem& t) {
    return t.Flag;
  });
}

}  // namespace ulmar::test
