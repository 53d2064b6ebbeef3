#pragma once
// Values and frames of the run time. An operand's value is a plain typed value on the
// machine stack and a block's variables are typed slots in one vector per program, so
// evaluating makes no element. Values become elements only where they leave the run time
// (an operator's Output, tool arguments, properties, the debugger); every conversion
// between two different types goes through the value elements, so the rules stay theirs.
//
// The run-time nodes keep their children as plain pointers for the length of one outermost
// run (TKelRun): a node resolves them on its first step of the run, so a tree changed
// between runs is read afresh; outside a run nothing is kept.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/core/owner_entity.h"
#include "model/values/type_elements.h"

namespace ulmar {

// The plain part of a value, copied in one piece.
struct TKelScalars {
  bool Has = false;     // none: the operand gave no value
  TType Type = _Other;  // _Other with a value: an element that is no typed value
  // _Boolean 0 or 1, _Char its code 0-255, _Byte, _Integer, _Pointer a handle
  int32_t Int = 0;
  double Float = 0;  // _Float
};

struct TKelValue : TKelScalars {
  TKelValue() = default;
  // Most values hold no text: only then is a call made.
  [[gnu::always_inline]] ~TKelValue() {
    if (text_) [[unlikely]]
      DropText(text_);
  }
  TKelValue(const TKelValue& other) { *this = other; }
  TKelValue(TKelValue&& other) noexcept { *this = std::move(other); }
  [[gnu::always_inline]] TKelValue& operator=(const TKelValue& other) {
    CopyScalars(other);
    if (Type == _String) MutableText() = other.Text();
    return *this;
  }
  [[gnu::always_inline]] TKelValue& operator=(TKelValue&& other) noexcept {
    CopyScalars(other);
    if (Type != _String) return *this;
    if (other.text_) {
      std::swap(text_, other.text_);
    } else if (text_) {
      text_->clear();
    }
    return *this;
  }

  // _String only: the text is kept apart, so that the other values copy as plain numbers.
  const std::string& Text() const { return text_ ? *text_ : NoText(); }
  std::string& MutableText() {
    if (!text_) text_ = new std::string();
    return *text_;
  }
  // Lets go of a long text that the value no longer needs.
  void ReleaseLongText() {
    if (text_ && text_->capacity() > 256) DropText(std::exchange(text_, nullptr));
  }

  void Clear() { Has = false, Type = _Other; }
  void Set(TType type, int32_t value) { Has = true, Type = type, Int = value; }
  void SetFloat(double value) { Has = true, Type = _Float, Float = value; }
  void SetString(std::string value) {
    Has = true, Type = _String;
    MutableText() = std::move(value);
  }

  bool Whole() const { return Type == _Integer || Type == _Byte; }
  bool Numeric() const { return Whole() || Type == _Float; }
  bool Textual() const { return Type == _String || Type == _Char; }
  double AsFloat() const { return Type == _Float ? Float : Int; }  // numbers only
  std::string AsString() const;  // texts only: a char is a text of one

  // A new unowned element of the value; none without one.
  TTypeElement* ToElement() const;
  // The element's value; none for no element.
  void FromElement(const TElement* element);

private:
  void CopyScalars(const TKelValue& other) { static_cast<TKelScalars&>(*this) = other; }
  static const std::string& NoText();
  static void DropText(std::string* text);

  // Owned (a plain pointer, so that dropping a value without one costs a test); stale for
  // the other types.
  std::string* text_ = nullptr;
};

// What a slot knows besides its value, copied in one piece.
struct TKelSlotInfo {
  // A by-reference parameter: the absolute slot of the variable it stands for, -1 before
  // the call gave it one.
  bool ByReference = false;
  int32_t Target = -1;
  // A reference's class, empty for any element; the names are kept for the process, so
  // that slots copy no text.
  const std::string* ClassName = &NoClassName();

  static const std::string& NoClassName();
};

// A variable in the value stack; its value's type is the declared one.
struct TKelSlot : TKelSlotInfo {
  TKelValue Value;  // none for a variable of no value type

  static const std::string* KeptClassName(const std::string& name);
};

// The part of StoreValue beyond a value of the slot's own type other than a reference.
void StoreOtherValue(TKelSlot& slot, TKelValue&& value, bool checkClass);
// Stores the value (moved or copied) by the slot's own type; a reference into a class-typed
// slot must name nothing or an element of that class when `checkClass` (error 3).
template <class Value>
[[gnu::always_inline]] inline void StoreValue(TKelSlot& slot, Value&& value, bool checkClass) {
  if (value.Type == slot.Value.Type && value.Has && value.Type != _Pointer) {
    slot.Value = std::forward<Value>(value);
    return;
  }
  StoreOtherValue(slot, TKelValue(std::forward<Value>(value)), checkClass);
}

// The value stack that the blocks of one program share. Slots above the top stay made, so
// that a frame costs no allocation once the stack has been as deep.
class TKelStack : public TOwnerEntity {
  ULMAR_CLASS(TKelStack, TOwnerEntity)

  int Size() const { return top_; }
  TKelSlot& At(int index) { return slots_[index]; }
  void Push(TKelSlot&& slot);
  // The frame's slots as `layout` starts them, on top.
  // The frame's slots as `layout` starts them, on top; `texts` false when none is a text.
  [[gnu::always_inline]] void PushFrame(const TKelSlot* layout, int count, bool texts) {
    if (top_ + count > made_) Grow(top_ + count);
    TKelSlot* frame = slots_.data() + top_;
    top_ += count;
    const TKelSlot* const end = layout + count;
    if (texts) {
      for (; layout != end; ++layout, ++frame) *frame = *layout;
      return;
    }
    // a text that a slot above the top still holds stays there
    for (; layout != end; ++layout, ++frame) {
      static_cast<TKelSlotInfo&>(*frame) = *layout;
      static_cast<TKelScalars&>(frame->Value) = layout->Value;
    }
  }
  // Keeps the lowest `count` slots; long texts are not kept above the top (only text slots
  // hold texts: `texts` false when none of the slots cut is one).
  void Cut(int count, bool texts = true) {
    if (count < 0 || count >= top_) return;
    if (texts)
      for (int i = count; i < top_; ++i) slots_[i].Value.ReleaseLongText();
    top_ = count;
  }
  // A copy of the slot's value as an element for reading, kept by the stack until the slot
  // is viewed again or the stack goes; none for no slot.
  TTypeElement* View(int index);

private:
  void Grow(int size);

  std::vector<TKelSlot> slots_;
  int top_ = 0;
  int made_ = 0;  // slots_.size()
  std::vector<ElementPtr<TTypeElement>> views_;
};

// One outermost run and the runs nested in it (depth counted per thread).
class TKelRun {
public:
  TKelRun();
  ~TKelRun();
  TKelRun(const TKelRun&) = delete;
  TKelRun& operator=(const TKelRun&) = delete;

  // Changes at the start and the end of every outermost run.
  static uint32_t Epoch() { return epoch_; }
  static bool Running() { return depth_ > 0; }
  // A routine call: error 12 when the thread's stack is nearly used up, so that unbounded
  // recursion ends the program instead of the process.
  static void EnterCall() {
    if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < floor_) TooDeep();
  }

private:
  [[noreturn]] static void TooDeep();

  static inline thread_local uint32_t epoch_ = 1;
  static inline thread_local int depth_ = 0;
  static inline thread_local uintptr_t floor_ = 0;
};

// A node's plain pointers to its children for the current run; `Prepare` makes them.
class TKelCache {
public:
  template <class Node>
  void Ready(Node& node) {
    if (epoch_ == TKelRun::Epoch()) return;
    node.Prepare();
    if (TKelRun::Running()) epoch_ = TKelRun::Epoch();
  }

private:
  uint32_t epoch_ = 0;
};

}  // namespace ulmar
