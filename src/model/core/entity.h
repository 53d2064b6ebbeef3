#pragma once
// Containers: an element with an ordered list of children, created on first use.
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "model/classes/class_definition.h"
#include "model/core/element.h"
#include "model/core/super_list.h"

namespace ulmar {

class TEntity : public TElement {
  ULMAR_CLASS(TEntity, TElement)

  int32_t GetWholeSizes() override;
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;
  bool NoElements() override;
  TElement* CreateEnvelope() override;
  void OnTimer() override;
  void ResetIDs() override;
  void BeforeDestruction() override;

  virtual int ElementsCount();
  virtual int GetLastIndex();
  // Out of range on an existing list raises EListError; on an entity without a list, none.
  virtual TElement* Get(int index);
  // The child as the list holds it, whatever a derived Get answers (a dynamic model builds
  // a model there): what the streams walk and write.
  TElement* ListedChild(int index) {
    CompleteChildren();
    if (list_) {
      const std::vector<TElement*>& items = list_->Items();
      if (static_cast<size_t>(index) < items.size()) return items[index];
    }
    return TEntity::Get(index);  // raises out of range, as Get does
  }
  // How many children the list holds, without making a list for an entity that has none.
  int ListedCount() const {
    CompleteChildren();
    return list_ ? list_->Count() : 0;
  }
  // Raw replacement, without owner bookkeeping; on an empty list index 0 appends.
  virtual void Put(int index, TElement* element);
  // The same children in another order, each as often: every slot written raw at once (a
  // Put of each changed slot without the owner and hold bookkeeping, which a permutation
  // leaves as it was). A derived entity that watches Put watches this too.
  virtual void ReorderChildren(std::vector<TElement*> children);
  virtual int IndexOf(const TElement* element);
  // Lets go of every child: a child that no other container keeps is destroyed.
  virtual void FreeAll();
  // An element of the registered class, named and added; none for an unknown class.
  virtual TElement* CreateElement(const std::string& className, const std::string& name);
  virtual void AddElement(TElement* element);
  virtual void InsertElement(int index, TElement* element);
  virtual void RemoveElement(TElement* element);
  virtual void RemoveElementIndex(int index);
  virtual void FreeElement(TElement* element);
  virtual void FreeElementIndex(int index);
  virtual TElement* FindElementClass(const ClassInfo* cls);
  // The first child of the name, ignoring letter case (the locale's upper-casing). A long
  // list answers from an index of its children's names, kept up to date as children are
  // added and rebuilt after any other change of the list or of a held element's name.
  virtual TElement* FindElementName(const std::string& name);
  // Changes with every change of the list of children.
  uint64_t ListVersion() const {
    CompleteChildren();
    return list_ ? list_->Version() : 0;
  }
  // Every later change of the list of children also counts in TSuperList::WatchedChanges.
  void WatchChildren() { List().Watch(); }
  virtual bool CanFreeElement(TElement* element);

  int32_t GetWholeCount();  // new visit stamp, then GetWholeCounts
  int32_t GetWholeCounts();
  // Frees the whole tree below without asking owners.
  void FastFreeAll();
  // Destroys every child whatever its other owners.
  void HardFreeAll();
  // Empties the list without freeing anything and without telling the children.
  void Clear();
  void PAddAllFrom(TElement* element);  // every child of an entity, first to last
  void RAddAllFrom(TElement* element);  // last to first
  void GetElements(TEntity* source, int first, int last);
  int GetClassCount(const ClassInfo* cls);
  void ExchangeElements(TElement* a, TElement* b);
  void ExchangeElementsIndex(int a, int b);
  TElement* FindOrCreateElementName(const ClassInfo* cls, const std::string& name);
  // The setter of an element-valued property whose element the entity also holds as a
  // child: lets the old element go and holds the new one.
  void ExchangeFieldElement(TElement*& field, TElement* element);
  template <class T>
  requires(!std::is_same_v<T, TElement>) void ExchangeFieldElement(T*& field, T* element) {
    TElement* held = field;
    ExchangeFieldElement(held, static_cast<TElement*>(element));
    field = static_cast<T*>(held);
  }
  // The first child of the class (or one derived from it) whose name is `name` ignoring
  // letter case, or none.
  TElement* FindNamedChild(const ClassInfo* cls, const std::string& name);
  template <class T>
  T* FindNamedChild(const std::string& name) {
    return static_cast<T*>(FindNamedChild(T::StaticClass(), name));
  }
  // The named child created on first use: that child, else a new element of class `make`
  // (`cls` when none) of that name, added as the last child.
  TElement* NamedChild(const ClassInfo* cls, const std::string& name,
                       const ClassInfo* make = nullptr);
  template <class T, class Made = T>
  T* NamedChild(const std::string& name) {
    return static_cast<T*>(NamedChild(T::StaticClass(), name, Made::StaticClass()));
  }
  // Lets the child `old` go (FreeElement) and holds `element` instead; nothing when they are
  // the same, since letting go first could destroy what is being set.
  void ReplaceChild(TElement* old, TElement* element);
  void SetElementToFree(TElement* element) { FreeElement(element); }
  // Named children through the entity's TAliases child.
  TElement* GetElement(const std::string& name);
  void SetElement(const std::string& name, TElement* element);

  static void DescribeProperties(PropertyBuilder<TEntity>& b);

protected:
  // Out of line, where the name index is a complete type.
  TEntity();
  ~TEntity() override;

  // The child that the field refers to, created on first use: else a new Made (named `name`
  // when one is given), held as a child and kept in the field.
  template <class Made, class T>
  T* HeldChild(TWeakRef<T>& field, const char* name = nullptr) {
    if (T* held = field.Get()) return held;
    Made* made = New<Made>();
    if (name) made->SetName(name);
    AddElement(made);
    field = made;
    return made;
  }
  // Lets go of the element that the field refers to, clearing the field first, so that
  // nothing finds it there on its way out.
  template <class T>
  void LetGoOfField(TWeakRef<T>& field) {
    T* old = field.Get();
    field = nullptr;
    if (old) FreeElement(old);
  }
  // The setter of a field whose element the entity holds as a child: the old one let go,
  // the new one held and kept in the field.
  template <class T>
  void ReplaceHeld(TWeakRef<T>& field, T* element) {
    T* old = field.Get();
    if (old == element) return;
    field = nullptr;
    ReplaceChild(old, element);
    field = element;
  }

  // Children made only when the list is first reached (an XML node's attributes): the class
  // marks them pending, and the first way to the list, whichever accessor, walk or stream it
  // is, makes them through MakePendingChildren before it looks. They stand before the
  // children the list holds, so that appending (AddElement) leaves them pending. An entity
  // destroyed first never makes them. Every way to the list starts with CompleteChildren:
  // one bit tested.
  void MarkChildrenPending() { children_pending_ = true; }
  void CompleteChildren() const {
    if (children_pending_) [[unlikely]]
      MakeChildrenNow();
  }
  // The mark is cleared before it runs, so the list is used here as anywhere.
  virtual void MakePendingChildren() {}
  // The children the list holds now, pending ones left out: for the class that makes them.
  std::span<TElement* const> HeldChildren() const;

  TSuperList& List() {
    CompleteChildren();
    return ListRoom();
  }
  // Whether the list has room of its own: an entity may have a list in name only.
  bool HasList() const {
    CompleteChildren();
    return list_ != nullptr;
  }
  // Whether the entity has a list, as its callers see it: counting the children or asking for
  // one makes an empty list, in name only (no room is taken before a child comes), beyond
  // whose end an insertion or a read raises the list's index error, as it does on any list.
  bool ListMade() const {
    CompleteChildren();
    return list_made_ || list_;
  }
  // A reference list (TQuickEntity) does not hold its children.
  virtual bool HoldsChildren() const { return true; }
  // Child-list bookkeeping of elements that keep no owner list.
  void Hold(TElement* element);
  void Release(TElement* element);
  // Takes `element` out of the list (already done) and frees it or lets it go.
  void LetGo(TElement* element);
  // Destroys a child of this entity.
  void Destroy(TElement* element);

private:
  friend class TElement;    // Free drives the freeing of a tree's children
  friend struct ResetWalk;  // stamps the children of the entities it queues

  void MakeChildrenNow() const;
  // The list, made for the first child, pending children left as they are.
  TSuperList& ListRoom() {
    if (!list_) list_ = std::make_unique<TSuperList>();
    return *list_;
  }
  template <class Step>
  void FreeChildren(const char* what, Step step);
  // The last child taken out of the list and released, or none when the list is empty.
  TElement* PopChild();
  // One child of an entity under destruction let go as FreeAll would: false when none is
  // left. `first` runs the pending messages before a long list; `stepping` names the child
  // while it is destroyed.
  bool LetGoLastChild(bool first, TElement*& stepping);
  // The rest of BeforeDestruction after the children, then the entity is deleted.
  void EndDestruction();
  TElement* AddNewElement(const ClassInfo* cls, const std::string& name);
  // Whether the name index describes the list as it stands.
  bool NameIndexCurrent() const;

  struct TNameIndex;
  // Made when a child or a watch first needs it, apart: most elements of a large tree have no
  // children, and an entity without them holds no more than the pointer.
  std::unique_ptr<TSuperList> list_;
  std::unique_ptr<TNameIndex> name_index_;  // made by the first search of a long list
};

// The reset of one element as a whole-tree walk from the current BaseID does it, its
// children left out: what else its class stamps (an area's holes) is stamped whole. A walk
// that reaches each element itself, once, stamps the tree as ResetIDs of its root would.
void ResetIDsOfOne(TElement* element);

class TNameEntity : public TEntity {
  ULMAR_CLASS(TNameEntity, TEntity)

  std::string Name;

  int32_t GetInstanceSize() override;
  std::string GetName() const override;
  void SetName(const std::string& name) override;
  bool StoreName() const override;
  void Load(TReader& reader, TEntity* table) override;
  void Save(TWriter& writer) override;
};

// A list of references: adds children without becoming their owner. Empty it with Clear
// (or ClearIt) before freeing it, or freeing it lets go of its children like any entity.
class TQuickEntity : public TEntity {
  ULMAR_CLASS(TQuickEntity, TEntity)

  void AddElement(TElement* element) override;
  void InsertElement(int index, TElement* element) override;
  void SetClearIt(bool flag);

  static void DescribeProperties(PropertyBuilder<TQuickEntity>& b);

protected:
  bool HoldsChildren() const override { return false; }
};

}  // namespace ulmar
