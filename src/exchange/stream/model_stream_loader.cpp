/*
 * Rebuilds an element tree from a model stream. LoadModelFile and LoadModelStream check the
 * signature and hand the stream to a ModelStreamLoader, whose Run reads the title strings and then
 * the list of class and element records. Each element record takes the next place in index_, by
 * which later records name it as child or property target. References are set after the record's
 * children are attached, and those to records not yet read wait in forward_ until the list ends.
 * The last top-level record is the root, and elements left without a holder are freed.
 */
#include "exchange/stream/model_stream_loader.h"

#include <algorithm>
#include <limits>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "exchange/stream/exchange_errors.h"
#include "exchange/stream/loaded_elements.h"
#include "exchange/stream/model_stream_format.h"
#include "exchange/stream/old_element_stream.h"
#include "exchange/stream/unknown_class_element.h"
#include "model/core/entity.h"
#include "model/core/model_loading.h"
#include "model/core/world_hooks.h"
#include "model/text/text_helpers.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {
namespace {

// The reader fetches 4,096-byte blocks and reports at multiples of 200 bytes: in effect
// every 102,400 bytes.
constexpr uint64_t kGaugeStep = 102400;

// The gauge counts in 32 bits, so a stream of 3,000,000,000 bytes is shown as 2,147,483,647.
int32_t ClampToInt(uint64_t value) {
  return value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
             ? std::numeric_limits<int32_t>::max()
             : static_cast<int32_t>(value);
}

// Lets an integer too large for a property be reported instead of cut down to its low bits.
bool FitsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

ModelStreamLoader::ModelStreamLoader(TReader& in, std::string fileName)
    : in_(in), file_name_(std::move(fileName)) {}

ModelStreamLoader::~ModelStreamLoader() = default;

void ModelStreamLoader::Text(const std::string& text) { PostProtocolText(text); }

// Gives the root, or throws after freeing what was made. The class table is left in place on
// success, so that it can be taken afterwards.
TElement* ModelStreamLoader::Run() {
  HourglassCursor hourglass;
  StartGauge();
  Prepare();
  PrepareClasses();
  TElement* root = nullptr;
  {
    TModelLoadingScope loading;
    try {
      LoadInfo();
      LoadClasses();
      const int64_t last = LoadAll(0);
      // Needs the complete index_, so it comes after the whole list and before anything is freed.
      ResolveForwardReferences();
      // A record names only earlier ones as children, so the top of the tree is written last.
      if (last >= 0) root = ElementByHandle(index_[last]);
      // No records, or the root's record failed: there is nothing to give.
      if (!root) throw EReadError(kInvalidStreamFormat);
      // Child lists alone cannot close a circle; only a property setter can, and the flag spares
      // the walk when no element was given to a property.
      if (held_by_reference_) CutOwnershipCycles(index_, HandleOf(root));
      FreeOrphans(root);
      // Elements that refer to one another and hang from nothing.
      if (!given_.empty()) FreeUnreachedElements(index_, given_, HandleOf(root));
    } catch (...) {
      // With no root to keep, circles are opened first, as their members would otherwise seem held
      // and survive the freeing.
      if (held_by_reference_) CutOwnershipCycles(index_, 0);
      FreeEverything();
      if (!given_.empty()) FreeUnreachedElements(index_, given_, 0);
      // Clears index_ and given_, so it must follow the freeing, which works from them.
      Finish();
      EndGauge();
      throw;
    }
  }
  Finish();
  EndGauge();
  return root;
}

int64_t ModelStreamLoader::GetGaugeMax() { return static_cast<int64_t>(in_.Size()); }

void ModelStreamLoader::StartGauge() {
  last_reported_ = 0;
  if (progress_) {
    progress_->Start("Načítání modelu ze souboru " + DisplayPath(file_name_), 0,
                     ClampToInt(static_cast<uint64_t>(GetGaugeMax())));
    gauge_ = true;
  }
  ProcessPendingMessages();
}

void ModelStreamLoader::EndGauge() {
  if (gauge_) progress_->End();
  gauge_ = false;
}

void ModelStreamLoader::UpdateGauge() {
  const uint64_t position = in_.Position();
  // A report is due when the position enters a new step: from 100,000 to 102,399 nothing is shown,
  // at 102,400 the first report comes.
  if (position / kGaugeStep <= last_reported_ / kGaugeStep) return;
  last_reported_ = position;
  if (gauge_) {
    progress_->Position(ClampToInt(position));
    progress_->Text(IntToStr(static_cast<int64_t>(position)) + " bytů z celkových " +
                    IntToStr(static_cast<int64_t>(in_.Size())));
  }
  ProcessPendingMessages();
}

void ModelStreamLoader::Prepare() { Finish(); }

// Forgets the working lists without freeing an element, which is why Prepare can use it as well.
// The class table and classes_ are not touched.
void ModelStreamLoader::Finish() {
  index_.clear();
  made_.clear();
  made_up_to_ = 0;
  open_.clear();
  given_.clear();
  held_by_reference_ = false;
  pending_.clear();
  forward_.clear();
}

void ModelStreamLoader::PrepareClasses() {
  class_table_.reset(New<TUlmarClasses>());
  classes_.clear();
  current_class_ = -1;
}

// The signature has been read by the caller. The three strings are only passed over, to bring the
// stream to the first record.
void ModelStreamLoader::LoadInfo() {
  in_.ReadString();  // title
  in_.ReadString();  // version
  in_.ReadString();  // comment
}

// Class records come inline, before the first element of their class.
void ModelStreamLoader::LoadClasses() {}

// Reads one list of records, the top one or a nested one, and gives the index of its last element
// record, or -1 when it has none. Depths 0 to 64 are read.
int64_t ModelStreamLoader::LoadAll(int depth) {
  if (depth > kMaxNestedLists) throw EReadError(kInvalidStreamFormat);
  in_.ReadListBegin();
  int64_t last = -1;
  while (!in_.EndOfList()) {
    const int32_t marker = in_.ReadInteger();
    if (marker == kClassRecordMarker) {
      LoadClass();
      continue;
    }
    // Taken before the record is read, because targets nested in it also enter index_: a record at
    // 5 whose nested target takes 6 still gives 5.
    last = static_cast<int64_t>(index_.size());
    LoadRecord(marker, depth);
    UpdateGauge();
  }
  in_.ReadListEnd();
  return last;
}

// The classes are numbered in the order of their records, so this number must be passed over but
// decides nothing.
void ModelStreamLoader::LoadClass() {
  const std::string name = in_.ReadString();
  in_.ReadInteger();  // the saver's class number: the record's position says it
  LoadClassBody(name);
}

// Null for a number outside the index, for a record that gave no element and for an element that
// has since been freed.
TElement* ModelStreamLoader::IndexedElement(int64_t n) const {
  if (n < 0 || static_cast<uint64_t>(n) >= index_.size()) return nullptr;
  return ElementByHandle(index_[n]);
}

void ModelStreamLoader::LoadClassBody(const std::string& name) {
  AddClass(name);
  in_.ReadListBegin();
  while (!in_.EndOfList()) {
    const std::string property = in_.ReadString();
    const int32_t kind = in_.ReadInteger();
    AddClassProperty(property, static_cast<TTypeKind>(kind));
  }
  in_.ReadListEnd();
}

// Adds exactly one entry for each class record, known or not, since element records name their
// class by its place in classes_ and a gap would shift the later ones.
void ModelStreamLoader::AddClass(const std::string& name) {
  LoadedClass loaded;
  const ClassInfo* cls = GetUlmarClass(name);
  const ClassInfo* bound = cls;
  if (cls) {
    loaded.Name = cls->Name();
    loaded.Class = cls;
  } else {
    Text(name + " - Unknown class !");
    loaded.Name = name + " ?";
    loaded.Class = TUnknownClassElement::StaticClass();
    // The recorded name and properties are shared by all elements of this unknown class, which
    // keep their values according to it.
    auto recorded = std::make_shared<RecordedClass>();
    recorded->Name = name;
    loaded.Recorded = std::move(recorded);
    bound = TOwnerEntity::StaticClass();
  }
  auto* entry = New<TUlmarClass>();
  entry->SetElementClass(bound);
  entry->SetName(loaded.Name);
  class_table_->AddElement(entry);
  loaded.Entry = entry;
  classes_.push_back(std::move(loaded));
  current_class_ = static_cast<int>(classes_.size()) - 1;
}

// Matches a recorded property with one of the live class. Differences are reported and the load
// goes on; each recorded property keeps its place, because element records refer to it by that
// index.
void ModelStreamLoader::AddClassProperty(const std::string& name, TTypeKind kind) {
  LoadedClass& cls = classes_.back();
  if (cls.Recorded) cls.Recorded->Properties.emplace_back(name, kind);
  LoadedProperty property;
  property.Name = name;
  property.RecordedKind = kind;
  const std::vector<const PropInfo*>& live = cls.Class->Properties();
  // The same position first: a class may publish two properties of one name.
  const size_t position = cls.Properties.size();
  // Were a class to publish one name at places 2 and 5, a search by name alone would bind both
  // recorded properties to place 2.
  if (position < live.size() && AnsiCompareText(live[position]->Name, name) == 0) {
    property.Live = live[position];
    property.PropIndex = static_cast<int32_t>(position);
  }
  // The class may have gained, lost or moved properties since the save, so the first one of that
  // name is taken wherever it stands.
  for (size_t i = 0; i < live.size() && !property.Live; ++i) {
    if (AnsiCompareText(live[i]->Name, name) != 0) continue;
    property.Live = live[i];
    property.PropIndex = static_cast<int32_t>(i);
    break;
  }
  auto* entry = New<TUlmarClassProperty>();
  entry->SetName(name);
  if (const PropInfo* p = property.Live) {
    entry->SetPropInfo(p);
    const bool stored = p->Stored != TStoredKind::Never;
    const std::string about = cls.Name + " property \"" + name + "\"";
    if (!CompatibleKinds(p->Kind, kind)) {
      // The index -1 makes SetProperty pass over the values of this property, although Live stays
      // set.
      property.PropIndex = -1;
      Text(about + " type error: " + IntToStr(static_cast<int64_t>(kind)));
    } else if (stored && kind == tkClass) {
      const ClassInfo* valueClass = p->ValueClass();
      if (!valueClass || !valueClass->InheritsFrom(TElement::StaticClass()))
        Text(about + " is not Element!");
    }
    if (stored && (!p->HasGetter() || !p->HasSetter())) Text(about + " is Read or Write Only!");
  } else {
    entry->SetLostProperty(true);
    entry->SetLostTypeKind(kind);
    Text(cls.Name + " lost property: " + name);
  }
  entry->PropIndex = property.PropIndex;
  cls.Entry->AddElement(entry);
  cls.Properties.push_back(std::move(property));
}

// May give null or throw; LoadRecord treats both as a failed record.
TElement* ModelStreamLoader::NewElement(int32_t classId) {
  const LoadedClass& cls = classes_[classId];
  if (cls.Recorded) {
    auto* unknown = New<TUnknownClassElement>();
    unknown->Recorded = cls.Recorded;
    return unknown;
  }
  return cls.Class->Create();  // none for an abstract class
}

// Reads one element record. When the class number is unknown or the element cannot be made, the
// properties and children are still read, because the next record begins only after them.
void ModelStreamLoader::LoadRecord(int32_t classId, int depth) {
  const size_t position = index_.size();
  // The place is taken before the properties are read, so that records nested in them get later
  // numbers. Until the element exists the entry is 0.
  index_.push_back(0);
  // While the record is open, child lists of records nested in it may not take this element.
  open_.push_back(true);
  TElement* element = nullptr;
  const bool known = classId >= 0 && static_cast<size_t>(classId) < classes_.size();
  current_class_ = known ? classId : -1;
  if (known) {
    try {
      element = NewElement(classId);
    } catch (const std::exception&) {
      element = nullptr;
    }
  }
  index_[position] = HandleOf(element);
  current_element_ = element;
  current_position_ = position;
  // Marks where this record's own references begin. Nested records add theirs above the mark and
  // remove them again before they return.
  const size_t pending = pending_.size();
  in_.ReadInteger();  // the record's number: its position in the index says it
  LoadProperties(depth);
  LoadElements();
  open_[position] = false;
  // Waits for LoadElements, so that setters find the children in place.
  SetPendingReferences(pending);
  if (!element)
    Text("Loader Error: " + (known ? classes_[classId].Name : IntToStr(classId)) + " Element " +
         IntToStr(static_cast<int64_t>(position)));
}

// Reads a property value. The number -2 followed by a list means that the target's records are
// stored here; without a list it stays a plain number.
ModelStreamLoader::LoadedValue ModelStreamLoader::ReadValue(int depth) {
  LoadedValue value;
  const TValueType type = in_.NextValue();
  if (IsIntegerValue(type)) {
    const int64_t number = in_.ReadInt64();
    value.Item.Type = type;
    value.Item.Integer = number;
    if (number == kElementByValue && in_.NextValue() == vaList) {
      // LoadAll overwrites the current class, element and position with those of the nested
      // records. Without putting them back, the outer record's further properties would go to the
      // wrong element.
      const int remembered_class = current_class_;
      TElement* remembered_element = current_element_;
      const size_t remembered_position = current_position_;
      const int64_t last = LoadAll(depth + 1);
      current_class_ = remembered_class;
      current_element_ = remembered_element;
      current_position_ = remembered_position;
      value.Nested = true;
      // As at the top level, the last record of the list is the one meant.
      value.Element = last >= 0 ? ElementByHandle(index_[last]) : nullptr;
      // Stored by value: saved again, it is written by value again.
      if (value.Element) value.Element->ID = kNoElement;
    }
    return value;
  }
  value.Item = in_.ReadValueItem();  // EReadError for a list or a collection
  return value;
}

void ModelStreamLoader::LoadProperties(int depth) {
  in_.ReadListBegin();
  while (!in_.EndOfList()) {
    const int32_t index = in_.ReadInteger();
    // The value is read before SetProperty asks for the current class, because a nested list can
    // contain class records and make classes_ grow.
    LoadedValue value = ReadValue(depth);
    SetProperty(index, value);
  }
  in_.ReadListEnd();
}

// Sends a value just read to the current element. Element values go on to SetElementValue, the
// others are converted to the live kind, and a value that does not fit is reported and dropped.
void ModelStreamLoader::SetProperty(int index, LoadedValue& value) {
  LoadedClass* cls = CurrentClass();
  TElement* element = current_element_;
  if (!cls || !element) return;  // a failed record: its values go nowhere
  if (index < 0 || static_cast<size_t>(index) >= cls->Properties.size()) {
    Text("Loader Error: " + cls->Name + " ClassProperty " + IntToStr(index));
    return;
  }
  const LoadedProperty& property = cls->Properties[index];
  // For an unknown class each value is recorded. Plain ones may also go to a live property of
  // TUnknownClassElement with the same name, while references stay in the record alone.
  if (cls->Recorded) {
    RecordUnknown(*cls, index, value);
    if (property.RecordedKind == tkClass || value.Nested) return;
  }
  if (!property.Live || property.PropIndex < 0) return;
  const PropInfo& live = *property.Live;
  // Loading restores state: commands, what is never stored and what acts on files are not
  // replayed.
  if (live.Command || live.ActsOnFiles || live.Stored == TStoredKind::Never || !live.HasGetter() ||
      !live.HasSetter())
    return;
  if (live.Kind == tkClass) {
    SetElementValue(*cls, property, index, value);
    return;
  }
  StreamValue& item = value.Item;
  PropValue converted;
  if (!value.Nested) {
    switch (live.Kind) {
      case tkInteger:
      case tkEnumeration:
      case tkSet:
        // A number outside 32 bits leaves the converted value empty and so ends in the message
        // below.
        if (IsIntegerValue(item.Type) && FitsInt32(item.Integer))
          converted = static_cast<int32_t>(item.Integer);
        break;
      case tkChar:
        // The detour through unsigned char keeps byte 200 at 200 where plain char is signed and
        // would give -56.
        if (item.Type == vaString && item.Text.size() == 1)
          converted = static_cast<int32_t>(static_cast<unsigned char>(item.Text[0]));
        break;
      case tkFloat:
        if (item.Type == vaExtended)
          converted = ExtendedToLongDouble(item.Extended);
        else if (IsIntegerValue(item.Type))
          converted = static_cast<long double>(item.Integer);
        else if (item.Type == vaSingle || item.Type == vaDate)
          converted = static_cast<long double>(item.Float);
        break;
      case tkString:
      case tkLString:
        // The text can be moved out, because RecordUnknown has already copied it where it was
        // wanted.
        if (item.Type == vaString || item.Type == vaLString) converted = std::move(item.Text);
        break;
      default: return;  // nothing of other kinds is read into a property
    }
  }
  // Still empty when the stream's type does not suit the property, and also when a nested list was
  // stored for a property that holds no element.
  if (std::holds_alternative<std::monostate>(converted)) {
    Text("Loader Property Set Error: " + cls->Name + " " + property.Name);
    return;
  }
  SetLive(*element, *cls, property, converted);
}

void ModelStreamLoader::SetLive(TElement& element, const LoadedClass& cls,
                                const LoadedProperty& property, const PropValue& value) {
  SetLive(element, cls.Name, property.Name, *property.Live, value);
}

// A setter that refuses the value or throws costs only this property: the message is posted and
// the load continues.
void ModelStreamLoader::SetLive(TElement& element, const std::string& className,
                                const std::string& propertyName, const PropInfo& live,
                                const PropValue& value) {
  bool done = false;
  try {
    done = live.Set(element, value);
  } catch (const std::exception&) {
    done = false;
  }
  if (!done) {
    Text("Loader Property Set Error: " + className + " " + propertyName);
    return;
  }
  if (live.Kind == tkClass) {
    // The pair tells the cleanup that the holder refers to this target, so that the target is not
    // freed merely for having no owner.
    if (const int32_t* handle = std::get_if<int32_t>(&value); handle && *handle != 0) {
      given_.push_back(HandleOf(&element));
      given_.push_back(*handle);
      held_by_reference_ = true;  // a setter may take the element as its child
    }
  }
}

// Sorts a reference by its form: a nested target, -1 for none, a number not read yet, or an
// earlier record. The first, second and fourth wait for the end of the record, the third for the
// end of the stream.
void ModelStreamLoader::SetElementValue(const LoadedClass& cls, const LoadedProperty& property, int,
                                        const LoadedValue& value) {
  TElement& element = *current_element_;
  if (value.Nested) {
    Defer(cls, property, value.Element);
    return;
  }
  if (!IsIntegerValue(value.Item.Type)) {
    Text("Loader Property Set Error: " + cls.Name + " " + property.Name);
    return;
  }
  const int64_t number = value.Item.Integer;
  if (number == kNoElement) {
    Defer(cls, property, nullptr);
    return;
  }
  // With 10 records in the index, 10 and above lie ahead, while 9 is the newest record and may be
  // this very element.
  if (number >= 0 && static_cast<uint64_t>(number) >= index_.size()) {
    forward_.push_back({HandleOf(&element), property.Live, 0, cls.Name, property.Name, number});
    return;
  }
  // Other negative numbers name nothing, and neither does a record that gave no element; both are
  // reported.
  TElement* target = number >= 0 ? ElementByHandle(index_[number]) : nullptr;
  if (!target) {
    Text("Loader Error: " + cls.Name + " ClassProperty " + property.Name);
    return;
  }
  Defer(cls, property, target);
}

// Handles are kept instead of pointers, because either element may be gone by the time the
// reference is set. Target 0 means that the property is to be set to none.
void ModelStreamLoader::Defer(const LoadedClass& cls, const LoadedProperty& property,
                              TElement* target) {
  pending_.push_back(
      {HandleOf(current_element_), property.Live, cls.Name, property.Name, HandleOf(target)});
}

// The element-valued properties of the record just read, now that its children are attached.
void ModelStreamLoader::SetPendingReferences(size_t from) {
  for (size_t i = from; i < pending_.size(); ++i) {
    const PendingReference& reference = pending_[i];
    TElement* element = ElementByHandle(reference.Element);
    if (!element) continue;
    TElement* target = reference.Target ? ElementByHandle(reference.Target) : nullptr;
    // A target that existed and has gone is reported, not quietly set as none.
    if (reference.Target && !target) {
      Text("Loader Property Set Error: " + reference.ClassName + " " + reference.PropertyName);
      continue;
    }
    SetLive(*element, reference.ClassName, reference.PropertyName, *reference.Live,
            HandleOf(target));
  }
  // Leaves the references of the enclosing record: if it had 2 waiting and this one added 3, the
  // list shrinks from 5 to 2 again.
  pending_.resize(from);
}

// Keeps a value of an unknown class under its recorded index, as a plain item or as an element. A
// reference to none is not recorded.
void ModelStreamLoader::RecordUnknown(const LoadedClass& cls, int index, const LoadedValue& value) {
  auto* unknown = static_cast<TUnknownClassElement*>(current_element_);
  const LoadedProperty& property = cls.Properties[index];
  RecordedValue recorded;
  recorded.Index = index;
  if (value.Nested) {
    if (!value.Element) return;
    recorded.IsElement = true;
    recorded.Element = value.Element;
    // A target stored by value belongs to this record, unlike one named by its number.
    recorded.OwnsElement = true;
    given_.push_back(HandleOf(unknown));
    given_.push_back(HandleOf(value.Element));
  } else if (property.RecordedKind == tkClass && IsIntegerValue(value.Item.Type)) {
    const int64_t number = value.Item.Integer;
    if (number == kNoElement) return;
    recorded.IsElement = true;
    if (number >= 0 && static_cast<uint64_t>(number) >= index_.size()) {
      // The slot is the place that the push_back at the end is about to fill; its Element is
      // entered once the target has been read. The null live property marks the entry as one for
      // an unknown class.
      forward_.push_back(
          {HandleOf(unknown), nullptr, unknown->Values.size(), cls.Name, property.Name, number});
    } else {
      TElement* target = number >= 0 ? ElementByHandle(index_[number]) : nullptr;
      if (!target) {
        Text("Loader Error: " + cls.Name + " ClassProperty " + property.Name);
        return;
      }
      recorded.Element = target;
      given_.push_back(HandleOf(unknown));
      given_.push_back(HandleOf(target));
    }
  } else {
    recorded.Item = value.Item;
  }
  unknown->Values.push_back(std::move(recorded));
}

// Runs once, when all records are in index_. A number that still names no element is reported and
// its property stays as it was.
void ModelStreamLoader::ResolveForwardReferences() {
  for (const ForwardReference& reference : forward_) {
    TElement* element = ElementByHandle(reference.Element);
    if (!element) continue;
    TElement* target = static_cast<uint64_t>(reference.Number) < index_.size()
                           ? ElementByHandle(index_[reference.Number])
                           : nullptr;
    if (!target) {
      Text("Loader Error: " + reference.ClassName + " ClassProperty " + reference.PropertyName);
      continue;
    }
    if (reference.Live) {
      SetLive(*element, reference.ClassName, reference.PropertyName, *reference.Live,
              HandleOf(target));
    } else {
      auto* unknown = static_cast<TUnknownClassElement*>(element);
      if (reference.RecordedSlot < unknown->Values.size())
        unknown->Values[reference.RecordedSlot].Element = target;
      given_.push_back(reference.Element);
      given_.push_back(HandleOf(target));
    }
  }
  forward_.clear();
}

// Reads the child list after the integer that says whether there is one. The list is read to its
// end even when the current element is none or takes no children, so that the stream stays in
// step.
void ModelStreamLoader::LoadElements() {
  auto* entity = ElementAs<TEntity>(current_element_);
  // Children that the element made itself (none, as a rule) are put right afterwards.
  const bool made_some = entity && !entity->NoElements();
  std::vector<int32_t> ids;
  if (in_.ReadInteger() != 0) {
    in_.ReadListBegin();
    while (!in_.EndOfList()) {
      const int32_t id = in_.ReadInteger();
      if (made_some) {
        // Collected first, since PlaceChildren has to compare the whole saved list with the
        // children already there.
        ids.push_back(id);
      } else {
        AddNextElement(id);
      }
    }
    in_.ReadListEnd();
  }
  if (!made_some) return;
  std::vector<TElement*> saved;
  // The same conditions as in AddNextElement: an earlier record, read to its end, whose element
  // still lives.
  for (int32_t id : ids)
    if (id >= 0 && static_cast<size_t>(id) < current_position_ && !open_[id])
      if (TElement* child = ElementByHandle(index_[id])) saved.push_back(child);
  PlaceChildren(*entity, saved);
}

// Only records before the element's own that are read to their end: a valid stream writes
// children first, and a child list can then never close a cycle, not even through a record
// whose target stored by value is being read.
void ModelStreamLoader::AddNextElement(int32_t id) {
  auto* entity = ElementAs<TEntity>(current_element_);
  // For the record at position 5 only 0 to 4 can be children; its own number and higher ones are
  // ignored.
  if (!entity || id < 0 || static_cast<size_t>(id) >= current_position_) return;
  if (open_[id]) return;
  if (TElement* child = ElementByHandle(index_[id])) Attach(*entity, child);
}

// A child that the entity refuses is left out and the load goes on. Noting comes after adding,
// because only then is it known whether the entity owns the child.
void ModelStreamLoader::Attach(TEntity& entity, TElement* child) {
  try {
    entity.AddElement(child);
  } catch (const std::exception&) {
    return;
  }
  NoteListedChild(entity, *child, given_);
}

// The saved child list onto an element that has children already: those the stream does not
// list give way (what the loader did not make is freed, the rest is left to the end of the
// load), a child in place is not added again, and the order becomes the saved one.
bool ModelStreamLoader::MadeByThisLoad(const TElement* element) {
  // The set is extended only by the handles added to index_ since the last call, so repeated
  // questions do not go through the whole index each time.
  for (; made_up_to_ < index_.size(); ++made_up_to_)
    if (index_[made_up_to_] != 0) made_.insert(index_[made_up_to_]);
  return made_.count(HandleOf(element)) > 0;
}

// Works with counts, since a list may hold the same child more than once. With X, Y present and Z,
// X saved, Y goes, X stays, Z is attached, and the exchange at the end gives Z, X.
void ModelStreamLoader::PlaceChildren(TEntity& entity, const std::vector<TElement*>& saved) {
  std::unordered_map<const TElement*, int> wanted;
  for (TElement* child : saved) ++wanted[child];
  std::unordered_map<const TElement*, int> kept;
  // From the end downwards, so that taking a child out does not shift those still to be visited.
  for (int i = entity.ElementsCount() - 1; i >= 0; --i) {
    TElement* child = entity.Get(i);
    if (child && kept[child] < wanted[child]) {
      ++kept[child];
      continue;
    }
    if (child && MadeByThisLoad(child)) {
      entity.RemoveElementIndex(i);
    } else {
      entity.FreeElementIndex(i);
    }
  }
  for (TElement* child : saved) {
    // Each copy that stayed answers for one saved entry; only the entries beyond them are
    // attached.
    if (kept[child] > 0) {
      --kept[child];
    } else {
      Attach(entity, child);
    }
  }
  // Place by place, the wanted child is fetched from further back. A child that could not be
  // attached is not found, and its place is left as it is.
  for (int i = 0; i < static_cast<int>(saved.size()) && i < entity.ElementsCount(); ++i) {
    if (entity.Get(i) == saved[i]) continue;
    for (int j = i + 1; j < entity.ElementsCount(); ++j) {
      if (entity.Get(j) != saved[i]) continue;
      entity.ExchangeElementsIndex(i, j);
      break;
    }
  }
}

void ModelStreamLoader::FreeOrphans(TElement* root) {
  FreeUnheldElements(index_, given_, HandleOf(root));
}

void ModelStreamLoader::FreeEverything() { FreeUnheldElements(index_, given_, 0); }

namespace {

void CheckModelFileName(const std::string& fileName) {
  if (fileName.empty()) throw EBadStreamName("Chybné jméno souboru : " + fileName + " !");
}

// Expects the signature to have been read already. The class table is handed over only after a
// successful Run, so on an exception the caller's pointer is not changed.
TElement* LoadFromReader(BinaryReader& source, const std::string& fileName,
                         const ModelFileLoad& how) {
  TReader in(source);
  std::unique_ptr<ModelStreamLoader> loader =
      how.Loader ? how.Loader(in, fileName) : std::make_unique<ModelStreamLoader>(in, fileName);
  loader->SetProgress(how.Progress);
  TElement* root = loader->Run();
  if (how.ClassTable) *how.ClassTable = loader->TakeClassTable();
  return root;
}

std::string UnknownType(const std::string& fileName) {
  return DisplayPath(fileName) + " ... neznámý typ souboru";
}

}  // namespace

TElement* LoadModelFile(const std::string& fileName, StreamProgress* progress,
                        ElementPtr<TUlmarClasses>* classTable) {
  ModelFileLoad how;
  how.Progress = progress;
  how.ClassTable = classTable;
  return LoadModelFile(fileName, how);
}

// Chooses the loader by the signature. A missing file, one too short for a signature and one with
// a foreign signature each give EBadStream; an empty name gives EBadStreamName.
TElement* LoadModelFile(const std::string& fileName, const ModelFileLoad& how) {
  CheckModelFileName(fileName);
  const std::optional<std::string> host = ToHostPath(fileName);
  if (!host || !FileExists(fileName))
    throw EBadStream("Soubor " + DisplayPath(fileName) + " neexistuje!");
  std::unique_ptr<BinaryReader> source;
  // The whole file is read into memory, and only when there is not enough of it is the file read
  // in blocks of 4,096 bytes.
  try {
    source = std::make_unique<MemoryReader>(ReadWholeFile(*host));
  } catch (const std::bad_alloc&) {
    source = std::make_unique<FileReader>(*host, 4096);
  }
  // Without this test a file of 3 bytes would fail in reading the signature instead of being named
  // as an unknown type.
  if (source->Size() < kModelStreamSignature.size()) throw EBadStream(UnknownType(fileName));
  const std::string signature = source->ReadString(kModelStreamSignature.size());
  if (signature == kComponentStreamSignature) {
    // The file is let go first, because the old loader starts again from the file name.
    source.reset();
    return how.OldLoader ? how.OldLoader() : LoadOldElementStreamFile(fileName);
  }
  if (signature != kModelStreamSignature) throw EBadStream(UnknownType(fileName));
  return LoadFromReader(*source, fileName, how);
}

// The same choice for bytes already in memory. They are read in place, so they must stay valid
// until the call returns.
TElement* LoadModelStream(std::string_view bytes, const std::string& fileName,
                          StreamProgress* progress) {
  MemoryReader source(bytes);
  if (source.Size() < kModelStreamSignature.size()) throw EBadStream(UnknownType(fileName));
  const std::string signature = source.ReadString(kModelStreamSignature.size());
  if (signature == kComponentStreamSignature) {
    // The old format's loader gets the stream from its start, with the four signature bytes read
    // again.
    source.Seek(0);
    return LoadOldElementStream(source);
  }
  if (signature != kModelStreamSignature) throw EBadStream(UnknownType(fileName));
  ModelFileLoad how;
  how.Progress = progress;
  return LoadFromReader(source, fileName, how);
}

}  // namespace ulmar
