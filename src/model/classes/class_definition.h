#pragma once
// Declaring an element class's run-time class information, next to the class.
//
// In the class body:        ULMAR_CLASS(TEntity, TElement)
// In the class's .cpp file: ULMAR_DEFINE_CLASS(TEntity, "entity")
// and, when it publishes properties, a static DescribeProperties(PropertyBuilder<TEntity>&).
#include <atomic>
#include <type_traits>

#include "model/classes/class_info.h"
#include "model/classes/published_property.h"

namespace ulmar {

// Elements are made only through their factory: the C++ constructor, then the virtual
// AfterConstruction. Bare objects (the plain object constructor) start with ID 0 and skip it.
struct ClassAccess {
  template <class T>
  static TElement* Make() {
    T* object = new T();
    try {
      object->AfterConstruction();
    } catch (...) {
      object->Free();
      throw;
    }
    return object;
  }
  template <class T>
  static TElement* MakeBare() {
    T* object = new T();
    object->ID = 0;
    return object;
  }
};

template <class T>
ClassInfo MakeClassInfo(const char* name, const ClassInfo* parent, const char* unit) {
  ClassInfo::Factory create = nullptr;
  ClassInfo::Factory bare = nullptr;
  if constexpr (!std::is_abstract_v<T>) {
    create = &ClassAccess::Make<T>;
    bare = &ClassAccess::MakeBare<T>;
  }
  ClassInfo::Describer describe = nullptr;
  if constexpr (requires(PropertyBuilder<T> & b) { T::DescribeProperties(b); }) {
    describe = [](PropertyTable& table) {
      PropertyBuilder<T> builder(table);
      T::DescribeProperties(builder);
    };
  }
  return ClassInfo(name, parent, unit, sizeof(T), create, bare, describe);
}

template <class T>
[[gnu::noinline]] const ClassInfo* MakeClassInfoOnce(std::atomic<const ClassInfo*>& made,
                                                     const char* name, const char* unit) {
  static const ClassInfo info = MakeClassInfo<T>(name, T::inherited::StaticClass(), unit);
  made.store(&info, std::memory_order_release);
  return &info;
}

}  // namespace ulmar

#define ULMAR_CLASS(Class, Base)                                                 \
public:                                                                          \
  using inherited = Base;                                                        \
  static const ::ulmar::ClassInfo* StaticClass();                                \
  const ::ulmar::ClassInfo* ClassType() const override { return StaticClass(); } \
                                                                                 \
private:                                                                         \
  friend struct ::ulmar::ClassAccess;                                            \
                                                                                 \
public:

// Every class test asks StaticClass, so once made it is one load: the making stays out of
// line, where it does not cost the asking its register saves.
#define ULMAR_DEFINE_CLASS(Class, Unit)                                                     \
  const ::ulmar::ClassInfo* Class::StaticClass() {                                          \
    static constinit std::atomic<const ::ulmar::ClassInfo*> made{nullptr};                  \
    if (const ::ulmar::ClassInfo* info = made.load(std::memory_order_acquire)) return info; \
    return ::ulmar::MakeClassInfoOnce<Class>(made, #Class, Unit);                           \
  }
