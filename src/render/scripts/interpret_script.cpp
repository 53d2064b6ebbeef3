/*
 * Finds the renderer for an element by walking a tree of entries, and keeps that tree sorted as
 * entries arrive. The script is the root: a class entry for TElement whose list below is that of
 * the current pass. New entries sink through SetNextInstance and SetNextClass to the deepest class
 * entry that covers them. InterpretForElement descends the same way when drawing. The script's
 * commands work on a cursor, the actual item, and report through Error, which the next command
 * resets in most cases, so it has to be read straight after the call.
 */
#include "render/scripts/interpret_script.h"

#include "model/core/class_registry.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TISInstance, "InterpretScript")
ULMAR_DEFINE_CLASS(TISInstances, "InterpretScript")
ULMAR_DEFINE_CLASS(TISClass, "InterpretScript")
ULMAR_DEFINE_CLASS(TInterpretScript, "InterpretScript")

namespace {

// Exactly an instance entry, or exactly a class entry (the script is neither).
bool IsPlainInstance(TElement* e) { return e && e->ClassType() == TISInstance::StaticClass(); }
bool IsPlainClass(TElement* e) { return e && e->ClassType() == TISClass::StaticClass(); }

}  // namespace

// ---- instance entries ----

void TISInstance::DescribeProperties(PropertyBuilder<TISInstance>& b) {
  b.Element<TInterpret>("Interpret", &TISInstance::GetInterpret, &TISInstance::SetInterpret);
  b.Element<TElement>("Element", &TISInstance::GetElement, &TISInstance::SetIElement);
}

TInterpret* TISInstance::GetInterpret() { return interpret_.Get(); }

// The element is only referenced, not added as a child: the entry does not own what it draws.
void TISInstance::SetIElement(TElement* element) {
  element_ = element;
  SetCombineName();
}

void TISInstance::SetInterpret(TInterpret* r) {
  if (interpret_.Get() == r) return;
  LetGoOfField(interpret_);
  if (r) {
    if (IndexOf(r) < 0) AddElement(r);
    interpret_ = r;
  }
  SetCombineName();
}

bool TISInstance::ItsMyElement(TElement* e) { return e && e == GetElement(); }
// An instance entry needs the exact class; the class entry's override also accepts derived
// classes.
bool TISInstance::ItsMyClass(const ClassInfo* c) {
  return c && GetElement() && GetElement()->ClassType() == c;
}
TInterpret* TISInstance::InterpretForElement(TElement* e) {
  return e && e == GetElement() ? GetInterpret() : nullptr;
}
void TISInstance::Reset(TDevice* device) {
  if (TInterpret* r = GetInterpret()) r->Reset(device);
}
void TISInstance::Close() {
  if (TInterpret* r = GetInterpret()) r->Close();
}

std::string TISInstance::RendererPart() {
  TInterpret* r = GetInterpret();
  return r ? r->GetName() : std::string();
}

// An element "Road" of class TX with renderer "R" gives "Road(TX):R". With neither element nor
// renderer the old name stays.
void TISInstance::SetCombineName() {
  std::string name;
  if (TElement* e = GetElement()) name = e->GetName() + "(" + e->ClassName() + "):";
  name += RendererPart();
  if (!name.empty()) SetName(name);
}

// ---- class entries ----

void TISClass::DescribeProperties(PropertyBuilder<TISClass>& b) {
  b.String("ElementClassName", &TISClass::GetElementClassName, &TISClass::SetElementClassName);
  b.Element<TISInstance>("NextInstance", nullptr, &TISClass::SetNextInstance).Command();
  b.Element<TISInstance>("NextClass", nullptr, &TISClass::SetNextClass).Command();
}

void TISClass::SetIClass(const ClassInfo* c) {
  IClass = c;
  SetCombineName();
}
std::string TISClass::GetElementClassName() { return IClass ? IClass->Name() : std::string(); }
void TISClass::SetElementClassName(const std::string& name) { SetIClass(GetUlmarClass(name)); }

void TISClass::SetCombineName() {
  std::string name;
  if (IClass) name = "(" + IClass->Name() + "):";
  name += RendererPart();
  if (!name.empty()) SetName(name);
}

// Only looks, so asking whether a class entry has anything below does not need a list;
// GetInstances is for callers that use the list without a null check.
TISInstances* TISClass::KnownInstances() { return instances_.Get(); }
TISInstances* TISClass::GetInstances() { return HeldChild<TISInstances>(instances_); }

TISInstance* TISClass::GetInstance(int i) {
  TISInstances* list = GetInstances();
  return i >= 0 && i < list->ElementsCount() ? dynamic_cast<TISInstance*>(list->Get(i)) : nullptr;
}
void TISClass::AddInstance(TISInstance* entry) {
  if (entry) GetInstances()->AddElement(entry);
}
bool TISClass::GetNoInstance() {
  TISInstances* list = KnownInstances();
  // The script keeps its entries in pass lists, not in instances_, so its own GetInstances has to
  // be asked.
  if (auto* script = dynamic_cast<TInterpretScript*>(this)) list = script->GetInstances();
  return !list || list->ElementsCount() == 0;
}

bool TISClass::ItsMyElement(TElement* e) { return e && IClass && e->InheritsFrom(IClass); }
bool TISClass::ItsMyClass(const ClassInfo* c) { return c && IClass && c->InheritsFrom(IClass); }

TInterpret* TISClass::InterpretForElement(TElement* e) {
  if (!ItsMyElement(e)) return nullptr;
  if (e->ClassType() == IClass || GetNoInstance()) return GetInterpret();
  TISInstances* list = GetInstances();
  for (int i = 0; i < list->ElementsCount(); ++i) {
    auto* entry = dynamic_cast<TISInstance*>(list->Get(i));
    // The first matching entry decides, even when it answers null; this entry's own renderer is
    // used only if nothing below matches.
    if (entry && entry->ItsMyElement(e)) return entry->InterpretForElement(e);
  }
  return GetInterpret();
}

void TISClass::Reset(TDevice* device) {
  TISInstance::Reset(device);
  // Entries below follow after the entry's own renderer, and class entries among them pass the
  // call further down. For the script this covers the current pass only.
  if (GetNoInstance()) return;
  TISInstances* list = GetInstances();
  for (int i = 0; i < list->ElementsCount(); ++i)
    if (auto* entry = dynamic_cast<TISInstance*>(list->Get(i))) entry->Reset(device);
}

void TISClass::Close() {
  TISInstance::Close();
  if (GetNoInstance()) return;
  TISInstances* list = GetInstances();
  for (int i = 0; i < list->ElementsCount(); ++i)
    if (auto* entry = dynamic_cast<TISInstance*>(list->Get(i))) entry->Close();
}

TISInstance* TISClass::CreateAndAddInstance(TElement* e, TInterpret* r) {
  auto* entry = New<TISInstance>();
  // The element must be set before the entry is sorted in, because SetNextInstance chooses the
  // branch by it.
  entry->SetIElement(e);
  entry->SetInterpret(r);
  SetNextInstance(entry);
  return entry;
}

TISClass* TISClass::CreateAndAddClass(const ClassInfo* c, TInterpret* r) {
  auto* entry = New<TISClass>();
  entry->SetIClass(c);
  entry->SetInterpret(r);
  SetNextInstClass(entry);
  return entry;
}

void TISClass::SetNextInstance(TISInstance* entry) {
  if (!entry) return;
  TISInstances* list = GetInstances();
  TElement* e = entry->GetElement();
  // NoOwners is the stop signal: as soon as a class entry below has taken the entry, it has an
  // owner and the loop ends. With A in this list and its subclass A1 under A, an element of class
  // A1 goes to A first and from there into A1's list. An entry that arrives with an owner is not
  // placed at all.
  for (int i = list->GetLastIndex(); i >= 0 && entry->NoOwners(); --i) {
    auto* below = dynamic_cast<TISClass*>(list->Get(i));
    if (below && below != entry && below->ItsMyElement(e)) below->SetNextInstance(entry);
  }
  if (entry->NoOwners()) list->AddElement(entry);
}

void TISClass::SetNextClass(TISInstance* entry) {
  auto* added = dynamic_cast<TISClass*>(entry);
  if (!entry) return;
  if (!added) {
    SetNextInstance(entry);
    return;
  }
  TISInstances* list = GetInstances();
  // Goes backwards because moving an item out shifts those after it. Example: the list holds A1,
  // B, A2, and A, the base of A1 and A2, is added. A2 moves under A, B stays, A1 moves under A,
  // and A is appended, leaving B, A.
  for (int i = list->GetLastIndex(); i >= 0; --i) {
    if (i >= list->ElementsCount()) continue;
    TElement* item = list->Get(i);
    if (item == entry) continue;
    if (auto* below = dynamic_cast<TISClass*>(item)) {
      if (below->IClass && added->IClass && below->IClass->InheritsFrom(added->IClass)) {
        // Removed, not freed: the entry moves with its whole subtree.
        list->RemoveElement(below);
        added->AddInstance(below);
      } else if (below->IClass && added->ItsMyClass(added->IClass) &&
                 added->IClass->InheritsFrom(below->IClass)) {
        // The new class is narrower than this entry, so the sorting goes on one level down and
        // this level is finished.
        below->SetNextClass(entry);
        break;
      }
    } else if (auto* inst = dynamic_cast<TISInstance*>(item)) {
      if (added->ItsMyElement(inst->GetElement())) {
        list->RemoveElement(inst);
        added->AddInstance(inst);
      }
    }
  }
  if (entry->NoOwners()) list->AddElement(entry);
}

// Returns the deepest class entry that covers the class, and this entry itself when nothing below
// does; it never returns null, so callers compare the result with the entry they asked.
TISInstance* TISClass::GetItemForClass(const ClassInfo* c) {
  if (IClass == c || GetNoInstance()) return this;
  TISInstances* list = GetInstances();
  for (int i = 0; i < list->ElementsCount(); ++i) {
    TElement* item = list->Get(i);
    if (IsPlainClass(item) && static_cast<TISClass*>(item)->ItsMyClass(c))
      return static_cast<TISClass*>(item)->GetItemForClass(c);
  }
  return this;
}

// Only instance entries are returned; class entries are just searched. A match in this very list
// wins at once, while one from a lower level is held until the rest of the list has been checked.
TISInstance* TISClass::GetItemForElement(TElement* e) {
  if (GetNoInstance()) return nullptr;
  TISInstances* list = GetInstances();
  TISInstance* found = nullptr;
  for (int i = 0; i < list->ElementsCount(); ++i) {
    TElement* item = list->Get(i);
    if (IsPlainClass(item) && static_cast<TISClass*>(item)->ItsMyElement(e)) {
      if (TISInstance* r = static_cast<TISClass*>(item)->GetItemForElement(e)) found = r;
    } else if (IsPlainInstance(item) && static_cast<TISInstance*>(item)->ItsMyElement(e)) {
      return static_cast<TISInstance*>(item);
    }
  }
  return found;
}

TISInstance* TISClass::GetItemForInterpretName(const std::string& name) {
  if (GetNoInstance()) return nullptr;
  TISInstances* list = GetInstances();
  const std::string wanted = AnsiUpperCase(name);
  for (int i = 0; i < list->ElementsCount(); ++i) {
    auto* entry = dynamic_cast<TISInstance*>(list->Get(i));
    if (!entry) continue;
    // The name is compared without regard to case, and an entry's own renderer is tried before the
    // entries below it.
    if (TInterpret* r = entry->GetInterpret(); r && AnsiUpperCase(r->GetName()) == wanted)
      return entry;
    if (auto* cls = dynamic_cast<TISClass*>(entry))
      if (TISInstance* r = cls->GetItemForInterpretName(name)) return r;
  }
  return nullptr;
}

// ---- the script ----

void TInterpretScript::DescribeProperties(PropertyBuilder<TInterpretScript>& b) {
  // The script's name and class are fixed.
  b.Override().String("Name", &TInterpretScript::GetName, &TInterpretScript::SetName);
  b.Override()
      .String("ElementClassName", &TInterpretScript::GetElementClassName, nullptr)
      .StoredNever();
  b.Integer("Error", &TInterpretScript::Error, &TInterpretScript::Error).StoredNever();
  b.Element<TISInstance>("ActualItem", &TInterpretScript::GetActualItem, nullptr).StoredNever();
  // Chosen by the renderer at each pass; a stored one would be set before the passes load.
  b.Integer("Pass", &TInterpretScript::Pass, &TInterpretScript::SetPass).StoredNever();
  b.Boolean("NoRect", &TInterpretScript::NoRect, &TInterpretScript::SetNoRect);
  // Counted from the pass lists among the children, so there is no separate value to store.
  b.Integer("PassesCount", &TInterpretScript::GetPassesCount, &TInterpretScript::SetPassesCount)
      .StoredNever();
  b.Element<TElement>("NewElement", nullptr, &TInterpretScript::NewElement).Command();
  b.String("NewClassName", nullptr, &TInterpretScript::NewClassName).Command();
  b.Element<TElement>("FindElement", nullptr, &TInterpretScript::FindElement).Command();
  b.String("FindClassName", nullptr, &TInterpretScript::FindClassName).Command();
  b.String("FindInterpretName", nullptr, &TInterpretScript::FindInterpretName).Command();
  b.Element<TElement>("ActualElement", &TInterpretScript::GetActualElement,
                      &TInterpretScript::SetActualElement)
      .StoredNever();
  b.String("ActualClassName", &TInterpretScript::GetActualClassName,
           &TInterpretScript::SetActualClassName)
      .StoredNever();
  b.Element<TInterpret>("ActualInterpret", &TInterpretScript::GetActualInterpret,
                        &TInterpretScript::SetActualInterpret)
      .StoredNever();
  b.String("ActualInterpretName", &TInterpretScript::GetActualInterpretName,
           &TInterpretScript::SetActualInterpretName)
      .StoredNever();
  b.Boolean("DeleteActualItem", nullptr, &TInterpretScript::DeleteActualItem).Command();
}

void TInterpretScript::AfterConstruction() {
  TISClass::AfterConstruction();
  // TElement covers any element, which makes the script's own renderer the last resort when no
  // entry matches.
  IClass = TElement::StaticClass();
  TNameEntity::SetName("Interpret Script");
}

// The argument is ignored on purpose of the fixed name: SetCombineName also ends up here when the
// script gets a renderer, and must not rename it.
void TInterpretScript::SetName(const std::string&) { TNameEntity::SetName("Interpret Script"); }

// Never null: the script itself stands for an empty cursor, which is why the commands test the
// result against this.
TISInstance* TInterpretScript::GetActualItem() {
  TISInstance* a = actual_.Get();
  return a ? a : this;
}

TISInstances* TInterpretScript::PassList(int index) {
  int n = 0;
  // The script's own renderer can be a child as well, so only TISInstances are counted. With
  // children renderer, Pass 0, Pass 1, index 1 gives Pass 1.
  for (int i = 0; i < ElementsCount(); ++i)
    if (auto* list = dynamic_cast<TISInstances*>(Get(i))) {
      if (n == index) return list;
      ++n;
    }
  return nullptr;
}

int32_t TInterpretScript::GetPassesCount() { return GetClassCount(TISInstances::StaticClass()); }

// Grows at the end and shrinks from the end: going from 1 to 3 adds "Pass 1" and "Pass 2". A
// negative count is ignored; with 0 no pass is left, and the next GetInstances creates one.
void TInterpretScript::SetPassesCount(int32_t n) {
  if (n < 0) return;
  int count = GetPassesCount();
  while (count < n) {
    auto* list = New<TISInstances>();
    list->SetName("Pass " + std::to_string(count));
    AddElement(list);
    ++count;
  }
  while (count > n) FreeElement(PassList(--count));
  // The cursor and the current list may have gone with a freed pass: back to a live one.
  if (!current_.Get() && count > 0) {
    current_ = PassList(0);
    Pass = 0;
  }
  if (count == 0) Pass = 0;
  if (Pass >= count && count > 0) {
    Pass = 0;
    current_ = PassList(0);
  }
  if (!actual_.Get()) actual_ = nullptr;
}

// Makes a first pass if there is none. An index out of range selects pass 0 with Error 8: with two
// passes, SetPass(2) ends in Pass 0.
void TInterpretScript::SetPass(int32_t p) {
  Error = 0;
  if (GetPassesCount() == 0) SetPassesCount(1);
  if (p >= 0 && p < GetPassesCount()) {
    current_ = PassList(p);
    Pass = p;
  } else {
    Error = 8;
    current_ = PassList(0);
    Pass = 0;
  }
}

TISInstances* TInterpretScript::GetInstances() {
  if (GetPassesCount() == 0 || !current_.Get()) {
    // SetPass clears Error, but this runs in the middle of lookups and commands, so the caller's
    // code is put back.
    const int32_t keep = Error;
    SetPass(GetPassesCount() == 0 ? 0 : Pass);
    Error = keep;
  }
  return current_.Get();
}

void TInterpretScript::NewElement(TElement* element) {
  Error = 0;
  if (!element) return;
  auto* entry = New<TISInstance>();
  entry->SetIElement(element);
  SetNextInstance(entry);
  // The new entry has no renderer yet; with the cursor on it, SetActualInterpret can supply one
  // next.
  SetCursor(entry);
}

void TInterpretScript::NewClassName(const std::string& name) {
  Error = 0;
  if (name.empty()) return;
  const ClassInfo* c = GetUlmarClass(name);
  // A name that resolves to no class changes neither the tree nor the cursor.
  if (!c) {
    Error = 2;
    return;
  }
  SetNewClass(c);
}

void TInterpretScript::SetNewClass(const ClassInfo* c) {
  Error = 0;
  if (!c) {
    Error = 2;
    return;
  }
  auto* entry = New<TISClass>();
  entry->SetIClass(c);
  SetNextInstClass(entry);
  SetCursor(entry);
}

void TInterpretScript::SetNewClassAndInterpret(const ClassInfo* c, TInterpret* r) {
  SetNewClass(c);
  if (Error || !actual_.Get()) return;
  actual_.Get()->SetInterpret(r);
  // The flag is copied at this moment; a later SetNoRect on the script does not reach renderers
  // already assigned.
  if (r) r->NoRect = NoRect;
}

void TInterpretScript::FindElement(TElement* element) {
  Error = 0;
  TISInstance* found = GetItemForElement(element);
  if (!found) {
    Error = 1;
    found = this;
  }
  SetCursor(found == this ? nullptr : found);
}

void TInterpretScript::FindClassName(const std::string& name) {
  Error = 0;
  const ClassInfo* c = GetUlmarClass(name);
  if (!c) {
    Error = 2;
    SetCursor(nullptr);
    return;
  }
  // The nearest base class counts as found: with an entry for A only, looking up its subclass A1
  // puts the cursor on A and leaves Error 0.
  TISInstance* found = GetItemForClass(c);
  if (found == this) Error = 1;
  SetCursor(found == this ? nullptr : found);
}

void TInterpretScript::FindInterpretName(const std::string& name) {
  Error = 0;
  TISInstance* found = GetItemForInterpretName(name);
  if (!found) Error = 1;
  SetCursor(found);
}

TElement* TInterpretScript::GetActualElement() {
  Error = 0;
  if (GetActualItem() == this) {
    Error = 3;
    return nullptr;
  }
  return GetActualItem()->GetElement();
}

void TInterpretScript::SetActualElement(TElement* element) {
  Error = 0;
  if (!element) {
    Error = 4;
    return;
  }
  TISInstance* a = GetActualItem();
  if (!IsPlainInstance(a)) {
    Error = 3;
    return;
  }
  // The entry must leave its list first, since SetNextInstance places only entries without an
  // owner. It is sorted in anew because the new element may belong under another class. The cursor
  // stays on it.
  if (TEntity* owner = a->GetOwnerEntity(0)) owner->RemoveElement(a);
  a->SetIElement(element);
  SetNextInstance(a);
}

std::string TInterpretScript::GetActualClassName() {
  Error = 0;
  TISInstance* a = GetActualItem();
  // With the cursor on the script, Error is 3 but the script's own class name is still returned;
  // "NIL" is the answer for an instance entry.
  if (a == this) Error = 3;
  if (auto* cls = dynamic_cast<TISClass*>(a); cls && cls->IClass) return cls->IClass->Name();
  return "NIL";
}

void TInterpretScript::SetActualClassName(const std::string& name) {
  Error = 0;
  TISInstance* a = GetActualItem();
  if (!IsPlainClass(a)) {
    Error = 3;
    return;
  }
  const ClassInfo* c = GetUlmarClass(name);
  if (!c) {
    Error = 2;
    return;
  }
  // Done only after the name has resolved, so Error 2 leaves the entry where it was.
  if (TEntity* owner = a->GetOwnerEntity(0)) owner->RemoveElement(a);
  static_cast<TISClass*>(a)->SetIClass(c);
  SetNextInstClass(a);
}

TInterpret* TInterpretScript::GetActualInterpret() {
  Error = 0;
  if (GetActualItem() == this) {
    Error = 3;
    return nullptr;
  }
  return GetActualItem()->GetInterpret();
}

void TInterpretScript::SetActualInterpret(TInterpret* r) {
  Error = 0;
  TISInstance* a = GetActualItem();
  if (a == this) {
    Error = 3;
    return;
  }
  a->SetInterpret(r);
  if (r) r->NoRect = NoRect;
}

std::string TInterpretScript::GetActualInterpretName() {
  Error = 0;
  TISInstance* a = GetActualItem();
  if (a == this) {
    Error = 3;
    return {};
  }
  if (!a->GetInterpret()) {
    Error = 5;
    return {};
  }
  return a->GetInterpret()->GetName();
}

void TInterpretScript::SetActualInterpretName(const std::string& name) {
  Error = 0;
  TISInstance* a = GetActualItem();
  if (a == this) {
    Error = 3;
    return;
  }
  const ClassInfo* c = GetUlmarClass(name);
  TInterpret* r = nullptr;
  if (c && c->InheritsFrom(TInterpret::StaticClass())) r = static_cast<TInterpret*>(c->Create());
  if (!r) {
    // Unlike a failed NewClassName, a bad name here has an effect: the entry loses its present
    // renderer.
    a->SetInterpret(nullptr);
    Error = 2;
    return;
  }
  SetActualInterpret(r);
}

void TInterpretScript::DeleteActualItem(bool) {
  TISInstance* a = GetActualItem();
  if (a == this) return;
  // The cursor is cleared before the entry is freed. Error 3 afterwards tells that the cursor is
  // back on the script; the bool argument plays no part.
  SetCursor(nullptr);
  if (TEntity* owner = a->GetOwnerEntity(0))
    owner->FreeElement(a);
  else
    a->Free();
  Error = 3;
}

}  // namespace ulmar
