#pragma once
// Run-time class information of element classes: name, base, the virtual constructor and
// the published properties. A class reference is a `const ClassInfo*`.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ulmar {

class TElement;
struct PropInfo;
struct PropertyTable;

class ClassInfo {
public:
  using Factory = TElement* (*)();
  using Describer = void (*)(PropertyTable&);

  ClassInfo(std::string name, const ClassInfo* parent, std::string unit, size_t instanceSize,
            Factory create, Factory createBare, Describer describe);
  ClassInfo(ClassInfo&&) noexcept;
  ~ClassInfo();

  const std::string& Name() const { return name_; }
  const ClassInfo* Parent() const { return parent_; }
  const std::string& UnitName() const { return unit_; }
  size_t InstanceSize() const { return instance_size_; }
  bool IsAbstract() const { return create_ == nullptr; }

  // The virtual constructor: the object, after its AfterConstruction. None for an abstract
  // class.
  TElement* Create() const;
  // The plain object constructor (old stream loader, envelopes): `ID` 0 and no
  // AfterConstruction.
  TElement* CreateBare() const;

  // This class or a class derived from `other`: one look at the base of other's depth, as
  // every walk and cast asks it.
  bool InheritsFrom(const ClassInfo* other) const {
    if (other == this) return true;
    if (!other) return false;
    const size_t depth = other->ancestors_.size();
    return depth < ancestors_.size() && ancestors_[depth] == other;
  }

  // Bases' properties first, then the class's own in declaration order; built on first use
  // and never reallocated afterwards (descriptors keep pointers into it).
  const std::vector<const PropInfo*>& Properties() const;
  // The index in Properties() of the first property of that name without regard to ASCII
  // letter case; -1 for none. Every by-name property access asks it.
  int PropertyIndex(std::string_view name) const;

private:
  std::string name_;
  const ClassInfo* parent_ = nullptr;
  std::vector<const ClassInfo*> ancestors_;  // the root first, the parent last
  std::string unit_;
  size_t instance_size_ = 0;
  Factory create_ = nullptr;
  Factory create_bare_ = nullptr;
  Describer describe_ = nullptr;
  mutable std::unique_ptr<PropertyTable> table_;
};

}  // namespace ulmar
