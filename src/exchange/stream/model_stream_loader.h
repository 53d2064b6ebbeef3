#pragma once
// The model stream loader: rebuilds an element tree from a model stream, creating every
// element through the class registry by its recorded class name and setting its published
// properties by name.
//
// Every value is read by its own tag, so a property whose kind changed is converted or
// passed over without losing the stream's place. An element record that cannot be made
// keeps its place in the element index as an empty slot (with a protocol text), so later
// numbers still name the right elements; a failed root fails the load. An element-valued
// property is set once the element's children are attached (a setter may look for its
// target among them, or add it as one), references to records further on once the whole
// stream is read. Children that the element made itself before its child list was read
// (in its constructor or a setter) give way to the saved ones, and a child already in place
// is not added again, so the tree equals the saved one. Elements of classes the
// registry does not know become TUnknownClassElement, which keeps their record for the next
// save. Structural damage raises EReadError and frees whatever was made. The records are
// flat, so a tree of any depth is read without recursion; only targets stored by value
// nest, up to kMaxNestedLists.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "exchange/stream/stream_progress.h"
#include "model/core/class_registry.h"
#include "model/core/element.h"
#include "model/core/element_handles.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

struct RecordedClass;

class TEntity;

class ModelStreamLoader {
public:
  ModelStreamLoader(TReader& in, std::string fileName);
  virtual ~ModelStreamLoader();
  ModelStreamLoader(const ModelStreamLoader&) = delete;
  ModelStreamLoader& operator=(const ModelStreamLoader&) = delete;

  void SetProgress(StreamProgress* progress) { progress_ = progress; }

  // Reads everything after the signature and returns the root, which the caller owns.
  TElement* Run();

  // The class table of the stream, one entry per class record (children of it: one
  // TUlmarClassProperty per recorded property).
  TUlmarClasses* ClassTable() const { return class_table_.get(); }
  ElementPtr<TUlmarClasses> TakeClassTable() { return std::move(class_table_); }

protected:
  struct LoadedProperty {
    std::string Name;
    TTypeKind RecordedKind = tkUnknown;
    const PropInfo* Live = nullptr;  // none for a lost property
    int32_t PropIndex = -1;          // -1: not set on loading
  };
  struct LoadedClass {
    std::string Name;  // for texts: the class name, or the name and " ?" when unknown
    const ClassInfo* Class = nullptr;
    std::shared_ptr<RecordedClass> Recorded;  // for an unknown class
    std::vector<LoadedProperty> Properties;
    TUlmarClass* Entry = nullptr;
  };
  // A property value as read, before it is converted to the property's kind.
  struct LoadedValue {
    StreamValue Item;
    bool Nested = false;          // a target stored by value
    TElement* Element = nullptr;  // the nested target
  };

  virtual void StartGauge();
  virtual void EndGauge();
  virtual void UpdateGauge();
  virtual int64_t GetGaugeMax();
  virtual void Prepare();
  virtual void Finish();
  virtual void PrepareClasses();
  virtual void LoadInfo();
  virtual void LoadClasses();
  // One element list; the index position of its last record, -1 for none.
  virtual int64_t LoadAll(int depth);
  virtual void LoadClass();
  virtual void AddClass(const std::string& name);
  virtual void AddClassProperty(const std::string& name, TTypeKind kind);
  virtual TElement* NewElement(int32_t classId);
  virtual void LoadProperties(int depth);
  // The value's text may be taken over: it is read for this one property.
  virtual void SetProperty(int index, LoadedValue& value);
  virtual void LoadElements();
  virtual void AddNextElement(int32_t id);

  // A class record's properties after its name (and number) have been read.
  void LoadClassBody(const std::string& name);
  // The element of record n; none when the record failed or is not read yet.
  TElement* IndexedElement(int64_t n) const;
  void Text(const std::string& text);
  LoadedClass* CurrentClass() { return current_class_ >= 0 ? &classes_[current_class_] : nullptr; }
  TElement* CurrentElement() const { return current_element_; }
  TReader& In() { return in_; }
  const std::string& FileName() const { return file_name_; }

private:
  // An element-valued property to set once the record's children are attached.
  struct PendingReference {
    THandle Element = 0;
    const PropInfo* Live = nullptr;
    std::string ClassName;
    std::string PropertyName;
    THandle Target = 0;  // 0: none
  };
  struct ForwardReference {
    THandle Element = 0;
    const PropInfo* Live = nullptr;  // none: a recorded value of an unknown element
    size_t RecordedSlot = 0;
    std::string ClassName;
    std::string PropertyName;
    int64_t Number = 0;
  };

  LoadedValue ReadValue(int depth);
  void LoadRecord(int32_t classId, int depth);
  void SetElementValue(const LoadedClass& cls, const LoadedProperty& property, int index,
                       const LoadedValue& value);
  void SetLive(TElement& element, const LoadedClass& cls, const LoadedProperty& property,
               const PropValue& value);
  void SetLive(TElement& element, const std::string& className, const std::string& propertyName,
               const PropInfo& live, const PropValue& value);
  void Defer(const LoadedClass& cls, const LoadedProperty& property, TElement* target);
  void SetPendingReferences(size_t from);
  void Attach(TEntity& entity, TElement* child);
  void PlaceChildren(TEntity& entity, const std::vector<TElement*>& saved);
  void RecordUnknown(const LoadedClass& cls, int index, const LoadedValue& value);
  void ResolveForwardReferences();
  void FreeOrphans(TElement* root);
  void FreeEverything();

  TReader& in_;
  std::string file_name_;
  StreamProgress* progress_ = nullptr;
  bool gauge_ = false;
  uint64_t last_reported_ = 0;

  ElementPtr<TUlmarClasses> class_table_;
  std::vector<LoadedClass> classes_;
  int current_class_ = -1;
  TElement* current_element_ = nullptr;
  size_t current_position_ = 0;

  std::vector<THandle> index_;  // the element index: record n at position n, 0 when it failed
  // The elements of the index, as a set: made when a child list first needs it, and kept up
  // with the index from then on (few loads need it at all).
  std::unordered_set<THandle> made_;
  size_t made_up_to_ = 0;
  bool MadeByThisLoad(const TElement* element);
  // Whether each record is still being read (its children cannot be its owners).
  std::vector<bool> open_;
  // Pairs: an element, and an element that a property or a child list of it holds without
  // owning it.
  std::vector<THandle> given_;
  bool held_by_reference_ = false;  // an element-valued property was set: owners may circle
  std::vector<PendingReference> pending_;
  std::vector<ForwardReference> forward_;
};

// How a model file is read; everything may be left empty.
struct ModelFileLoad {
  StreamProgress* Progress = nullptr;
  ElementPtr<TUlmarClasses>* ClassTable = nullptr;  // receives the stream's class table
  // A loader of another kind (streams of earlier versions).
  std::function<std::unique_ptr<ModelStreamLoader>(TReader&, const std::string&)> Loader;
  // Reads a "TPF0" file instead of the old element-stream loader.
  std::function<TElement*()> OldLoader;
};

// Reads a model file: "ULM0" through the model stream loader, "TPF0" through the old
// element-stream loader. EBadStreamName for an empty name, EBadStream for a missing file or
// one of another type.
TElement* LoadModelFile(const std::string& fileName, const ModelFileLoad& how);
TElement* LoadModelFile(const std::string& fileName, StreamProgress* progress = nullptr,
                        ElementPtr<TUlmarClasses>* classTable = nullptr);
// The same for a stream in memory (after its signature has been checked to be "ULM0").
TElement* LoadModelStream(std::string_view bytes, const std::string& fileName,
                          StreamProgress* progress = nullptr);

}  // namespace ulmar
