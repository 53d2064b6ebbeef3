#pragma once
// An element of a class that the registry does not know. It stands in the loaded tree as an
// owner entity (so the tree below it survives) and keeps the class record and the values
// that the stream gave it, so that the next save writes them back unchanged.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/core/owner_entity.h"
#include "platform/streams/component_stream.h"

namespace ulmar {

// A class record as it stood in a stream.
struct RecordedClass {
  std::string Name;
  std::vector<std::pair<std::string, TTypeKind>> Properties;  // name, recorded kind
};

// One property entry of the element's record.
struct RecordedValue {
  int32_t Index = 0;  // into RecordedClass::Properties
  StreamValue Item;   // a plain value, written back in its own form
  // An element-valued entry: its target (none when it resolved to none).
  bool IsElement = false;
  TWeakRef<TElement> Element;
  bool OwnsElement = false;  // a target stored by value, freed with this element
};

class TUnknownClassElement : public TOwnerEntity {
  ULMAR_CLASS(TUnknownClassElement, TOwnerEntity)

  std::shared_ptr<const RecordedClass> Recorded;
  std::vector<RecordedValue> Values;

  std::string OriginalClassName() const { return Recorded ? Recorded->Name : std::string(); }
  void BeforeDestruction() override;
};

}  // namespace ulmar
