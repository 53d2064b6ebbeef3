/*
 * Converts plain run-time values to value elements and back, stores them into typed slots, keeps
 * the shared slot stack and sets the recursion limit of a run. ToElement and FromElement are a
 * pair: a store between two types turns both sides into elements, lets the target convert and
 * reads the result back. Class names are shared by the whole process behind a mutex, while run
 * depth, epoch and stack floor belong to one thread. A TKelRun must therefore end on the thread
 * that began it.
 */
#include "script/block/kel_value.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "model/core/class_registry.h"
#include "model/values/value_operations.h"
#include "script/block/lang_errors.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TKelStack, "language")

const std::string& TKelValue::NoText() {
  static const std::string none;
  return none;
}

void TKelValue::DropText(std::string* text) { delete text; }

std::string TKelValue::AsString() const {
  return Type == _String ? Text() : std::string(1, static_cast<char>(Int));
}

TTypeElement* TKelValue::ToElement() const {
  if (!Has) return nullptr;
  switch (Type) {
    case _Boolean: return TBooleanElement::Create(Int != 0);
    case _Char: return TCharElement::Create(static_cast<char>(Int));
    case _Byte: return TByteElement::Create(static_cast<uint8_t>(Int));
    case _Float: return TFloatElement::Create(Float);
    case _String: return TStringElement::Create(Text());
    case _Integer: return TIntegerElement::Create(Int);
    case _Pointer: return TPointerElement::Create(Int);
    // A value of type _Other still gives a bare element, so callers can tell it from no value,
    // which gives null.
    default: return New<TTypeElement>();
  }
}

// Clear leaves the old number and text in place, so Has and Type alone say what is valid
// afterwards. An element that is no typed value ends as Has with _Other.
void TKelValue::FromElement(const TElement* element) {
  Clear();
  if (!element) return;
  Has = true;
  const auto* typed = ElementAs<TTypeElement>(element);
  if (!typed) return;
  Type = typed->GetType();
  switch (Type) {
    case _Boolean: Int = typed->GetAsBoolean() ? 1 : 0; break;
    case _Char: Int = static_cast<unsigned char>(typed->GetAsChar()); break;
    case _Byte: Int = typed->GetAsByte(); break;
    case _Float: Float = typed->GetAsFloat(); break;
    case _String: MutableText() = typed->GetAsString(); break;
    case _Integer: Int = typed->GetAsInteger(); break;
    case _Pointer: Int = typed->GetAsPointer(); break;
    default: break;
  }
}

const std::string& TKelSlotInfo::NoClassName() {
  static const std::string none;
  return none;
}

// Nodes of a std::set do not move on insertion and no name is erased, so the returned address
// stays valid; a repeated name gives the first one's address.
const std::string* TKelSlot::KeptClassName(const std::string& name) {
  static std::mutex guard;
  static std::set<std::string> kept;
  if (name.empty()) return &NoClassName();
  std::lock_guard<std::mutex> lock(guard);
  return &*kept.insert(name).first;
}

void StoreOtherValue(TKelSlot& slot, TKelValue&& value, bool checkClass) {
  if (!value.Has || value.Type == _Other) {
    if (checkClass) throw TRunTimeError(3);
    return;
  }
  TKelValue& held = slot.Value;
  if (checkClass && held.Type == _Pointer && value.Type == _Pointer && !slot.ClassName->empty()) {
    // A handle that resolves to no element passes the class check; a live element fails it also
    // when the class name is unknown.
    if (TElement* target = ElementByHandle(value.Int)) {
      const ClassInfo* cls = GetUlmarClass(*slot.ClassName);
      if (!cls || !target->InheritsFrom(cls)) throw TRunTimeError(3);
    }
  }
  if (held.Type == value.Type) {
    held = std::move(value);
    return;
  }
  // Between two types the value elements convert, by the slot's type.
  ElementPtr<TTypeElement> target(held.ToElement());
  ElementPtr<TTypeElement> source(value.ToElement());
  // A slot without a value has no type to convert to, so the store is dropped without an error.
  if (!target) return;
  switch (target->GetType()) {
    case _Boolean: target->SetAsBoolean(source->GetAsBoolean()); break;
    case _Char: target->SetAsChar(source->GetAsChar()); break;
    case _Float: target->SetAsFloat(source->GetAsFloat()); break;
    case _Integer: target->SetAsInteger(source->GetAsInteger()); break;
    case _Pointer: target->SetAsPointer(source->GetAsPointer()); break;
    default: target->SetAsString(source->GetAsString()); break;
  }
  // Reading back from the target keeps the slot's type: an _Integer stored into a _Float slot ends
  // as _Float.
  held.FromElement(target.get());
}

void TKelStack::Push(TKelSlot&& slot) {
  // With 8 slots made and 5 in use, slot 5 is overwritten; when all are in use the new one is
  // appended at the same index.
  if (top_ < made_) {
    slots_[top_] = std::move(slot);
  } else {
    slots_.push_back(std::move(slot));
    made_ = static_cast<int>(slots_.size());
  }
  ++top_;
}

void TKelStack::Grow(int size) {
  slots_.resize(size);
  made_ = size;
}

TTypeElement* TKelStack::View(int index) {
  if (index < 0 || index >= Size() || !slots_[index].Value.Has) return nullptr;
  if (static_cast<int>(views_.size()) <= index) views_.resize(index + 1);
  const TKelSlot& slot = slots_[index];
  views_[index].reset(slot.Value.ToElement());
  if (auto* reference = ElementAs<TPointerElement>(views_[index].get()))
    reference->aClassName = *slot.ClassName;
  return views_[index].get();
}

// ---- runs

TKelRun::TKelRun() {
  if (depth_++ > 0) return;
  ++epoch_;
  floor_ = 0;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
  void* low = nullptr;
  size_t size = 0;
  if (pthread_attr_getstack(&attributes, &low, &size) == 0 && size > 0) {
    // Keep an eighth of the stack (at least 64 KiB) for what a call does besides calling.
    const size_t reserve = std::max<size_t>(size / 8, 64 * 1024);
    // The stack grows downwards, so calls are refused below this address. An 8 MiB stack reserves
    // 1 MiB, a 256 KiB one 64 KiB. Without a floor the limit stays 0 and no call is refused.
    if (reserve < size) floor_ = reinterpret_cast<uintptr_t>(low) + reserve;
  }
  pthread_attr_destroy(&attributes);
}

TKelRun::~TKelRun() {
  if (--depth_ == 0) ++epoch_;
}

// Error 12 (the internal error, which TRY catches), with a text that names the cause.
void TKelRun::TooDeep() {
  throw TRunTimeError(12, "Nekonečná rekurze: volání podprogramů vyčerpala zásobník");
}

}  // namespace ulmar
