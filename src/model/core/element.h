#pragma once
// The element: the base of every object of the system.
//
// Elements are made through their class's factory (ClassInfo::Create, New<T>()), which runs
// the virtual AfterConstruction after the C++ constructor, and destroyed only by Free(),
// which runs the virtual BeforeDestruction first: work that needs the most derived class
// goes into those two. Fields are initialised where they are declared.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "model/classes/class_info.h"
#include "model/core/element_handles.h"
#include "model/core/element_memory.h"
#include "model/core/visit_stamp.h"

namespace ulmar {

class TEntity;
class TReader;
class TUlmarMessage;
class TWriter;
template <class T>
class PropertyBuilder;

class TElement {
public:
  static const ClassInfo* StaticClass();
  virtual const ClassInfo* ClassType() const { return StaticClass(); }
  const std::string& ClassName() const { return ClassType()->Name(); }
  bool InheritsFrom(const ClassInfo* cls) const { return ClassType()->InheritsFrom(cls); }
  template <class T>
  bool Is() const {
    return InheritsFrom(T::StaticClass());
  }
  bool IsEntity() const { return entity_; }  // as Is<TEntity>()

  TElement(const TElement&) = delete;
  TElement& operator=(const TElement&) = delete;

  // Elements come from the element pools (element_memory.h).
  static void* operator new(size_t size) { return detail::AllocateElementMemory(size); }
  static void operator delete(void* block, size_t size) noexcept {
    detail::FreeElementMemory(block, size);
  }

  // A saver's number of the element, or the visit stamp of the last walk.
  TElementID ID;  // -1 until set

  THandle Handle() const { return handle_; }
  bool Destroying() const { return destroying_; }

  virtual void AfterConstruction() {}
  // Most derived work first, then inherited::BeforeDestruction().
  virtual void BeforeDestruction() {}
  void Free();

  // The persistent-object base: Assign asks the source to assign itself to this element;
  // an element that cannot raises EConvertError.
  virtual void AssignTo(TElement* dest) const;
  virtual void Assign(const TElement* source);

  virtual int32_t GetInstanceSize();
  int32_t GetWholeSize();  // new visit stamp, then GetWholeSizes
  virtual int32_t GetWholeSizes();
  virtual std::string GetName() const;  // the class name
  virtual void SetName(const std::string& name);
  // Every change of what GetName() reads calls it (the SetName overrides do), so that the
  // name indexes of the containers that hold the element see the new name.
  void NameChanged() const;
  virtual TEntity* GetOwnerEntity(int index);
  virtual void PutOwner(int index, TEntity* entity);
  virtual int32_t GetOwnersCount() const;
  virtual bool StoreName() const;
  // The element's own record of the old element stream. Load reads after the class name,
  // which whoever created the element has read; `table` holds every loaded element at the
  // position of its ID.
  virtual void Load(TReader& reader, TEntity* table);
  virtual void Save(TWriter& writer);
  virtual bool NoElements();
  // A new element of the same class made by the plain object constructor, standing for
  // this one.
  virtual TElement* CreateEnvelope();
  virtual void OnTimer();
  // Element messages (model/core/ulmar_message.h). The message is passed by reference: a handler
  // may replace the object that the dispatcher frees afterwards.
  virtual void PostMsg(int32_t code, TElement* receiver, TElement* data, bool killData);
  virtual void SendMsg(int32_t code, TElement* receiver, TElement* data, bool killData);
  void PostTextMsg(int32_t code, const std::string& text, TElement* receiver);
  // One message per owner, in owner order, each addressed to that owner.
  virtual void PostMsgToOwners(int32_t code, TElement* data, bool killData);
  virtual void SendMsgToOwners(int32_t code, TElement* data, bool killData);
  void PostTextMsgToOwners(int32_t code, const std::string& text);
  virtual void HandleMessage(TUlmarMessage*& message, bool& handled);
  // Offers the message to each owner until one handles it; always ends handled.
  virtual void OwnersHandleMessage(TUlmarMessage*& message, bool& handled);
  virtual void AddOwner(TEntity* entity);
  virtual void RemoveOwner(TEntity* entity);
  virtual bool IsMyOwner(const TEntity* entity) const;
  virtual bool NoOwners() const;
  virtual TEntity* FindOwnerClass(const ClassInfo* cls);
  virtual TEntity* FindOwnerName(const std::string& name);
  virtual TElement* FindClassInOwners(const ClassInfo* cls);
  virtual TElement* FindClassWithOwnerInOwners(const ClassInfo* cls, const TEntity* entity);
  virtual TElement* FindFirstClassWithOwnerInOwners(const ClassInfo* cls, const TEntity* entity);
  // Whether the element may be destroyed as `freer` (one of its owners, or none) lets it go:
  // every other owner is asked (TEntity::CanFreeElement). The freer is not asked: letting
  // go is its answer, so an owner that consents (a label's anchors) lets it be freed.
  virtual bool IsPossibleToFree(const TEntity* freer = nullptr);
  // An element without an owner list that some container list still holds: no list may
  // destroy it behind that container's back.
  bool HeldByContainers() const { return !KeepsOwnerList() && held_ > 0; }
  void ResetID();  // new visit stamp, then ResetIDs
  virtual void ResetIDs();

  // Published properties by name in their text form (model/core/property_text.h); a name the
  // element does not publish reads "" and is ignored on writing.
  virtual bool HasPropertyByName(const std::string& name);
  virtual std::string GetPropertyStringByName(const std::string& name);
  virtual void SetPropertyStringByName(const std::string& name, const std::string& value);
  virtual int32_t GetPropertyLongIntByName(const std::string& name);  // 0 for no number
  virtual void SetPropertyLongIntByName(const std::string& name, int32_t value);
  virtual bool GetPropertyBooleanByName(const std::string& name);  // text begins "T"/"t"
  virtual void SetPropertyBooleanByName(const std::string& name, bool value);
  int GetLastPropertyIndex() const;

  // Element paths (element_path.cpp): "Parent.FINDELEMENTBYNAME(data).Name" and the
  // like, walked from this element. Bad paths raise Exception with the path's error texts.
  virtual std::string ExecuteCommandLine(const std::string& path);
  virtual TElement* ExecuteCommandLineToElement(const std::string& path);
  // One line of the final property, or after "ELEMENT." one line per child.
  virtual std::vector<std::string> ExecuteCommandLineToList(const std::string& path);

  static void DescribeProperties(PropertyBuilder<TElement>& b);

protected:
  TElement();
  virtual ~TElement();
  friend struct ClassAccess;
  friend class TEntity;

  // Whether the class keeps a list of its owners; the others are counted as held by each
  // container list they stand in, so that a container frees such an element only when no
  // other container still holds it.
  virtual bool KeepsOwnerList() const { return false; }

private:
  THandle handle_ = 0;
  bool destroying_ = false;
  // An entity's list of children made in name only, and children of an entity still to be
  // made when its list is first reached (TEntity keeps both here, in room the element has
  // anyway).
  bool list_made_ : 1 = false;
  bool children_pending_ : 1 = false;
  // Set by TEntity's constructor: the streams and walks ask every element whether it is a
  // container, and one bit answers without the class tree.
  bool entity_ : 1 = false;
  int32_t held_ = 0;  // entries in containers' lists (elements without owner lists)
};

inline TElement* ElementByHandle(THandle handle) {
  const detail::HandleSlots& table = detail::handle_slots;
  if (handle <= 0 || !table.entries) return nullptr;
  TElement* element = table.entries[static_cast<size_t>(handle) & table.mask];
  return element && element->Handle() == handle ? element : nullptr;
}

// An element of class T made by its factory; the caller owns it until a container holds it.
// The element as a T when the class tree says it is one: cheaper than dynamic_cast on the
// paths that run for every value and every script line.
template <class T>
T* ElementAs(TElement* element) {
  if constexpr (std::is_same_v<T, TEntity>)
    return element && element->IsEntity() ? static_cast<T*>(element) : nullptr;
  else
    return element && element->Is<T>() ? static_cast<T*>(element) : nullptr;
}
template <class T>
const T* ElementAs(const TElement* element) {
  return ElementAs<T>(const_cast<TElement*>(element));
}

template <class T>
T* New() {
  return static_cast<T*>(T::StaticClass()->Create());
}

// Frees an element that no container holds when it goes out of scope.
struct ElementDeleter {
  void operator()(TElement* element) const {
    if (element) element->Free();
  }
};
template <class T>
using ElementPtr = std::unique_ptr<T, ElementDeleter>;

template <class T>
ElementPtr<T> MakeElement() {
  return ElementPtr<T>(New<T>());
}

void FreeAndNil(TElement*& element);

// Changes whenever an element that a container holds changes its name.
uint64_t HeldNamesEpoch();

// Element references inside records of the old element stream: the referenced element's
// ID, -1 for none.
void SaveElement(const TElement* element, TWriter& writer);
// None for a negative number, else the table's element at that position (EListError when
// there is none).
TElement* LoadElement(TReader& reader, TEntity* table);

// The diagnostic element that the world's TestElement property sets.
extern TWeakRef<TElement> TestedElement;
// When TestedElement is set and has an owner, reads that owner's name; a failure shows
// "Test ... chyba !!!".
void CheckTestedElement();

}  // namespace ulmar
