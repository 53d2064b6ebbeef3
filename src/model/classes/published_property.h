#pragma once
// Published-property records: what generic code (properties by name, the model stream,
// scripts, the property editor) knows of a property. Each class lists its own in a static
// `DescribeProperties(PropertyBuilder<T>&)`; the class's full list is its bases' first.
//
// Values travel in the raw form of their kind:
//   integer, char, enumeration, set, class -> int32_t (a class value is the element's handle)
//   float -> long double; short and long string -> std::string; 64-bit integer -> int64_t;
//   method -> TMethod; every other kind -> nothing (std::monostate).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "model/classes/type_kind.h"
#include "platform/streams/extended_float.h"

namespace ulmar {

class ClassInfo;
class TElement;

enum TOrdType : uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };
enum class TStoredKind : uint8_t { Never, Always, Predicate };

// A method value: two handles (code and data). No element property binds methods; the kind
// exists so that records of other objects can carry it.
struct TMethod {
  int32_t Code = 0;
  int32_t Data = 0;
  bool operator==(const TMethod&) const = default;
};

using PropValue = std::variant<std::monostate, int32_t, int64_t, long double, std::string, TMethod>;

struct PropInfo;

// Readers of one kind each beside Get, for walks that read every stored property of many
// elements (the model stream): they call the getter the entry was built with straight away,
// without the std::function hops and the variant of Get. Each is none when that getter
// cannot be kept in the entry itself; Get is always there.
struct PropReaders {
  int32_t (*Ordinal)(const PropInfo&, TElement&) = nullptr;  // as Get's int32_t
  // As the streams write it, exact for every float kind (no trip through the FPU for those
  // narrower than extended).
  Extended80 (*Float)(const PropInfo&, TElement&) = nullptr;
  // The text, in `scratch` when the getter makes a new string.
  std::string_view (*Text)(const PropInfo&, TElement&, std::string& scratch) = nullptr;
  TElement* (*Element)(const PropInfo&, TElement&) = nullptr;  // the element Get's handle names
  bool (*StoredIf)(const PropInfo&, TElement&) = nullptr;
};

// A getter or a predicate kept in the entry, for the readers.
struct InlineCallable {
  static constexpr size_t kSize = 24;
  alignas(std::max_align_t) unsigned char Bytes[kSize]{};
};

struct PropInfo {
  std::string Name;
  TTypeKind Kind = tkUnknown;
  std::string TypeName;                                 // declared type ("Integer", "TElement")
  TOrdType OrdType = otSLong;                           // ordinal kinds
  TFloatType FloatType = ftExtended;                    // float kind
  const std::vector<std::string>* EnumNames = nullptr;  // enumeration, or a set's elements
  int32_t MinValue = 0;
  int32_t MaxValue = 0;
  const ClassInfo* (*PropClass)() = nullptr;             // class kind: the declared class
  std::function<PropValue(TElement&)> Get;               // empty: no reader
  std::function<bool(TElement&, const PropValue&)> Set;  // empty: no writer; false: refused
  TStoredKind Stored = TStoredKind::Always;
  std::function<bool(TElement&)> StoredIf;  // for TStoredKind::Predicate
  std::optional<int32_t> Default;           // informational
  bool Command = false;                     // a write-only command: never stored or replayed
  bool ActsOnFiles = false;  // the setter changes the file system: never set from data
  const ClassInfo* DeclaredIn = nullptr;
  PropReaders Read;
  InlineCallable Getter;     // what Read's value readers call
  InlineCallable Predicate;  // what Read.StoredIf calls

  bool HasGetter() const { return static_cast<bool>(Get); }
  bool HasSetter() const { return static_cast<bool>(Set); }
  // The stored condition on one instance.
  bool IsStoredOn(TElement& instance) const {
    switch (Stored) {
      case TStoredKind::Never: return false;
      case TStoredKind::Always: return true;
      case TStoredKind::Predicate:
        if (Read.StoredIf) return Read.StoredIf(*this, instance);
        return !StoredIf || StoredIf(instance);
    }
    return true;
  }
  // The declared class of a class-kind property, else none.
  const ClassInfo* ValueClass() const { return PropClass ? PropClass() : nullptr; }
};

// A class's properties while its list is built.
struct PropertyTable {
  const ClassInfo* Class = nullptr;
  std::deque<PropInfo> Own;  // stable addresses
  std::vector<const PropInfo*> All;
  bool OverrideNext = false;
  // An open-addressed hash of the names without regard to ASCII case (as SameText
  // compares): each slot -1 or the first index in All of its name; filled once All is
  // complete.
  std::vector<int> NameSlots;
};

// Declared names of an enumeration E, by ordinal; specialise next to the enumeration:
//   template <> struct EnumTraits<TFoo> { static constexpr const char* TypeName = "TFoo";
//     static const std::vector<std::string>& Names(); };
template <class E>
struct EnumTraits;

namespace detail {

template <class T, class V, class G>
std::function<V(T&)> MakeReader(G getter) {
  if constexpr (std::is_null_pointer_v<G>) {
    return {};
  } else {
    return [getter](T& self) -> V { return static_cast<V>(std::invoke(getter, self)); };
  }
}

template <class T, class V, class S>
std::function<void(T&, V)> MakeWriter(S setter) {
  if constexpr (std::is_null_pointer_v<S>) {
    return {};
  } else if constexpr (std::is_member_object_pointer_v<S>) {
    return [setter](T& self, V value) { self.*setter = value; };
  } else {
    return [setter](T& self, V value) { std::invoke(setter, self, value); };
  }
}

const ClassInfo* ClassOfElement(const TElement& element);
bool ClassInherits(const ClassInfo* cls, const ClassInfo* base);
TElement* ElementOfHandle(int32_t handle);
int32_t HandleOfElement(const TElement* element);

// A callable that an entry can keep in an InlineCallable and call on a T&.
template <class F, class T>
inline constexpr bool kInlineCallable =
    !std::is_null_pointer_v<F> && std::is_trivially_copyable_v<F> &&
    sizeof(F) <= InlineCallable::kSize && alignof(F) <= alignof(std::max_align_t) &&
    std::is_invocable_v<const F&, T&>;

template <class F>
void KeepCallable(InlineCallable& place, const F& callable) {
  ::new (static_cast<void*>(place.Bytes)) F(callable);
}
template <class F>
const F& KeptCallable(const InlineCallable& place) {
  return *std::launder(reinterpret_cast<const F*>(place.Bytes));
}
template <class T, class G>
decltype(auto) CallGetter(const PropInfo& p, TElement& e) {
  return std::invoke(KeptCallable<G>(p.Getter), static_cast<T&>(e));
}

}  // namespace detail

// Lists the published properties of class T. Getters and setters are a field pointer, a
// member function, any callable taking T& (and the value), or nullptr for none. The
// modifiers after an entry apply to that entry.
template <class T>
class PropertyBuilder {
public:
  explicit PropertyBuilder(PropertyTable& table) : table_(table) {}

  template <class V = int32_t, class G, class S>
  PropertyBuilder& Integer(const char* name, G getter, S setter) {
    static_assert(std::is_integral_v<V> && sizeof(V) <= 4);
    PropInfo& p = Ordinal<V>(name, tkInteger, IntegerTypeName<V>(), getter, setter);
    p.MinValue = static_cast<int32_t>(std::numeric_limits<V>::min());
    p.MaxValue = static_cast<int32_t>(std::numeric_limits<V>::max());
    return *this;
  }

  template <class G, class S>
  PropertyBuilder& Boolean(const char* name, G getter, S setter) {
    static const std::vector<std::string> names{"False", "True"};
    PropInfo& p = Ordinal<bool>(name, tkEnumeration, "Boolean", getter, setter);
    p.OrdType = otUByte;
    p.EnumNames = &names;
    p.MaxValue = 1;
    return *this;
  }

  template <class G, class S>
  PropertyBuilder& Char(const char* name, G getter, S setter) {
    PropInfo& p = Ordinal<unsigned char>(name, tkChar, "Char", getter, setter);
    p.OrdType = otUByte;
    p.MaxValue = 255;
    return *this;
  }

  template <class E, class G, class S>
  PropertyBuilder& Enum(const char* name, G getter, S setter) {
    PropInfo& p = Ordinal<E>(name, tkEnumeration, EnumTraits<E>::TypeName, getter, setter);
    p.EnumNames = &EnumTraits<E>::Names();
    p.OrdType = p.EnumNames->size() <= 256 ? otUByte : otUWord;
    p.MaxValue = static_cast<int32_t>(p.EnumNames->size()) - 1;
    return *this;
  }

  // A set of E held as its bit mask (bit n for element n).
  template <class E, class G, class S>
  PropertyBuilder& Set(const char* name, const char* typeName, G getter, S setter) {
    PropInfo& p = Ordinal<uint32_t>(name, tkSet, typeName, getter, setter);
    p.EnumNames = &EnumTraits<E>::Names();
    p.OrdType = otULong;
    return *this;
  }

  template <class V = double, class G, class S>
  PropertyBuilder& Float(const char* name, G getter, S setter) {
    static_assert(std::is_floating_point_v<V>);
    auto read = detail::MakeReader<T, V>(getter);
    auto write = detail::MakeWriter<T, V>(setter);
    PropInfo& p = Add(name, tkFloat,
                      std::is_same_v<V, float>    ? "Single"
                      : std::is_same_v<V, double> ? "Double"
                                                  : "Extended");
    p.FloatType = std::is_same_v<V, float>    ? ftSingle
                  : std::is_same_v<V, double> ? ftDouble
                                              : ftExtended;
    if (read)
      p.Get = [read](TElement& e) -> PropValue {
        return static_cast<long double>(read(static_cast<T&>(e)));
      };
    if constexpr (detail::kInlineCallable<G, T>) {
      detail::KeepCallable(p.Getter, getter);
      p.Read.Float = [](const PropInfo& q, TElement& e) {
        const V value = static_cast<V>(detail::CallGetter<T, G>(q, e));
        if constexpr (std::is_same_v<V, long double>)
          return LongDoubleToExtended(value);
        else
          return DoubleToExtended(static_cast<double>(value));
      };
    }
    if (write)
      p.Set = [write](TElement& e, const PropValue& v) {
        const long double* f = std::get_if<long double>(&v);
        if (!f) return false;
        write(static_cast<T&>(e), static_cast<V>(*f));
        return true;
      };
    return *this;
  }

  template <class G, class S>
  PropertyBuilder& String(const char* name, G getter, S setter) {
    return Text(name, tkLString, "string", getter, setter, std::string::npos);
  }
  // A short string: 255 bytes at most, longer values are cut on writing.
  template <class G, class S>
  PropertyBuilder& ShortString(const char* name, G getter, S setter) {
    return Text(name, tkString, "ShortString", getter, setter, 255);
  }

  template <class G, class S>
  PropertyBuilder& Int64(const char* name, G getter, S setter) {
    auto read = detail::MakeReader<T, int64_t>(getter);
    auto write = detail::MakeWriter<T, int64_t>(setter);
    PropInfo& p = Add(name, tkInt64, "Int64");
    if (read) p.Get = [read](TElement& e) -> PropValue { return read(static_cast<T&>(e)); };
    if (write)
      p.Set = [write](TElement& e, const PropValue& v) {
        const int64_t* i = std::get_if<int64_t>(&v);
        if (!i) return false;
        write(static_cast<T&>(e), *i);
        return true;
      };
    return *this;
  }

  // An element-valued property of declared class C. Writing a handle that names no live
  // element of class C is refused; 0 writes none.
  template <class C, class G, class S>
  PropertyBuilder& Element(const char* name, G getter, S setter) {
    auto read = detail::MakeReader<T, C*>(getter);
    auto write = detail::MakeWriter<T, C*>(setter);
    PropInfo& p = Add(name, tkClass, "");
    p.PropClass = [] { return C::StaticClass(); };
    p.TypeName = C::StaticClass()->Name();
    if (read)
      p.Get = [read](TElement& e) -> PropValue {
        return detail::HandleOfElement(read(static_cast<T&>(e)));
      };
    if constexpr (detail::kInlineCallable<G, T>) {
      detail::KeepCallable(p.Getter, getter);
      p.Read.Element = [](const PropInfo& q, TElement& e) -> TElement* {
        C* target = static_cast<C*>(detail::CallGetter<T, G>(q, e));
        return target ? detail::ElementOfHandle(detail::HandleOfElement(target)) : nullptr;
      };
    }
    if (write)
      p.Set = [write](TElement& e, const PropValue& v) {
        const int32_t* h = std::get_if<int32_t>(&v);
        if (!h) return false;
        if (*h == 0) {
          write(static_cast<T&>(e), nullptr);
          return true;
        }
        TElement* target = detail::ElementOfHandle(*h);
        if (!target || !detail::ClassInherits(detail::ClassOfElement(*target), C::StaticClass()))
          return false;
        write(static_cast<T&>(e), static_cast<C*>(target));
        return true;
      };
    return *this;
  }

  PropertyBuilder& StoredNever() { return Stored(TStoredKind::Never); }
  PropertyBuilder& StoredAlways() { return Stored(TStoredKind::Always); }
  template <class P>
  PropertyBuilder& StoredIf(P predicate) {
    Last().Stored = TStoredKind::Predicate;
    Last().StoredIf = [predicate](TElement& e) {
      return static_cast<bool>(std::invoke(predicate, static_cast<T&>(e)));
    };
    Last().Read.StoredIf = nullptr;
    if constexpr (detail::kInlineCallable<P, T>) {
      detail::KeepCallable(Last().Predicate, predicate);
      Last().Read.StoredIf = [](const PropInfo& q, TElement& e) {
        return static_cast<bool>(
            std::invoke(detail::KeptCallable<P>(q.Predicate), static_cast<T&>(e)));
      };
    }
    return *this;
  }
  PropertyBuilder& Default(int32_t value) {
    Last().Default = value;
    return *this;
  }
  PropertyBuilder& TypeName(const char* name) {
    Last().TypeName = name;
    return *this;
  }
  // A write-only command (adds, frees, clears ...): never stored, never replayed.
  PropertyBuilder& Command() {
    Last().Command = true;
    Last().Stored = TStoredKind::Never;
    return *this;
  }
  // A property whose setter renames, writes or changes files on disk: model files and layer
  // scripts (data from outside) never set it.
  PropertyBuilder& ActsOnFiles() {
    Last().ActsOnFiles = true;
    return *this;
  }
  // The next entry re-publishes an inherited property of the same name in its place.
  PropertyBuilder& Override() {
    table_.OverrideNext = true;
    return *this;
  }

private:
  template <class V>
  static const char* IntegerTypeName() {
    if constexpr (std::is_same_v<V, int8_t>)
      return "ShortInt";
    else if constexpr (std::is_same_v<V, uint8_t>)
      return "Byte";
    else if constexpr (std::is_same_v<V, int16_t>)
      return "SmallInt";
    else if constexpr (std::is_same_v<V, uint16_t>)
      return "Word";
    else if constexpr (std::is_same_v<V, uint32_t>)
      return "Cardinal";
    else
      return "Integer";
  }
  template <class V>
  static TOrdType OrdTypeOf() {
    if constexpr (sizeof(V) == 1)
      return std::is_signed_v<V> ? otSByte : otUByte;
    else if constexpr (sizeof(V) == 2)
      return std::is_signed_v<V> ? otSWord : otUWord;
    else
      return std::is_signed_v<V> ? otSLong : otULong;
  }

  // Ordinals are read and written as 32-bit integers; a write keeps the field's own width.
  template <class V, class G, class S>
  PropInfo& Ordinal(const char* name, TTypeKind kind, const char* typeName, G getter, S setter) {
    auto read = detail::MakeReader<T, V>(getter);
    auto write = detail::MakeWriter<T, V>(setter);
    PropInfo& p = Add(name, kind, typeName);
    if constexpr (std::is_enum_v<V>) {
      p.OrdType = otUByte;
    } else {
      p.OrdType = OrdTypeOf<V>();
    }
    if (read)
      p.Get = [read](TElement& e) -> PropValue {
        return static_cast<int32_t>(read(static_cast<T&>(e)));
      };
    if constexpr (detail::kInlineCallable<G, T>) {
      detail::KeepCallable(p.Getter, getter);
      p.Read.Ordinal = [](const PropInfo& q, TElement& e) {
        return static_cast<int32_t>(static_cast<V>(detail::CallGetter<T, G>(q, e)));
      };
    }
    if (write)
      p.Set = [write](TElement& e, const PropValue& v) {
        const int32_t* i = std::get_if<int32_t>(&v);
        if (!i) return false;
        if constexpr (std::is_same_v<V, bool>) {
          write(static_cast<T&>(e), *i != 0);
        } else if constexpr (std::is_enum_v<V>) {
          write(static_cast<T&>(e), static_cast<V>(static_cast<std::underlying_type_t<V>>(*i)));
        } else {
          write(static_cast<T&>(e), static_cast<V>(*i));
        }
        return true;
      };
    return p;
  }

  template <class G, class S>
  PropertyBuilder& Text(const char* name, TTypeKind kind, const char* typeName, G getter, S setter,
                        size_t limit) {
    auto read = detail::MakeReader<T, std::string>(getter);
    auto write = detail::MakeWriter<T, const std::string&>(setter);
    PropInfo& p = Add(name, kind, typeName);
    if (read) p.Get = [read](TElement& e) -> PropValue { return read(static_cast<T&>(e)); };
    if constexpr (detail::kInlineCallable<G, T>) {
      detail::KeepCallable(p.Getter, getter);
      p.Read.Text = [](const PropInfo& q, TElement& e, std::string& scratch) -> std::string_view {
        using Result = decltype(detail::CallGetter<T, G>(q, e));
        if constexpr (std::is_lvalue_reference_v<Result> &&
                      std::is_same_v<std::remove_cvref_t<Result>, std::string>) {
          return detail::CallGetter<T, G>(q, e);  // the string the element holds
        } else {
          scratch = static_cast<std::string>(detail::CallGetter<T, G>(q, e));
          return scratch;
        }
      };
    }
    if (write)
      p.Set = [write, limit](TElement& e, const PropValue& v) {
        const std::string* s = std::get_if<std::string>(&v);
        if (!s) return false;
        write(static_cast<T&>(e), s->size() > limit ? s->substr(0, limit) : *s);
        return true;
      };
    return *this;
  }

  PropInfo& Add(const char* name, TTypeKind kind, const char* typeName) {
    PropInfo& p = table_.Own.emplace_back();
    p.Name = name;
    p.Kind = kind;
    p.TypeName = typeName;
    p.DeclaredIn = table_.Class;
    bool replaced = false;
    if (table_.OverrideNext) {
      for (const PropInfo*& slot : table_.All) {
        if (slot->Name == p.Name) {
          slot = &p;
          replaced = true;
          break;
        }
      }
      table_.OverrideNext = false;
    }
    if (!replaced) table_.All.push_back(&p);
    last_ = &p;
    return p;
  }

  PropertyBuilder& Stored(TStoredKind kind) {
    Last().Stored = kind;
    Last().StoredIf = nullptr;
    Last().Read.StoredIf = nullptr;
    return *this;
  }
  PropInfo& Last() { return *last_; }

  PropertyTable& table_;
  PropInfo* last_ = nullptr;
};

}  // namespace ulmar
