/*
 * Answers which rule record governs an element's class and gives access to that record's property
 * lists, remembering one answer per rule tree. Records and trees override the calls that alter
 * shape or class so that each first raises a shared revision number, and a lookup trusts its
 * remembered answer only while that number is unchanged. The two free functions turn a found
 * record into its lists for the comparison, without creating any.
 */
#include "model/compare/compare_rules.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TCompareClassModel, "e_CompareModel")
ULMAR_DEFINE_CLASS(TCompareClassModels, "e_CompareModel")
ULMAR_DEFINE_CLASS(TCompareStops, "e_CompareModel")

namespace {
// Any change of any rule tree makes every cached answer stale. Records below the root do
// not know their root, so one process-wide revision serves all trees.
uint64_t rules_revision = 1;

void RulesChanged() { ++rules_revision; }
}  // namespace

// ---- one class's rule ----

void TCompareClassModel::DescribeProperties(PropertyBuilder<TCompareClassModel>& b) {
  b.Element<TStringListElement>("KeyProperties", &TCompareClassModel::GetKeyProperties, nullptr)
      .StoredNever();
  b.Element<TStringListElement>("Properties", &TCompareClassModel::GetProperties, nullptr)
      .StoredNever();
  // Write-only commands: each assignment hands one more name to the list, so a rule is built up by
  // repeated assignments.
  b.String("NextKeyProperty", nullptr, &TCompareClassModel::SetNextKeyProperty).Command();
  b.String("NextProperty", nullptr, &TCompareClassModel::SetNextProperty).Command();
}

TStringListElement* TCompareClassModel::PropertyList(const char* name, bool create) {
  return create ? NamedChild<TStringListElement>(name) : FindNamedChild<TStringListElement>(name);
}

TStringListElement* TCompareClassModel::GetKeyProperties() {
  // The child's name has a space, unlike the described property KeyProperties. Creating and
  // finding must use the same spelling, or a filled list would read as none.
  return PropertyList("Key Properties", true);
}

TStringListElement* TCompareClassModel::GetProperties() { return PropertyList("Properties", true); }

TStringListElement* TCompareClassModel::FindKeyProperties() {
  return PropertyList("Key Properties", false);
}

TStringListElement* TCompareClassModel::FindProperties() {
  return PropertyList("Properties", false);
}

// No revision change is needed here: the cache holds the record, and the list is fetched from it
// at each use.
void TCompareClassModel::SetNextKeyProperty(const std::string& name) {
  GetKeyProperties()->AddName(name);
}

void TCompareClassModel::SetNextProperty(const std::string& name) {
  GetProperties()->AddName(name);
}

void TCompareClassModel::SetNextItem(TInheritanceModel* record) {
  RulesChanged();
  inherited::SetNextItem(record);
}

void TCompareClassModel::SetEClass(const ClassInfo* cls) {
  RulesChanged();
  inherited::SetEClass(cls);
}

void TCompareClassModel::SetClassName(const std::string& name) {
  RulesChanged();
  inherited::SetClassName(name);
}

// Once the record is gone its class falls to another record or to none, so answers cached in all
// trees are dropped.
void TCompareClassModel::BeforeDestruction() {
  RulesChanged();
  inherited::BeforeDestruction();
}

TStringListElement* KeyPropertiesOf(TInheritanceModel* record) {
  auto* rule = dynamic_cast<TCompareClassModel*>(record);
  return rule ? rule->FindKeyProperties() : nullptr;
}

TStringListElement* PropertiesOf(TInheritanceModel* record) {
  auto* rule = dynamic_cast<TCompareClassModel*>(record);
  return rule ? rule->FindProperties() : nullptr;
}

// ---- the rule tree ----

TCompareClassModels::TCompareClassModels() { ItemClass = TCompareClassModel::StaticClass(); }

void TCompareClassModels::DescribeProperties(PropertyBuilder<TCompareClassModels>& b) {
  b.Element<TCompareClassModel>("ActualClassModel", &TCompareClassModels::GetActualClassModel,
                                nullptr)
      .StoredNever();
}

TCompareClassModel* TCompareClassModels::GetActualClassModel() const {
  return dynamic_cast<TCompareClassModel*>(GetActualItem());
}

TInheritanceModel* TCompareClassModels::CheckClassModel(const TElement* element) {
  if (!element) return nullptr;
  const ClassInfo* cls = element->ClassType();
  // The revision starts at 1 and a new tree's cached one at 0, so the first call always searches.
  if (cached_revision_ == rules_revision && cached_class_ == cls) {
    // A record that is gone leaves the tree changed even when no rule said so.
    TInheritanceModel* cached = cached_record_.Get();
    // An empty reference has two meanings. For a class without a rule cached_some_ is false and
    // none is returned without a search; for a record freed since then it is true and the search
    // runs again.
    if (cached || !cached_some_) return cached;
  }
  TInheritanceModel* record = GetItemForClass(cls);
  cached_class_ = cls;
  cached_record_ = record;
  cached_some_ = record != nullptr;
  cached_revision_ = rules_revision;
  return record;
}

void TCompareClassModels::SetNextItem(TInheritanceModel* record) {
  RulesChanged();
  inherited::SetNextItem(record);
}

void TCompareClassModels::SetEClass(const ClassInfo* cls) {
  RulesChanged();
  inherited::SetEClass(cls);
}

void TCompareClassModels::SetClassName(const std::string& name) {
  RulesChanged();
  inherited::SetClassName(name);
}

}  // namespace ulmar
