#include "model/classes/class_info.h"

#include "model/classes/published_property.h"

namespace ulmar {

ClassInfo::ClassInfo(std::string name, const ClassInfo* parent, std::string unit,
                     size_t instanceSize, Factory create, Factory createBare, Describer describe)
    : name_(std::move(name)),
      parent_(parent),
      unit_(std::move(unit)),
      instance_size_(instanceSize),
      create_(create),
      create_bare_(createBare),
      describe_(describe) {
  if (parent_) {
    ancestors_ = parent_->ancestors_;
    ancestors_.push_back(parent_);
  }
}

ClassInfo::ClassInfo(ClassInfo&&) noexcept = default;
ClassInfo::~ClassInfo() = default;

TElement* ClassInfo::Create() const { return create_ ? create_() : nullptr; }
TElement* ClassInfo::CreateBare() const { return create_bare_ ? create_bare_() : nullptr; }

const std::vector<const PropInfo*>& ClassInfo::Properties() const {
  if (!table_) {
    auto table = std::make_unique<PropertyTable>();
    table->Class = this;
    if (parent_) table->All = parent_->Properties();
    if (describe_) describe_(*table);
    table_ = std::move(table);
  }
  return table_->All;
}

bool PropInfo::IsStoredOn(TElement& instance) const {
  switch (Stored) {
    case TStoredKind::Never: return false;
    case TStoredKind::Always: return true;
    case TStoredKind::Predicate: return !StoredIf || StoredIf(instance);
  }
  return true;
}

const std::vector<std::string>& TypeKindNames() {
  static const std::vector<std::string> names{
      "tkUnknown", "tkInteger", "tkChar",   "tkEnumeration", "tkFloat",   "tkString",
      "tkSet",     "tkClass",   "tkMethod", "tkWChar",       "tkLString", "tkWString",
      "tkVariant", "tkArray",   "tkRecord", "tkInterface",   "tkInt64",   "tkDynArray"};
  return names;
}

}  // namespace ulmar
