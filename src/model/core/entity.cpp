#include "model/core/entity.h"

#include <optional>
#include <string_view>
#include <vector>

#include "model/core/aliases.h"
#include "model/core/class_registry.h"
#include "model/core/visit_stamp.h"
#include "model/core/world_hooks.h"
#include "model/text/error_text.h"
#include "platform/application/user_service.h"
#include "platform/streams/component_stream.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TEntity, "entity")
ULMAR_DEFINE_CLASS(TNameEntity, "entity")
ULMAR_DEFINE_CLASS(TQuickEntity, "entity")

void TEntity::DescribeProperties(PropertyBuilder<TEntity>& b) {
  b.Element<TElement>("NextElement", nullptr, &TEntity::AddElement).Command();
  b.Element<TElement>("ElementToFree", nullptr, &TEntity::FreeElement).Command();
  b.Element<TElement>("ElementToRemove", nullptr, &TEntity::RemoveElement).Command();
  b.Element<TElement>("AddAllFrom", nullptr, &TEntity::PAddAllFrom).Command();
  b.Element<TElement>("AddAllFromRev", nullptr, &TEntity::RAddAllFrom).Command();
  b.Integer("WholeCount", &TEntity::GetWholeCount, nullptr).StoredNever();
  b.Integer("Count", &TEntity::ElementsCount, nullptr).StoredNever();
  b.Integer("LastIndex", &TEntity::GetLastIndex, nullptr).StoredNever();
}

void TQuickEntity::DescribeProperties(PropertyBuilder<TQuickEntity>& b) {
  b.Boolean("ClearIt", nullptr, &TQuickEntity::SetClearIt).Command();
}

namespace {

// Lists shorter than this are searched child by child.
constexpr size_t kIndexedFrom = 8;

bool SameUpper(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && AnsiUpperChar(a[i]) != AnsiUpperChar(b[i])) return false;
  return true;
}

// FNV-1a of the upper-cased text; never 0, which marks a free slot.
uint64_t UpperHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(AnsiUpperChar(c));
    hash *= 1099511628211ull;
  }
  return hash ? hash : 1;
}

}  // namespace

// The children's names after the locale's upper-casing, each name once, for its first child:
// open addressing by the hash of the name; a slot whose hash matches is confirmed against
// the child's name as it reads now.
struct TEntity::TNameIndex {
  struct Slot {
    uint64_t hash = 0;
    TElement* element = nullptr;
  };
  std::vector<Slot> slots;  // a power of two long, at most half used
  size_t used = 0;
  uint64_t list_version = 0;
  uint64_t names_epoch = 0;

  TElement* Find(std::string_view name, uint64_t hash) const {
    if (slots.empty()) return nullptr;
    const size_t mask = slots.size() - 1;
    for (size_t i = hash & mask; slots[i].hash != 0; i = (i + 1) & mask)
      if (slots[i].hash == hash && SameUpper(slots[i].element->GetName(), name))
        return slots[i].element;
    return nullptr;
  }

  void Put(uint64_t hash, TElement* element) {
    const size_t mask = slots.size() - 1;
    size_t i = hash & mask;
    while (slots[i].hash != 0) i = (i + 1) & mask;
    slots[i] = {hash, element};
    ++used;
  }

  void Grow(size_t capacity) {
    std::vector<Slot> old = std::move(slots);
    slots.assign(capacity, Slot{});
    used = 0;
    for (const Slot& slot : old)
      if (slot.hash != 0) Put(slot.hash, slot.element);
  }

  // A child after those already there: kept unless an earlier one has its name.
  void Add(TElement* element) {
    const std::string name = element->GetName();
    const uint64_t hash = UpperHash(name);
    if (Find(name, hash)) return;
    if ((used + 1) * 2 > slots.size()) Grow(slots.empty() ? 16 : slots.size() * 2);
    Put(hash, element);
  }

  void Build(const std::vector<TElement*>& items) {
    size_t capacity = 16;
    while (capacity < items.size() * 2) capacity *= 2;
    slots.assign(capacity, Slot{});
    used = 0;
    for (TElement* element : items)
      if (element) Add(element);
  }
};

void TEntity::Hold(TElement* element) {
  if (element && HoldsChildren()) ++element->held_;
}

void TEntity::Release(TElement* element) {
  if (element && HoldsChildren() && element->held_ > 0) --element->held_;
}

void TEntity::Destroy(TElement* element) { element->Free(); }

void TEntity::LetGo(TElement* element) {
  // Told first, a destroyed owner keeper does not search this list for itself: the entry is
  // gone already, and the search would run through the whole list.
  const bool destroy = element->IsPossibleToFree(this);
  element->RemoveOwner(this);
  if (destroy) Destroy(element);
}

// ---- counting, access ----

void TEntity::MakeChildrenNow() const {
  auto* self = const_cast<TEntity*>(this);
  self->children_pending_ = false;
  self->MakePendingChildren();
}

std::span<TElement* const> TEntity::HeldChildren() const {
  if (!list_) return {};
  return list_->Items();
}

int TEntity::ElementsCount() {
  CompleteChildren();
  if (list_) return list_->Count();
  list_made_ = true;
  return 0;
}
int TEntity::GetLastIndex() { return ElementsCount() - 1; }

TElement* TEntity::Get(int index) {
  CompleteChildren();
  if (!list_) {
    if (list_made_) RaiseListIndexError(index);
    list_made_ = true;
    return nullptr;
  }
  return list_->Get(index);
}

void TEntity::Put(int index, TElement* element) {
  TSuperList& list = List();
  if (list.Count() == 0 && index == 0) {
    list.Add(element);
  } else {
    TElement* old = list.Get(index);
    list.Put(index, element);
    Release(old);
  }
  Hold(element);
}

void TEntity::ReorderChildren(std::vector<TElement*> children) {
  List().Reorder(std::move(children));
}

int TEntity::IndexOf(const TElement* element) {
  CompleteChildren();
  return list_ ? list_->IndexOf(element) : -1;
}

bool TEntity::NoElements() {
  CompleteChildren();
  return !list_ || list_->Count() == 0;
}

// ---- adding ----

void TEntity::AddElement(TElement* element) {
  if (!element) return;
  // Appended after the pending children too: they stay pending.
  TSuperList& list = ListRoom();
  element->AddOwner(this);
  const bool indexed = NameIndexCurrent();
  list.Add(element);
  Hold(element);
  // Appending keeps the index: the new child comes after every other of its name.
  if (indexed) {
    name_index_->Add(element);
    name_index_->list_version = list.Version();
  }
}

void TEntity::InsertElement(int index, TElement* element) {
  if (!element) return;
  CompleteChildren();
  if (!list_) {
    // Beyond the end of a list in name only raises as on an empty list, without making room.
    if (index != 0) {
      if (list_made_) RaiseListIndexError(index);
      return;
    }
    List().Add(element);
  } else {
    list_->Insert(index, element);
  }
  Hold(element);
  element->AddOwner(this);
}

void TQuickEntity::AddElement(TElement* element) {
  if (element) List().Add(element);
}

void TQuickEntity::InsertElement(int index, TElement* element) {
  if (!element) return;
  if (!HasList()) {
    if (index == 0)
      List().Add(element);
    else if (ListMade())
      RaiseListIndexError(index);
  } else {
    List().Insert(index, element);
  }
}

void TQuickEntity::SetClearIt(bool flag) {
  if (flag) Clear();
}

void TEntity::PAddAllFrom(TElement* element) {
  auto* source = dynamic_cast<TEntity*>(element);
  if (!source) return;
  const int count = source->ElementsCount();  // adding to itself stops at the old end
  for (int i = 0; i < count; ++i) AddElement(source->Get(i));
}

void TEntity::RAddAllFrom(TElement* element) {
  auto* source = dynamic_cast<TEntity*>(element);
  if (!source) return;
  for (int i = source->ElementsCount() - 1; i >= 0; --i) AddElement(source->Get(i));
}

void TEntity::GetElements(TEntity* source, int first, int last) {
  if (!source) return;
  for (int i = first; i <= last; ++i) AddElement(source->Get(i));
}

// ---- taking out and freeing ----

void TEntity::RemoveElement(TElement* element) {
  CompleteChildren();
  if (!element || !list_) return;
  try {
    element->RemoveOwner(this);
  } catch (...) {
    MessageBeep();
  }
  if (list_->Remove(element) >= 0) Release(element);
}

void TEntity::RemoveElementIndex(int index) {
  CompleteChildren();
  if (!list_ || index < 0 || index >= list_->Count()) return;
  TElement* element = list_->Get(index);
  if (element) {
    try {
      element->RemoveOwner(this);
    } catch (...) {
      MessageBeep();
    }
  }
  list_->Delete(index);
  Release(element);
}

void TEntity::FreeElement(TElement* element) {
  CompleteChildren();
  if (!element || !list_) return;
  try {
    // An element that is not a child is not this entity's to free.
    if (list_->Remove(element) < 0) return;
    Release(element);
    LetGo(element);
  } catch (...) {
    ShowMessage("TEntity.FreeElement\r\n" + CurrentErrorText());
  }
}

void TEntity::FreeElementIndex(int index) {
  CompleteChildren();
  if (!list_ || index < 0 || index >= list_->Count()) return;
  try {
    TElement* element = list_->Get(index);
    list_->Delete(index);
    if (element) {
      Release(element);
      LetGo(element);
    }
  } catch (...) {
    ShowMessage("TEntity.FreeElement\r\n" + CurrentErrorText());
  }
}

// ---- freeing a tree ----

namespace {

// A Free in progress: the entities under destruction whose children are still to go,
// innermost last. A child that one of them destroys leaves its own children on the list
// instead of freeing them inside its BeforeDestruction, so a tree of any depth is freed in
// constant stack, in the order the recursive walk had.
struct FreeWork {
  struct Frame {
    TEntity* entity;
    bool started = false;
  };
  std::vector<Frame> frames;
  TElement* freeing = nullptr;   // whose BeforeDestruction runs for this list now
  TElement* stepping = nullptr;  // the child a frame destroys now
};

thread_local FreeWork* t_free_work = nullptr;

// Frees of other elements inside a BeforeDestruction run on lists of their own.
struct FreeWorkScope {
  explicit FreeWorkScope(FreeWork* work) : outer(t_free_work) { t_free_work = work; }
  ~FreeWorkScope() { t_free_work = outer; }
  FreeWork* outer;
};

}  // namespace

void TElement::Free() {
  if (destroying_) return;
  destroying_ = true;
  FreeWork* running = t_free_work;
  FreeWork own;
  const bool child = running && running->stepping == this;
  FreeWork& work = child ? *running : own;
  std::optional<FreeWorkScope> scope;
  if (!child) scope.emplace(&own);
  work.stepping = nullptr;
  work.freeing = this;
  BeforeDestruction();
  work.freeing = nullptr;
  // An entity has put itself on the list: it is deleted when its children are gone.
  const bool deferred = !work.frames.empty() && work.frames.back().entity == this;
  if (!deferred) delete this;
  if (child) return;  // the running list goes on with this child's children
  while (!work.frames.empty()) {
    FreeWork::Frame& frame = work.frames.back();
    TEntity* entity = frame.entity;
    const bool first = !frame.started;
    frame.started = true;
    if (entity->LetGoLastChild(first, work.stepping)) continue;
    work.frames.pop_back();
    entity->EndDestruction();
  }
}

TElement* TEntity::PopChild() {
  while (list_ && list_->Count() > 0) {
    TElement* element = list_->PopLast();
    if (!element) continue;
    Release(element);
    return element;
  }
  return nullptr;
}

// Each entry leaves the list before its child is touched, so that an error part-way leaves
// no entry of a destroyed child behind; the walk goes on and the list ends empty.
template <class Step>
void TEntity::FreeChildren(const char* what, Step step) {
  CompleteChildren();
  if (NoElements()) return;
  if (list_->Count() > 200) {
    const THandle self = Handle();
    ProcessPendingMessages();
    if (ElementByHandle(self) != this || !list_) return;  // a handler freed it meanwhile
  }
  while (TElement* element = PopChild()) {
    try {
      step(element);
    } catch (...) {
      ShowMessage(what + std::string("\r\n") + CurrentErrorText());
    }
  }
}

void TEntity::FreeAll() {
  FreeChildren((GetName() + " TEntity.FreeAll").c_str(), [this](TElement* element) {
    if (element->IsPossibleToFree(this)) {
      element->RemoveOwner(this);
      Destroy(element);
    } else {
      element->RemoveOwner(this);
    }
  });
}

bool TEntity::LetGoLastChild(bool first, TElement*& stepping) {
  if (first && list_ && list_->Count() > 200) ProcessPendingMessages();
  TElement* element = PopChild();
  if (!element) return false;
  try {
    if (element->IsPossibleToFree(this)) {
      element->RemoveOwner(this);
      stepping = element;
      Destroy(element);
    } else {
      element->RemoveOwner(this);
    }
  } catch (...) {
    ShowMessage(GetName() + " TEntity.FreeAll\r\n" + CurrentErrorText());
  }
  stepping = nullptr;
  return true;
}

void TEntity::HardFreeAll() {
  FreeChildren("TEntity.HardFreeAll", [this](TElement* element) {
    element->RemoveOwner(this);
    if (!element->HeldByContainers()) Destroy(element);
  });
}

void TEntity::FastFreeAll() {
  // Its own pending children are made and freed with the rest; those of the entities below,
  // destroyed whole, never are.
  CompleteChildren();
  // The entities whose lists are being emptied, innermost last; each below this one is
  // destroyed once its own list is empty.
  std::vector<TEntity*> open{this};
  while (!open.empty()) {
    TEntity* entity = open.back();
    TElement* element = entity->PopChild();
    if (!element) {
      open.pop_back();
      if (!open.empty()) open.back()->Destroy(entity);
      continue;
    }
    if (element->HeldByContainers()) continue;
    // Told first, a destroyed owner keeper does not search the rest of this list for itself.
    element->RemoveOwner(entity);
    if (auto* child = dynamic_cast<TEntity*>(element)) {
      open.push_back(child);
    } else {
      entity->Destroy(element);
    }
  }
}

void TEntity::Clear() {
  CompleteChildren();
  if (!list_) return;
  for (TElement* element : list_->Items()) Release(element);
  list_->Clear();
}

void TEntity::BeforeDestruction() {
  children_pending_ = false;  // made only to be destroyed
  if (t_free_work && t_free_work->freeing == this) {
    // The running Free lets the children go, then ends the destruction (EndDestruction).
    t_free_work->frames.push_back({this});
    return;
  }
  FreeAll();
  if (list_) Clear();
  name_index_.reset();
  list_.reset();
  inherited::BeforeDestruction();
}

void TEntity::EndDestruction() {
  TEntity::BeforeDestruction();  // not deferred again: its list is empty by now
  delete this;
}

// ---- searching ----

TElement* TEntity::FindElementClass(const ClassInfo* cls) {
  CompleteChildren();
  if (!list_) return nullptr;
  for (TElement* element : list_->Items())
    if (element && element->InheritsFrom(cls)) return element;
  return nullptr;
}

TEntity::TEntity() { entity_ = true; }
TEntity::~TEntity() = default;

bool TEntity::NameIndexCurrent() const {
  return name_index_ && list_ && name_index_->list_version == list_->Version() &&
         name_index_->names_epoch == HeldNamesEpoch();
}

TElement* TEntity::FindElementName(const std::string& name) {
  CompleteChildren();
  if (!list_) return nullptr;
  const std::vector<TElement*>& items = list_->Items();
  // A reference list holds nothing, so the renames of its children are not seen.
  if (items.size() < kIndexedFrom || !HoldsChildren()) {
    for (TElement* element : items)
      if (element && SameUpper(element->GetName(), name)) return element;
    return nullptr;
  }
  if (!NameIndexCurrent()) {
    if (!name_index_) name_index_ = std::make_unique<TNameIndex>();
    name_index_->Build(items);
    name_index_->list_version = list_->Version();
    name_index_->names_epoch = HeldNamesEpoch();
  }
  return name_index_->Find(name, UpperHash(name));
}

TElement* TEntity::FindNamedChild(const ClassInfo* cls, const std::string& name) {
  CompleteChildren();
  if (!list_) return nullptr;
  for (TElement* element : list_->Items())
    if (element && element->InheritsFrom(cls) && AnsiSameText(element->GetName(), name))
      return element;
  return nullptr;
}

TElement* TEntity::NamedChild(const ClassInfo* cls, const std::string& name,
                              const ClassInfo* make) {
  if (TElement* found = FindNamedChild(cls, name)) return found;
  return AddNewElement(make ? make : cls, name);
}

bool TEntity::CanFreeElement(TElement*) { return false; }

int TEntity::GetClassCount(const ClassInfo* cls) {
  CompleteChildren();
  int count = 0;
  if (list_)
    for (TElement* element : list_->Items())
      if (element && element->InheritsFrom(cls)) ++count;
  return count;
}

void TEntity::ExchangeElements(TElement* a, TElement* b) {
  TSuperList& list = List();
  list.Exchange(list.IndexOf(a), list.IndexOf(b));
}

void TEntity::ExchangeElementsIndex(int a, int b) {
  CompleteChildren();
  if (list_)
    list_->Exchange(a, b);
  else if (list_made_)
    RaiseListIndexError(a);
}

// A new element of the class under the name, added as the last child; none without a class
// or for an abstract one.
TElement* TEntity::AddNewElement(const ClassInfo* cls, const std::string& name) {
  if (!cls) return nullptr;
  TElement* element = cls->Create();
  if (!element) return nullptr;
  element->SetName(name);
  AddElement(element);
  return element;
}

TElement* TEntity::CreateElement(const std::string& className, const std::string& name) {
  return AddNewElement(GetUlmarClass(className), name);
}

TElement* TEntity::FindOrCreateElementName(const ClassInfo* cls, const std::string& name) {
  if (TElement* found = FindElementName(name)) return found;
  return AddNewElement(cls, name);
}

void TEntity::ReplaceChild(TElement* old, TElement* element) {
  if (old == element) return;
  if (old) FreeElement(old);
  // A loaded entity holds the element already when the field is set.
  if (element && IndexOf(element) < 0) AddElement(element);
}

void TEntity::ExchangeFieldElement(TElement*& field, TElement* element) {
  if (field == element) return;  // letting it go first could destroy what is assigned
  if (field) {
    TElement* old = field;
    field = nullptr;
    FreeElement(old);
    AddElement(element);
  } else if (element && IndexOf(element) < 0) {
    AddElement(element);
  }
  field = element;
}

TElement* TEntity::GetElement(const std::string& name) {
  if (auto* aliases = static_cast<TAliases*>(FindElementClass(TAliases::StaticClass())))
    if (TElement* aliased = aliases->GetAlias(name)) return aliased;
  return FindElementName(name);
}

void TEntity::SetElement(const std::string& name, TElement* element) {
  auto* aliases = static_cast<TAliases*>(FindElementClass(TAliases::StaticClass()));
  if (!aliases) {
    aliases = New<TAliases>();
    AddElement(aliases);
  }
  TElement* old = aliases->GetAlias(name);
  if (old && old == element) return;  // already held under that name
  ReplaceChild(old, element);
  aliases->SetAlias(name, element);
}

// ---- walks ----

int32_t TEntity::GetWholeSizes() {
  CompleteChildren();
  ID = BaseID;
  int32_t size = 0;
  if (list_)
    for (size_t i = 0; i < list_->Items().size(); ++i) {
      TElement* child = list_->Items()[i];
      if (child && child->ID != BaseID) size += child->GetWholeSizes();
    }
  return size + GetInstanceSize();
}

int32_t TEntity::GetWholeCount() {
  ResetBaseID();
  return GetWholeCounts();
}

int32_t TEntity::GetWholeCounts() {
  CompleteChildren();
  ID = BaseID;
  // The count as ElementsCount answers it, which a derived class may override.
  const int listed = ElementsCount();
  int32_t count = 0;
  if (list_)
    for (size_t i = 0; i < list_->Items().size(); ++i) {
      TElement* child = list_->Items()[i];
      if (!child || child->ID == BaseID) continue;
      if (auto* entity = dynamic_cast<TEntity*>(child)) {
        count += entity->GetWholeCounts();
      } else {
        child->ID = BaseID;
      }
    }
  return count + listed;
}

namespace {
// The entities whose children the running reset has still to stamp. A reset met inside it
// (a child's, or one that a class's override asks for) queues its children there instead of
// recursing, so that a tree of any depth is stamped.
struct ResetFrame {
  TEntity* entity;
  size_t next;
};
thread_local std::vector<ResetFrame>* running_reset = nullptr;
constexpr size_t kResetAhead = 6;  // children
}  // namespace

// Runs the reset's queue to its end; running_reset is the queue.
struct ResetWalk {
  static void Run(std::vector<ResetFrame>& walk);
};

void ResetWalk::Run(std::vector<ResetFrame>& walk) {
  while (!walk.empty()) {
    const ResetFrame top = walk.back();
    const TSuperList* list = top.entity->list_.get();
    if (!list || top.next >= list->Items().size()) {
      walk.pop_back();
      continue;
    }
    ++walk.back().next;
    const std::vector<TElement*>& items = list->Items();
    // A tree that was loaded lies in memory in the order of the walk, but its elements
    // are read for the first time here: asked for ahead, they come in while earlier ones
    // are stamped.
    if (top.next + kResetAhead < items.size()) __builtin_prefetch(items[top.next + kResetAhead]);
    TElement* child = items[top.next];
    if (child && child->ID != BaseID) child->ResetIDs();  // may queue its children
  }
}

void TEntity::ResetIDs() {
  CompleteChildren();
  ID = BaseID;
  if (NoElements()) return;
  if (running_reset) {
    running_reset->push_back({this, 0});
    return;
  }
  std::vector<ResetFrame> walk{{this, 0}};
  running_reset = &walk;
  try {
    ResetWalk::Run(walk);
  } catch (...) {
    running_reset = nullptr;
    throw;
  }
  running_reset = nullptr;
}

void ResetIDsOfOne(TElement* element) {
  if (running_reset) return element->ResetIDs();
  // Kept from call to call: a walk asks for every element it meets.
  thread_local std::vector<ResetFrame> walk;
  walk.clear();
  running_reset = &walk;
  try {
    element->ResetIDs();
    // Its own children are the caller's to reach; what else its class reached is stamped.
    std::erase_if(walk, [element](const ResetFrame& frame) { return frame.entity == element; });
    ResetWalk::Run(walk);
  } catch (...) {
    running_reset = nullptr;
    throw;
  }
  running_reset = nullptr;
}

void TEntity::OnTimer() {
  CompleteChildren();
  if (!list_) return;
  for (size_t i = 0; i < list_->Items().size(); ++i)
    if (TElement* child = list_->Items()[i]) child->OnTimer();
}

TElement* TEntity::CreateEnvelope() {
  CompleteChildren();
  auto* envelope = static_cast<TEntity*>(TElement::CreateEnvelope());
  if (list_)
    for (size_t i = 0; i < list_->Items().size(); ++i) {
      TElement* child = list_->Items()[i];
      if (!child) continue;
      envelope->AddElement(child->NoOwners() ? child->CreateEnvelope() : child);
    }
  return envelope;
}

// ---- the old element stream ----

// The children of this save: a record number is never negative, and an element that the
// save leaves out (or that was made while it ran) has none.
void TEntity::Save(TWriter& writer) {
  CompleteChildren();
  TElement::Save(writer);
  writer.WriteListBegin();
  if (list_)
    for (TElement* child : list_->Items())
      if (child && child->ID >= 0) writer.WriteInteger(child->ID);
  writer.WriteListEnd();
}

void TEntity::Load(TReader& reader, TEntity* table) {
  TElement::Load(reader, table);
  reader.ReadListBegin();
  while (!reader.EndOfList()) {
    const int32_t id = reader.ReadInteger();
    if (!table) throw EReadError(kInvalidPropertyValue);
    // -1: no child, as earlier saves wrote a child they had not numbered.
    if (id != -1) AddElement(table->Get(id));
  }
  reader.ReadListEnd();
}

// ---- TNameEntity ----

int32_t TNameEntity::GetInstanceSize() {
  return TEntity::GetInstanceSize() + (Name.empty() ? 0 : static_cast<int32_t>(Name.size()) + 1);
}
std::string TNameEntity::GetName() const { return Name.empty() ? ClassName() : Name; }
void TNameEntity::SetName(const std::string& name) {
  Name = name;
  NameChanged();
}
bool TNameEntity::StoreName() const { return !Name.empty(); }

void TNameEntity::Load(TReader& reader, TEntity* table) {
  TEntity::Load(reader, table);
  SetName(reader.ReadString());
}

void TNameEntity::Save(TWriter& writer) {
  TEntity::Save(writer);
  writer.WriteString(GetName());
}

}  // namespace ulmar
