/*
 * Implements the parcel classes, the fixture and the printer that the compare tests share. SetUp
 * makes the classes known by name, which Rule depends on, because it names them as text. Dump then
 * turns a finished comparison into one line of text.
 */
#include "compare_test_support.h"

#include "model/core/class_registry.h"
#include "model/package.h"

namespace ulmar::test {

ULMAR_DEFINE_CLASS(TCmpParcel, "compare_test_support")
ULMAR_DEFINE_CLASS(TCmpForestParcel, "compare_test_support")

void TCmpParcel::DescribeProperties(PropertyBuilder<TCmpParcel>& b) {
  b.Integer("Cislo", &TCmpParcel::Cislo, &TCmpParcel::Cislo);
  b.String("Plocha", &TCmpParcel::Plocha, &TCmpParcel::Plocha);
}

void CompareTest::SetUp() {
  LoadPackage();
  // SetUp runs before each test, but the registry outlives a single test, so this check keeps the
  // classes from being registered twice.
  if (!GetUlmarClass("TCmpParcel")) {
    RegisterUlmarClass(TCmpParcel::StaticClass());
    RegisterUlmarClass(TCmpForestParcel::StaticClass());
  }
  MessageTest::SetUp();
}

void CompareTest::Rule(TCompareClassModels* script, const std::string& className,
                       std::vector<std::string> keys, std::vector<std::string> properties) {
  script->SetPropertyStringByName("NewClassName", className);
  // A failed assertion leaves only this helper, not the test that called it.
  ASSERT_EQ(script->Error, 0) << className;
  TCompareClassModel* rule = script->GetActualClassModel();
  ASSERT_NE(rule, nullptr);
  for (const std::string& key : keys) rule->SetPropertyStringByName("NextKeyProperty", key);
  for (const std::string& p : properties) rule->SetPropertyStringByName("NextProperty", p);
}

std::string Dump(TCompareNode* node) {
  const auto& names = EnumTraits<TCompareStatus>::Names();
  std::string text = node->GetName() + "=" + names.at(node->Status);
  // The "*" comes from GlobalStatus, which is separate from the node's own status, so "L=csOK*"
  // means equal itself but different below.
  if (node->GlobalStatus != csOK) text += "*";
  if (node->NodesCount() == 0) return text;
  text += "{";
  for (int i = 0; i < node->NodesCount(); ++i) text += (i ? "," : "") + Dump(node->GetNode(i));
  return text + "}";
}

}  // namespace ulmar::test
