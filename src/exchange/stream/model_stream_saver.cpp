#include "exchange/stream/model_stream_saver.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <variant>

#include "exchange/stream/model_stream_format.h"
#include "exchange/stream/post_order.h"
#include "exchange/stream/unknown_class_element.h"
#include "model/core/class_registry.h"
#include "model/core/entity.h"
#include "model/core/visit_stamp.h"
#include "model/core/world_hooks.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/numbers/float_text.h"
#include "platform/streams/extended_float.h"

namespace ulmar {
namespace {

constexpr int32_t kProgressStep = 500;

const int32_t* AsInteger(const PropValue& value) { return std::get_if<int32_t>(&value); }

// The record loop knows the elements to come: each is asked for from memory ahead of its
// record, first the line that tells its class, then the rest of the object, whose fields the
// getters read (the plan's walk read only the first line, and a large tree is gone from the
// caches by the time its records are written).
constexpr size_t kHeaderAhead = 16;
constexpr size_t kBodyAhead = 8;
constexpr size_t kLine = 64;
constexpr size_t kMostLines = 8;
constexpr int kChildrenAhead = 8;

void PrefetchBody(const TElement* element) {
  const size_t size = std::min(element->ClassType()->InstanceSize(), kLine * kMostLines);
  const char* bytes = reinterpret_cast<const char*>(element);
  for (size_t offset = kLine; offset < size; offset += kLine) __builtin_prefetch(bytes + offset);
}

}  // namespace

void ModelStreamSaver::Text(const std::string& text) {
  if (quiet_) return;
  if (one_walk_)
    held_texts_.push_back(text);
  else
    PostProtocolText(text);
}

// A reference that one walk cannot settle: the target is neither written nor met yet, and
// only the whole tree tells whether the walk will still reach it.
struct ModelStreamSaver::PlanNeeded {};

void ModelStreamSaver::Run(TElement* root, const std::string& fileName) {
  if (!root) return;
  file_name_ = fileName;
  // Without a progress bar, which shows the count first, one walk writes each record as it
  // meets the element; it starts over with a plan of the whole tree when it meets a
  // reference it cannot settle, so the stream is the same either way.
  if (!(progress_ && !quiet_) && out_.Stream().CanRewind()) {
    const uint64_t start = out_.Position();
    if (RunOneWalk(root)) return;
    out_.Stream().Rewind(start);
  }
  RunPlanned(root);
}

bool ModelStreamSaver::RunOneWalk(TElement* root) {
  Prepare(root);
  slots_.Clear();
  counter_ = 0;
  one_walk_ = true;
  SaveInfo();
  try {
    VisitPostOrder(
        root, [&](TElement* element) { return MeetMain(element); },
        [&](TElement* element) { Process(element); });
  } catch (const PlanNeeded&) {
    one_walk_ = false;
    ForgetWalk();
    return false;
  } catch (...) {
    one_walk_ = false;
    TellHeld();
    throw;
  }
  one_walk_ = false;
  out_.WriteListEnd();
  TellHeld();
  return true;
}

void ModelStreamSaver::TellHeld() {
  for (const ClassInfo* cls : held_classes_) RegisterUlmarClass(cls);
  held_classes_.clear();
  for (const std::string& text : held_texts_) PostProtocolText(text);
  held_texts_.clear();
}

// What the walk leaves that the plan's run does not set afresh (it clears the slots and the
// count; the walk writes nothing by value).
void ModelStreamSaver::ForgetWalk() {
  resolved_forward_.clear();
  forward_positions_.clear();
  pending_forward_.clear();
  held_texts_.clear();
  held_classes_.clear();
}

void ModelStreamSaver::RunPlanned(TElement* root) {
  const std::string& fileName = file_name_;
  Prepare(root);
  PlanMainTree(root);
  const bool entity = ElementAs<TEntity>(root) != nullptr;
  const int32_t count = entity ? static_cast<int32_t>(main_order_.size()) : kProgressStep;
  const bool progress = progress_ && !quiet_ && count > kProgressStep;
  if (progress)
    progress_->Start("Ukládání modelu do souboru " + DisplayPath(fileName) + " -celkem " +
                         IntToStr(count) + " Elementů",
                     0, count);
  counter_ = 0;
  SaveInfo();
  try {
    const size_t count_main = main_order_.size();
    for (size_t i = 0; i < count_main; ++i) {
      if (i + kHeaderAhead < count_main) __builtin_prefetch(main_order_[i + kHeaderAhead]);
      if (i + kBodyAhead < count_main) PrefetchBody(main_order_[i + kBodyAhead]);
      Process(main_order_[i]);
    }
  } catch (...) {
    if (progress) progress_->End();
    throw;
  }
  out_.WriteListEnd();
  if (progress) progress_->End();
}

void ModelStreamSaver::Prepare(TElement* root) {
  ResetModelIDs(root);
  classes_.clear();
  class_of_info_.clear();
  class_of_recorded_.clear();
  current_class_ = nullptr;
  recent_.fill({});
}

// A fresh visit stamp; the walk of the plan stamps the tree with it as it meets each element,
// and classes mark what they store by value (-2).
void ModelStreamSaver::ResetModelIDs(TElement*) { ResetBaseID(); }

void ModelStreamSaver::SaveInfo() {
  out_.WriteSignature(kModelStreamSignature);
  out_.WriteString(kModelStreamTitle);
  out_.WriteString(kModelStreamVersion);
  out_.WriteString(kModelStreamComment);
  out_.WriteListBegin();
}

// Post-order over the child lists without recursion, each element once and stamped as it is
// met (one walk over a tree that is read from memory for the first time); a cycle of
// ownership ends where it comes back.
void ModelStreamSaver::PlanMainTree(TElement* root) {
  slots_.Clear();
  main_order_.clear();
  AppendPostOrder(
      root, [&](TElement* element) { return MeetMain(element); }, main_order_);
}

bool ModelStreamSaver::MeetMain(TElement* element) {
  Slot& slot = slots_[element];
  if (slot.Main) return false;
  slot.Main = 1;
  ResetIDsOfOne(element);
  return true;
}

int32_t ModelStreamSaver::Process(TElement* element) {
  int32_t number = 0;
  {
    Slot& slot = slots_[element];
    if (slot.Number >= 0) return slot.Number;
    number = slot.Number = counter_++;
    // A main element keeps the number it is given first (only copies written by value are
    // forgotten): it stays on the element as the record has it, set while the element is
    // at hand. The saver itself reads no main element's ID during the walk.
    if (slot.Main)
      element->ID = number;
    else
      nest_log_.push_back(element);
  }
  if (!pending_forward_.empty()) {
    auto waiting = pending_forward_.find(element);
    if (waiting != pending_forward_.end()) {
      for (size_t k : waiting->second) resolved_forward_[k] = number;
      pending_forward_.erase(waiting);
    }
  }
  if (counter_ % kProgressStep == 0 && !quiet_) {
    if (progress_) {
      progress_->Position(counter_);
      progress_->Text("Uloženo " + IntToStr(counter_) + " elementů");
    }
    ProcessPendingMessages();
  }
  current_element_ = element;
  if (CheckClass(element)) SaveClass();
  NewElement(number);
  SaveProperties(element);
  SaveElements(element);
  return number;
}

bool ModelStreamSaver::CheckClass(TElement* element) {
  const ClassInfo* cls = element->ClassType();
  // Most records are of the class of one of the few records before.
  const LiveClass& recent = recent_[RecentSlot(cls)];
  if (recent.Info == cls) {
    current_class_ = recent.Entry;
    return false;
  }
  return CheckOtherClass(element, cls);
}

// Class records lie at even strides in memory: their addresses are mixed before they pick a
// slot.
size_t ModelStreamSaver::RecentSlot(const ClassInfo* cls) {
  constexpr uint64_t kMix = 0x9E3779B97F4A7C15;
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(cls) * kMix) >> 59) % kRecentClasses;
}

bool ModelStreamSaver::CheckOtherClass(TElement* element, const ClassInfo* cls) {
  auto* unknown = ElementAs<TUnknownClassElement>(element);
  if (unknown && unknown->Recorded) {
    const std::string& name = unknown->Recorded->Name;
    if (current_class_ && current_class_->Recorded == unknown->Recorded.get()) return false;
    auto found = class_of_recorded_.find(name);
    if (found != class_of_recorded_.end()) {
      current_class_ = &classes_[found->second];
      return false;
    }
    ClassEntry entry;
    entry.Name = name;
    entry.ID = static_cast<int32_t>(classes_.size());
    entry.Recorded = unknown->Recorded.get();
    class_of_recorded_[name] = entry.ID;
    current_class_ = &classes_.emplace_back(std::move(entry));
    return true;
  }
  // Never the class of the recorded ones in the table of recent classes: their elements
  // share it.
  auto found = class_of_info_.find(cls);
  if (found != class_of_info_.end()) {
    current_class_ = &classes_[found->second];
    if (!unknown) recent_[RecentSlot(cls)] = {cls, current_class_};
    return false;
  }
  if (!GetUlmarClass(cls->Name())) {
    Text(cls->Name() + " - Unknown class !");
    // Registered once the walk is done, or by the plan's walk that replaces it (which would
    // otherwise know the class and say nothing).
    if (one_walk_)
      held_classes_.push_back(cls);
    else
      RegisterUlmarClass(cls);
  }
  ClassEntry entry;
  entry.Name = cls->Name();
  entry.ID = static_cast<int32_t>(classes_.size());
  entry.Live = &cls->Properties();
  for (size_t i = 0; i < entry.Live->size(); ++i) {
    const PropInfo* p = (*entry.Live)[i];
    if (IsStreamedKind(p->Kind) && !p->Command && p->HasGetter() && p->HasSetter() &&
        p->Stored != TStoredKind::Never)
      entry.Streamed.push_back(StreamedOf(*p, static_cast<int>(i), entry.Conditions));
  }
  class_of_info_[cls] = entry.ID;
  current_class_ = &classes_.emplace_back(std::move(entry));
  if (!unknown) recent_[RecentSlot(cls)] = {cls, current_class_};
  return true;
}

ModelStreamSaver::StreamedProperty ModelStreamSaver::StreamedOf(
    const PropInfo& p, int index, std::vector<const PropInfo*>& conditions) {
  StreamedProperty property;
  property.Info = &p;
  property.Index = index;
  switch (p.Kind) {
    case tkClass:
      if (p.Read.Element) property.How = Way::Element;
      break;
    case tkInteger:
    case tkEnumeration:
    case tkSet:
      if (p.Read.Ordinal) property.How = Way::Ordinal;
      break;
    case tkChar:
      if (p.Read.Ordinal) property.How = Way::Char;
      break;
    case tkFloat:
      if (p.Read.Float) property.How = Way::Float;
      break;
    case tkString:
    case tkLString:
      if (p.Read.Text) property.How = Way::Text;
      break;
    default: break;
  }
  if (p.Stored != TStoredKind::Predicate) return property;
  property.Condition = kOwnCondition;
  // One condition kept in the entry (the place of a class's several properties, say) reads
  // the same for each of them: the same reader calling the same predicate.
  if (!p.Read.StoredIf) return property;
  for (size_t k = 0; k < conditions.size(); ++k) {
    const PropInfo& q = *conditions[k];
    if (q.Read.StoredIf == p.Read.StoredIf &&
        std::memcmp(q.Predicate.Bytes, p.Predicate.Bytes, sizeof p.Predicate.Bytes) == 0) {
      property.Condition = static_cast<int8_t>(k);
      return property;
    }
  }
  if (conditions.size() < kMostSharedConditions) {
    property.Condition = static_cast<int8_t>(conditions.size());
    conditions.push_back(&p);
  }
  return property;
}

void ModelStreamSaver::SaveClass() {
  const ClassEntry& entry = *current_class_;
  out_.WriteInteger(kClassRecordMarker);
  out_.WriteString(entry.Name);
  out_.WriteInteger(entry.ID);
  out_.WriteListBegin();
  if (entry.Recorded) {
    for (const auto& [name, kind] : entry.Recorded->Properties) {
      out_.WriteString(name);
      out_.WriteInteger(kind);
    }
  } else {
    TElement& instance = *const_cast<TElement*>(current_element_);
    for (const PropInfo* p : *entry.Live) {
      out_.WriteString(p->Name);
      out_.WriteInteger(p->Kind);
      if (p->Command || !p->IsStoredOn(instance)) continue;
      const std::string about = entry.Name + " property \"" + p->Name + "\"";
      if (!p->HasGetter() || !p->HasSetter()) Text(about + " is Read or Write Only!");
      if (p->Kind == tkClass) {
        const ClassInfo* valueClass = p->ValueClass();
        if (!valueClass || !valueClass->InheritsFrom(TElement::StaticClass()))
          Text(about + " is not Element!");
      }
    }
  }
  out_.WriteListEnd();
}

void ModelStreamSaver::NewElement(int32_t number) {
  out_.WriteInteger(current_class_->ID);
  out_.WriteInteger(number);
}

std::string ModelStreamSaver::PropertyName(int index) const {
  const ClassEntry& entry = *current_class_;
  if (entry.Recorded) {
    if (index >= 0 && index < static_cast<int>(entry.Recorded->Properties.size()))
      return entry.Recorded->Properties[index].first;
    return std::string();
  }
  return (*entry.Live)[index]->Name;
}

void ModelStreamSaver::SaveProperties(TElement* element) {
  out_.WriteListBegin();
  SavePropertiesOfRecord(element);
  out_.WriteListEnd();
}

void ModelStreamSaver::SavePropertiesOfRecord(TElement* element) {
  const ClassEntry& entry = *current_class_;
  if (entry.Recorded) {
    auto* unknown = static_cast<TUnknownClassElement*>(element);
    // A copy: writing a target by value may run code that touches the element.
    const std::vector<RecordedValue> values = unknown->Values;
    for (const RecordedValue& value : values) {
      if (value.IsElement) {
        if (TElement* target = value.Element.Get()) SaveElement(value.Index, target);
      } else {
        out_.WriteInteger(value.Index);
        out_.WriteValueItem(value.Item);
      }
    }
    return;
  }
  // The shared conditions asked for this record (a bit each), and their answers.
  uint64_t asked = 0;
  uint64_t stored = 0;
  for (const StreamedProperty& property : entry.Streamed) {
    if (property.Condition >= 0) {
      const uint64_t bit = uint64_t{1} << property.Condition;
      if (!(asked & bit)) {
        asked |= bit;
        if (entry.Conditions[property.Condition]->IsStoredOn(*element)) stored |= bit;
      }
      if (!(stored & bit)) continue;
    } else if (property.Condition == kOwnCondition && !property.Info->IsStoredOn(*element)) {
      continue;
    }
    if (property.Info->Kind != tkClass) {
      SaveValue(property, element);
      continue;
    }
    SaveTarget(property, element);
    // A target written by value runs other records, whose code may change this element.
    asked = 0;
    stored = 0;
  }
}

void ModelStreamSaver::SaveValue(const StreamedProperty& property, TElement* element) {
  const PropInfo& p = *property.Info;
  const int index = property.Index;
  switch (property.How) {
    case Way::Ordinal: SaveInteger(index, p.Read.Ordinal(p, *element)); return;
    case Way::Char: SaveChar(index, p.Read.Ordinal(p, *element)); return;
    case Way::Float: SaveFloat(index, p.Read.Float(p, *element)); return;
    case Way::Text: SaveString(index, p.Read.Text(p, *element, text_scratch_)); return;
    case Way::Element:
    case Way::Value: break;
  }
  const PropValue value = p.Get(*element);
  switch (p.Kind) {
    case tkInteger:
    case tkEnumeration:
    case tkSet:
      if (const int32_t* v = AsInteger(value)) SaveInteger(index, *v);
      break;
    case tkChar:
      if (const int32_t* v = AsInteger(value)) SaveChar(index, *v);
      break;
    case tkFloat:
      if (const long double* v = std::get_if<long double>(&value))
        SaveFloat(index, LongDoubleToExtended(*v));
      break;
    case tkString:
    case tkLString:
      if (const std::string* v = std::get_if<std::string>(&value)) SaveString(index, *v);
      break;
    default: break;
  }
}

// A getter that fails writes none.
void ModelStreamSaver::SaveTarget(const StreamedProperty& property, TElement* element) {
  const PropInfo& p = *property.Info;
  TElement* target = nullptr;
  try {
    if (property.How == Way::Element) {
      target = p.Read.Element(p, *element);
    } else {
      const PropValue value = p.Get(*element);
      if (const int32_t* handle = AsInteger(value)) target = ElementByHandle(*handle);
    }
  } catch (const std::exception&) {
    out_.WriteInteger(property.Index);
    out_.WriteInteger(kNoElement);
    return;
  }
  if (target) SaveElement(property.Index, target);
}

void ModelStreamSaver::SaveInteger(int index, int32_t value) {
  if (value == 0) return;
  out_.WriteInteger(index);
  out_.WriteInteger(value);
}

// Always written, the zero character too.
void ModelStreamSaver::SaveChar(int index, int32_t value) {
  out_.WriteInteger(index);
  out_.WriteChar(static_cast<char>(static_cast<unsigned char>(value)));
}

// At the value's full precision: an extended property comes back as it was.
void ModelStreamSaver::SaveFloat(int index, const Extended80& value) {
  if (value.IsZero() || value.IsNaN()) return;
  out_.WriteInteger(index);
  out_.WriteExtended(value);
}

void ModelStreamSaver::SaveString(int index, std::string_view value) {
  if (value.empty()) return;
  out_.WriteInteger(index);
  out_.WriteString(value);
}

void ModelStreamSaver::SaveElement(int index, TElement* target) {
  out_.WriteInteger(index);
  if (const Slot* found = slots_.Find(target)) {
    const Slot& slot = *found;
    if (slot.Number >= 0) {
      out_.WriteInteger(slot.Number);
      return;
    }
    if (slot.Main || slot.Nests > 0) {
      // Its record comes later in this stream.
      const size_t k = resolved_forward_.size();
      resolved_forward_.push_back(kNoElement);
      pending_forward_[target].push_back(k);
      forward_positions_.push_back(out_.Position());
      out_.WriteInteger(k < given_forward_.size() ? given_forward_[k] : kNoElement);
      return;
    }
  }
  if (one_walk_) throw PlanNeeded{};
  if (target->ID == kNoElement || target->ID == kElementByValue) {
    if (nest_depth_ < kMaxNestedLists) {
      WriteByValue(target);
      return;
    }
  }
  // Outside the saved tree: a number would name some other element of the file.
  out_.WriteInteger(kNoElement);
  Text("Saver Error: " + current_class_->Name + " ClassProperty " + PropertyName(index));
}

void ModelStreamSaver::WriteByValue(TElement* target) {
  const ClassEntry* remembered_class = current_class_;
  const TElement* remembered_element = current_element_;
  // The target's subtree: what this save has not written yet.
  std::vector<TElement*> order;
  std::vector<std::pair<TElement*, int32_t>> members;  // and the depth each had before
  AppendPostOrder(
      target,
      [&](TElement* element) {
        Slot& slot = slots_[element];
        if (slot.Number >= 0 || slot.Nests > nest_depth_) return false;  // written, or in
        members.emplace_back(element, int32_t{slot.Nests});
        slot.Nests = nest_depth_ + 1;
        return true;
      },
      order);

  const size_t log_mark = nest_log_.size();
  ++nest_depth_;
  out_.WriteInteger(kElementByValue);
  out_.WriteListBegin();
  for (TElement* element : order) Process(element);
  out_.WriteListEnd();
  --nest_depth_;
  for (const auto& [element, before] : members) slots_[element].Nests = before;
  // Every later reference writes them by value again, as copies of their own.
  for (size_t i = log_mark; i < nest_log_.size(); ++i) slots_[nest_log_[i]].Number = -1;
  nest_log_.resize(log_mark);
  current_class_ = remembered_class;
  current_element_ = remembered_element;
}

void ModelStreamSaver::SaveElements(TElement* element) {
  auto* entity = ElementAs<TEntity>(element);
  if (!entity || entity->ListedCount() == 0) {
    out_.WriteInteger(0);
    return;
  }
  out_.WriteInteger(1);
  out_.WriteListBegin();
  const int count = entity->ListedCount();
  for (int i = 0; i < count; ++i) {
    // The children of a long list were met long before: asked for from memory ahead.
    if (i + kChildrenAhead < count)
      if (TElement* later = entity->ListedChild(i + kChildrenAhead)) __builtin_prefetch(later);
    TElement* child = entity->ListedChild(i);
    if (!child) continue;
    const Slot* found = slots_.Find(child);
    const int32_t number = found ? found->Number : -1;
    if (number < 0) Text(child->GetName() + ": " + IntToStr(child->ID) + "\r");
    out_.WriteInteger(number < 0 ? kNoElement : number);
  }
  out_.WriteListEnd();
}

namespace {

// The numbers of the references to later records are known only at the end of the walk:
// each was written as none, two bytes, and is put in place here in its own shortest form,
// as a second walk told the numbers would write it.
Bytes PatchForwardNumbers(std::span<const uint8_t> first, const std::vector<uint64_t>& positions,
                          const std::vector<int32_t>& numbers) {
  constexpr uint64_t kPlaceholderSize = 2;  // kNoElement as an 8-bit integer
  MemoryWriter bytes;
  TWriter out(bytes);
  uint64_t from = 0;
  for (size_t k = 0; k < positions.size(); ++k) {
    bytes.Write(first.data() + from, positions[k] - from);
    out.WriteInteger(numbers[k]);
    from = positions[k] + kPlaceholderSize;
  }
  bytes.Write(first.data() + from, first.size() - from);
  return bytes.TakeBytes();
}

}  // namespace

Bytes ModelStreamBytes(TElement* root, const std::string& fileName, StreamProgress* progress) {
  MemoryWriter first_bytes;
  TWriter first_out(first_bytes);
  ModelStreamSaver first(first_out);
  first.SetProgress(progress);
  first.Run(root, fileName);
  if (!first.HasForwardReferences()) return first_bytes.TakeBytes();
  return PatchForwardNumbers(first_bytes.View(), first.ForwardPositions(), first.ForwardNumbers());
}

// The stream goes to the temporary file as it is made: no copy of it in memory. Only when
// it refers to later records is it read back once the walk has their numbers, and written
// again with them.
void SaveModelStream(TElement* root, const std::string& fileName, StreamProgress* progress,
                     const std::string& backupName) {
  if (!root) return;
  HourglassCursor hourglass;
  const std::optional<std::string> host = ToHostPath(fileName);
  if (!host) throw EFCreateError("Cannot create file " + DisplayPath(fileName));
  std::optional<std::string> backup;
  if (!backupName.empty() && !(backup = ToHostPath(backupName)))
    throw EFCreateError("Cannot create file " + DisplayPath(backupName));
  constexpr size_t kFileBuffer = 256 * 1024;
  std::optional<FileWriter> file(std::in_place, *host, kFileBuffer,
                                 FileWriter::Mode::kReplaceOnCommit);
  TWriter out(*file);
  ModelStreamSaver saver(out);
  saver.SetProgress(progress);
  saver.Run(root, fileName);
  if (saver.HasForwardReferences()) {
    file->Flush();
    const Bytes first = ReadWholeFile(file->TemporaryPath());
    file.reset();  // its temporary file goes
    WriteWholeFile(*host,
                   PatchForwardNumbers(first, saver.ForwardPositions(), saver.ForwardNumbers()),
                   backup.value_or(std::string()));
    return;
  }
  file->Commit(backup.value_or(std::string()));
}

void SaveChangedModelStream(TElement* root, const std::string& fileName) {
  if (!root) return;
  const std::optional<std::string> host = ToHostPath(fileName);
  if (!host) throw EFCreateError("Cannot create file " + DisplayPath(fileName));
  const Bytes bytes = ModelStreamBytes(root, fileName);
  if (FileHolds(*host, bytes)) return;
  HourglassCursor hourglass;
  WriteWholeFile(*host, bytes);
}

}  // namespace ulmar
