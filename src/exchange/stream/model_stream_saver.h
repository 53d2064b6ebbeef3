#pragma once
// The model stream saver: writes an element tree generically through the published
// properties of its classes.
//
// The walk is post-order (children first, the root last); an element's number is the
// ordinal of its record. The saver keeps its own record of what it has numbered, so a shared
// element is written once whatever IDs earlier walks left, and an element-valued property
// is written by number only for an element of this save: a target written later (a child's
// reference to its owner) gets the number its record will have, put in once the walk is
// done (or given by a first pass, SetForwardNumbers); a target outside the tree is written by value
// when it is fresh (ID -1) or marked by-value (-2), else as none with a protocol text.
// Whether a target not yet met lies in the tree only a plan of the whole tree tells: the
// records are written as one walk meets the elements, and the walk starts over with the plan
// when it meets such a target (or when a progress bar needs the count first).
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exchange/stream/element_map.h"
#include "exchange/stream/stream_progress.h"
#include "model/classes/published_property.h"
#include "model/core/element.h"
#include "platform/streams/binary_io.h"
#include "platform/streams/component_stream.h"
#include "platform/streams/extended_float.h"

namespace ulmar {

struct RecordedClass;

class ModelStreamSaver final {
public:
  explicit ModelStreamSaver(TWriter& out) : out_(out) {}
  virtual ~ModelStreamSaver() = default;
  ModelStreamSaver(const ModelStreamSaver&) = delete;
  ModelStreamSaver& operator=(const ModelStreamSaver&) = delete;

  void SetProgress(StreamProgress* progress) { progress_ = progress; }
  // A repeated pass: no protocol texts, no progress.
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  // The numbers of the references to later records, as a first pass found them.
  void SetForwardNumbers(std::vector<int32_t> numbers) { given_forward_ = std::move(numbers); }

  // Writes the whole stream, signature to the closing list end; nothing without a root.
  void Run(TElement* root, const std::string& fileName);

  bool HasForwardReferences() const { return !resolved_forward_.empty(); }
  const std::vector<int32_t>& ForwardNumbers() const { return resolved_forward_; }
  // Where each of them starts in the stream; without numbers given, each is none (2 bytes).
  const std::vector<uint64_t>& ForwardPositions() const { return forward_positions_; }
  int32_t Written() const { return counter_; }

protected:
  virtual void Prepare(TElement* root);
  virtual void ResetModelIDs(TElement* root);
  virtual void SaveInfo();
  virtual bool CheckClass(TElement* element);  // true for a class new to this save
  virtual void SaveClass();
  virtual void NewElement(int32_t number);
  virtual void SaveProperties(TElement* element);
  virtual void SaveElements(TElement* element);
  virtual void SaveInteger(int index, int32_t value);
  virtual void SaveChar(int index, int32_t value);
  virtual void SaveFloat(int index, const Extended80& value);
  virtual void SaveString(int index, std::string_view value);
  virtual void SaveElement(int index, TElement* target);

  // Writes the element's record unless it has one; its number.
  int32_t Process(TElement* element);
  void Text(const std::string& text);

private:
  // How a record reads a property's value: through the reader of its kind, or through Get.
  enum class Way : uint8_t { Ordinal, Char, Float, Text, Element, Value };
  // A property that a record of the class may carry, with its index in the class record.
  struct StreamedProperty {
    const PropInfo* Info = nullptr;
    int Index = 0;
    Way How = Way::Value;
    // Its stored condition: kAlwaysStored, kOwnCondition, or the place of a condition that
    // several properties of the class share (asked once for a record).
    int8_t Condition = kAlwaysStored;
  };
  static constexpr int8_t kAlwaysStored = -1;
  static constexpr int8_t kOwnCondition = -2;
  static constexpr int kMostSharedConditions = 64;
  struct ClassEntry {
    std::string Name;
    int32_t ID = 0;
    const std::vector<const PropInfo*>* Live = nullptr;
    const RecordedClass* Recorded = nullptr;
    std::vector<StreamedProperty> Streamed;   // of a live class, sorted out once per save
    std::vector<const PropInfo*> Conditions;  // the shared ones, each by its first property
  };
  struct Slot {
    int32_t Number = -1;     // -1: not written (or forgotten after a by-value copy)
    int32_t Nests : 31 = 0;  // open by-value writes whose subtree holds it
    uint32_t Main : 1 = 0;   // reached through the child lists from the root
  };

  struct PlanNeeded;
  bool RunOneWalk(TElement* root);  // false when it needs the plan
  void RunPlanned(TElement* root);
  void ForgetWalk();
  void TellHeld();  // the walk's texts and the classes it registers
  void PlanMainTree(TElement* root);
  bool MeetMain(TElement* element);  // true when first met
  bool CheckOtherClass(TElement* element, const ClassInfo* cls);
  void WriteByValue(TElement* target);
  void SavePropertiesOfRecord(TElement* element);
  static StreamedProperty StreamedOf(const PropInfo& p, int index,
                                     std::vector<const PropInfo*>& conditions);
  void SaveValue(const StreamedProperty& property, TElement* element);
  void SaveTarget(const StreamedProperty& property, TElement* element);
  std::string PropertyName(int index) const;

  TWriter& out_;
  StreamProgress* progress_ = nullptr;
  bool quiet_ = false;
  bool one_walk_ = false;                // writing records as the walk meets the elements
  std::vector<std::string> held_texts_;  // the walk's texts, told once it is done
  std::vector<const ClassInfo*> held_classes_;
  std::string file_name_;

  std::deque<ClassEntry> classes_;  // stays in place while a by-value write adds to it
  std::unordered_map<const ClassInfo*, int> class_of_info_;
  std::unordered_map<std::string, int> class_of_recorded_;
  const ClassEntry* current_class_ = nullptr;  // in classes_
  // Live classes met lately, each in the slot of its address: a walk goes from class to class
  // and back (coordinates, their line, its shape) without the map.
  struct LiveClass {
    const ClassInfo* Info = nullptr;
    const ClassEntry* Entry = nullptr;
  };
  static constexpr size_t kRecentClasses = 32;
  static size_t RecentSlot(const ClassInfo* cls);
  std::array<LiveClass, kRecentClasses> recent_{};
  const TElement* current_element_ = nullptr;
  std::string text_scratch_;  // a property's text that its getter made

  TElementMap<Slot> slots_;
  std::vector<TElement*> main_order_;
  std::vector<const TElement*> nest_log_;  // numbered elements that are not of the main tree
  int nest_depth_ = 0;
  int32_t counter_ = 0;

  std::vector<int32_t> given_forward_;
  std::vector<int32_t> resolved_forward_;
  std::vector<uint64_t> forward_positions_;
  std::unordered_map<const TElement*, std::vector<size_t>> pending_forward_;
};

// The stream of the tree, made in memory.
Bytes ModelStreamBytes(TElement* root, const std::string& fileName,
                       StreamProgress* progress = nullptr);
// Writes the file through a temporary file renamed over it, so that a failed save leaves
// the old file as it was. Nothing at all without a root. With a backup name, the file
// replaced is kept under it (over an older backup) once the new one is on the disk.
void SaveModelStream(TElement* root, const std::string& fileName,
                     StreamProgress* progress = nullptr,
                     const std::string& backupName = std::string());
// The same, but a file that holds the stream already, byte for byte, is left as it is: for
// small files written again with every save of other data, which seldom change them.
void SaveChangedModelStream(TElement* root, const std::string& fileName);

}  // namespace ulmar
