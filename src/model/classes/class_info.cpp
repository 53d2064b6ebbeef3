/*
 * Builds the run-time description of an element class and looks its properties up by name. The
 * constructor fixes the chain of bases, while the property table waits for the first Properties()
 * call, which takes the parent's list, runs the describer and then hashes the names. PropertyIndex
 * calls Properties() first because NameSlot needs a filled table to probe.
 */
#include "model/classes/class_info.h"

#include <cstdint>

#include "model/classes/published_property.h"
#include "platform/text/text_case.h"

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
  // The vector's size is the class's depth: a grandchild of the root holds {root, parent}, size 2,
  // and InheritsFrom indexes by that number.
  if (parent_) {
    ancestors_ = parent_->ancestors_;
    ancestors_.push_back(parent_);
  }
}

// Defaulted here because the unique_ptr member needs PropertyTable complete, and the header only
// declares it.
ClassInfo::ClassInfo(ClassInfo&&) noexcept = default;
ClassInfo::~ClassInfo() = default;

namespace {

// The slot that holds the name's first index, or the empty slot where it would go.
int& NameSlot(PropertyTable& table, std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    hash = (hash ^ ((u >= 'a' && u <= 'z') ? u - 32u : u)) * 16777619u;
  }
  hash = (hash ^ (hash >> 16)) * 0x45d9f3bu;
  hash ^= hash >> 16;
  // The mask needs a power-of-two size, and the probe ends only because empty slots remain.
  const size_t mask = table.NameSlots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    int& slot = table.NameSlots[i];
    if (slot < 0) return slot;
    const std::string& held = table.All[size_t(slot)]->Name;
    // Names are nearly always asked for in their declared case: bytes first.
    if (held.size() == name.size() && (std::string_view(held) == name || SameText(held, name)))
      return slot;
  }
}

}  // namespace

TElement* ClassInfo::Create() const { return create_ ? create_() : nullptr; }
TElement* ClassInfo::CreateBare() const { return create_bare_ ? create_bare_() : nullptr; }

const std::vector<const PropInfo*>& ClassInfo::Properties() const {
  if (!table_) {
    auto table = std::make_unique<PropertyTable>();
    table->Class = this;
    if (parent_) table->All = parent_->Properties();
    if (describe_) describe_(*table);
    // At most a quarter full: 10 properties give 64 slots.
    size_t slots = 8;
    while (slots < 4 * table->All.size()) slots *= 2;
    table->NameSlots.assign(slots, -1);
    for (size_t i = 0; i < table->All.size(); ++i) {
      int& slot = NameSlot(*table, table->All[i]->Name);
      // A repeated name keeps its first index.
      if (slot < 0) slot = static_cast<int>(i);
    }
    // Kept only once complete, so a describer that throws leaves table_ empty and the next call
    // starts again.
    table_ = std::move(table);
  }
  return table_->All;
}

int ClassInfo::PropertyIndex(std::string_view name) const {
  Properties();
  return NameSlot(*table_, name);
}

const std::vector<std::string>& TypeKindNames() {
  static const std::vector<std::string> names{
      "tkUnknown", "tkInteger", "tkChar",   "tkEnumeration", "tkFloat",   "tkString",
      "tkSet",     "tkClass",   "tkMethod", "tkWChar",       "tkLString", "tkWString",
      "tkVariant", "tkArray",   "tkRecord", "tkInterface",   "tkInt64",   "tkDynArray"};
  return names;
}

}  // namespace ulmar
