#include "exchange/stream/old_element_stream.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/stream/exchange_errors.h"
#include "exchange/stream/loaded_elements.h"
#include "exchange/stream/post_order.h"
#include "model/core/class_registry.h"
#include "model/core/entity.h"
#include "model/core/model_loading.h"
#include "platform/application/user_service.h"
#include "platform/files/paths.h"
#include "platform/streams/component_stream.h"

namespace ulmar {
namespace {

constexpr size_t kOldStreamBuffer = 64000;

// What the loader makes back: an element of a registered, concrete class of its name. The
// helper parts that their owners make on first use (a table's fields, a device's tiles, the
// records of a comparison script) are not registered.
bool Loadable(const TElement& element) {
  const ClassInfo* cls = GetUlmarClass(element.ClassName());
  return cls && !cls->IsAbstract();
}

// Each element once, children before their owners; an element the loader would refuse is
// left out with what only it holds.
std::vector<TElement*> PostOrder(TElement* root) {
  std::vector<TElement*> order;
  std::unordered_set<const TElement*> seen;
  std::unordered_map<const ClassInfo*, bool> loadable;
  auto take = [&](TElement* element) {
    auto [known, fresh] = loadable.try_emplace(element->ClassType());
    if (fresh) known->second = Loadable(*element);
    return known->second && seen.insert(element).second;
  };
  AppendPostOrder(root, take, order);
  return order;
}

}  // namespace

void SaveOldElementStream(TElement* root, BinaryWriter& out) {
  TWriter writer(out);
  writer.WriteSignature("TPF0");
  writer.WriteListBegin();
  if (root) {
    root->ResetID();
    const std::vector<TElement*> order = PostOrder(root);
    int32_t counter = 0;
    // Numbers first, so that each record's references to earlier records are right; the
    // saver's own order decides what is written, never an ID left by an earlier walk. What
    // is left out keeps the walk's negative stamp: no list or reference names it.
    for (TElement* element : order) {
      element->ID = counter++;
      element->Save(writer);
    }
  }
  writer.WriteListEnd();
}

void SaveOldElementStreamFile(TElement* root, const std::string& fileName) {
  HourglassCursor hourglass;
  const std::optional<std::string> host = ToHostPath(fileName);
  if (!host) throw EFCreateError("Cannot create file " + DisplayPath(fileName));
  FileWriter file(*host, kOldStreamBuffer, FileWriter::Mode::kReplaceOnCommit);
  SaveOldElementStream(root, file);
  file.Commit();
}

TElement* LoadOldElementStream(BinaryReader& in) {
  HourglassCursor hourglass;
  TModelLoadingScope loading;
  TReader reader(in);
  ElementPtr<TQuickEntity> table(New<TQuickEntity>());
  std::vector<THandle> made;
  // What loaded lists of references hold: never freed as unheld.
  std::vector<THandle> listed;
  auto discard = [&] {
    table->Clear();
    FreeUnheldElements(made, listed, 0);
  };
  try {
    reader.ReadSignature();
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
      const std::string name = reader.ReadString();
      const ClassInfo* cls = GetUlmarClass(name);
      if (!cls || cls->IsAbstract()) {
        discard();
        ShowError("Neregistrovaný element: " + name);
        return nullptr;
      }
      // The plain object constructor: the record gives the state.
      TElement* element = cls->CreateBare();
      made.push_back(HandleOf(element));
      // A record's hook can name only the records before it: no cycle, and any depth.
      element->Load(reader, table.get());
      if (auto* entity = dynamic_cast<TEntity*>(element))
        for (int i = 0, n = entity->ElementsCount(); i < n; ++i)
          if (TElement* child = entity->Get(i)) NoteListedChild(*entity, *child, listed);
      table->AddElement(element);
    }
    reader.ReadListEnd();
  } catch (...) {
    discard();
    throw;
  }
  TElement* root = table->ElementsCount() > 0 ? table->Get(table->GetLastIndex()) : nullptr;
  table->Clear();
  FreeUnheldElements(made, listed, HandleOf(root));
  return root;
}

TElement* LoadOldElementStreamFile(const std::string& fileName) {
  if (fileName.empty()) throw EBadStreamName("Chybné jméno streamu : " + fileName + " !");
  const std::optional<std::string> host = ToHostPath(fileName);
  if (!host) throw EFOpenError("Cannot open file " + DisplayPath(fileName));
  FileReader file(*host, kOldStreamBuffer);
  return LoadOldElementStream(file);
}

}  // namespace ulmar
