/*
 * Runs an edit in two phases: a select tool first receives the messages as active sub-tool, then
 * the element it reports is taken out of its owners and edited as input and output. While it is
 * out, detached_ and former_owners_ remember where it belongs. PutBackDetached returns it there
 * and ForgetDetached gives the places up; one of them has to end every such edit. The rest finds
 * layers by running a path as a command line.
 */
#include "editing/editors/graphic_editor.h"

#include <algorithm>
#include <charconv>

#include "geometry/index/qtree.h"
#include "model/core/class_registry.h"
#include "model/text/string_settings.h"
#include "script/line/command_line.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TGraphicEditor, "graphic_editor")

void TGraphicEditor::DescribeProperties(PropertyBuilder<TGraphicEditor>& b) {
  using T = TGraphicEditor;
  b.Integer<uint32_t>("Color", &T::Color, &T::Color);
  b.Boolean("Modified", &T::Modified, &T::Modified);
  b.Boolean("CanCreateNewObject", &T::CanCreateNewObject, &T::CanCreateNewObject);
  b.Element<TInterfaceTool>("SelectTool", &T::GetSelectTool, &T::SetSelectTool);
  b.Element<TTool>("StoreTool", &T::GetStoreTool, &T::SetStoreTool);
  b.Boolean("NewObject", &T::GetNewObject, nullptr);
  b.Element<TUlmarDialog>("Dialog", &T::GetDialog, &T::SetDialog);
  b.String("ConfirmText", &T::ConfirmText, &T::ConfirmText);
}

void TGraphicEditor::BeforeDestruction() {
  // A window closing or the application quitting mid-edit loses nothing.
  PutBackDetached();
  inherited::BeforeDestruction();
}

void TGraphicEditor::SetSelectTool(TInterfaceTool* tool) { Exchange(select_tool_, tool); }
void TGraphicEditor::SetStoreTool(TTool* tool) { Exchange(store_tool_, tool); }
void TGraphicEditor::SetDialog(TUlmarDialog* dialog) { Exchange(dialog_, dialog); }

TElement* TGraphicEditor::CreateObjectCopy() {
  return GetInput() ? CreateElementCopy(GetInput()) : nullptr;
}

void TGraphicEditor::HandleMessage(TUlmarMessage*& message, bool& handled) {
  handled = false;
  if (!message) return;
  try {
    // During selection the sub-tool gets everything except two messages: the selection, which ends
    // this phase, and the cursor, which is passed to the editor's owners.
    if (TInterfaceTool* sub = active_sub_tool_.Get()) {
      if (message->Message == tm_ElementSelected)
        On_tm_ElementSelected(message, handled);
      else if (message->Message == tm_Cursor)
        On_tm_Cursor(message, handled);
      else
        sub->HandleMessage(message, handled);
      return;
    }
    inherited::HandleMessage(message, handled);
  } catch (...) {
    // An edit that a failure ends is not lost: the element goes back where it was.
    PutBackDetached();
    throw;
  }
}

void TGraphicEditor::On_tm_ElementSelected(TUlmarMessage*& message, bool&) {
  // A selection reported by another tool must not start an edit.
  if (!message || !GetSelectTool() || message->Sender.Get() != GetSelectTool()) return;
  TElement* element = message->Data.Get();
  SetInput(element);
  RemoveElementOwners(element);
  SetOutput(element);
  active_sub_tool_ = nullptr;
  // Called on the base by name: the editor's own On_Activate would put the element back, clear the
  // input and start selecting again.
  TFrameTool::On_Activate();
  StartEditing();
  XORDraw();
}

void TGraphicEditor::On_tm_Cursor(TUlmarMessage*& message, bool& handled) {
  // An owner can consume the message by clearing the reference, which ends the loop.
  for (int i = 0; i < GetOwnersCount() && message; ++i)
    if (TEntity* owner = GetOwnerEntity(i)) owner->HandleMessage(message, handled);
}

void TGraphicEditor::On_Activate() {
  // Comes first, so an element from an unfinished edit is home again before a new selection
  // starts.
  PutBackDetached();
  SetActive(true);
  SetInput(nullptr);
  TInterfaceTool* select = GetSelectTool();
  if (!select) {
    TFrameTool::On_Activate();
    if (CanCreateNewObject) CreateNewObject();
    active_sub_tool_ = nullptr;
    XORDraw();
    return;
  }
  active_sub_tool_ = select;
  select->SetDevice(GetDevice());
  if (auto* frame_tool = ElementAs<TFrameTool>(select))
    frame_tool->SetFrameSelector(GetFrameSelector());
  select->On_Activate();
}

void TGraphicEditor::EndFlashTool() {
  XORDraw();
  CursorIndex = -1;
  SetCursorIndex(0);
}

void TGraphicEditor::RemoveElementOwners(TElement* element) {
  if (!element) return;
  std::vector<FormerOwner> owners;
  // Goes backwards because each removal shortens the owner list. Inserting at the front restores
  // the order: owners A, B, C are visited C, B, A and stored A, B, C. The index is read before the
  // removal, while it still exists.
  for (int i = element->GetOwnersCount() - 1; i >= 0; --i)
    if (TEntity* owner = element->GetOwnerEntity(i)) {
      owners.insert(owners.begin(), FormerOwner{owner, owner->IndexOf(element)});
      owner->RemoveElement(element);
    }
  if (owners.empty()) return;
  detached_ = element;
  former_owners_ = std::move(owners);
  // An auto-save while the element is out of its layer would store the layer without it.
  SetHighActivity(true);
}

void TGraphicEditor::PutBackDetached() {
  // The state is moved into locals and cleared first, so a second call, say on destruction after a
  // failure, finds nothing to do.
  TElement* element = detached_.Get();
  detached_ = nullptr;
  std::vector<FormerOwner> owners = std::move(former_owners_);
  former_owners_.clear();
  // Paired with RemoveElementOwners, which raises the activity only when it has recorded owners.
  if (!owners.empty()) SetHighActivity(false);
  // An element that was freed, or has found an owner meanwhile, is not inserted again.
  if (!element || !element->NoOwners()) return;
  std::vector<TQTree*> trees;
  for (FormerOwner& former : owners) {
    TEntity* owner = former.owner.Get();
    if (!owner) continue;
    // A quad tree takes it back through its root, into every leaf it now overlaps.
    if (auto* node = ElementAs<TQTree>(owner)) {
      while (auto* up = ElementAs<TQTree>(node->GetOwnerEntity(0))) node = up;
      // Several former owners can be leaves of one tree. An element that was in three leaves
      // climbs to the same root three times but is extended into it once.
      if (std::find(trees.begin(), trees.end(), node) == trees.end()) {
        trees.push_back(node);
        node->Extend(element);
      }
      continue;
    }
    // The layer may have shrunk meanwhile: former index 7 in a layer that now has 5 elements
    // becomes 5, the end.
    owner->InsertElement(std::clamp(former.index, 0, owner->ElementsCount()), element);
    if (auto* rect = ElementAs<TRectEntity>(owner)) rect->UpdateRect(element);
  }
}

// For an edit whose element is not to return to its former places; the activity is still lowered,
// as in PutBackDetached.
void TGraphicEditor::ForgetDetached() {
  if (!former_owners_.empty()) SetHighActivity(false);
  detached_ = nullptr;
  former_owners_.clear();
}

// Made on first use and kept as an element of the editor; the weak reference makes a new one if it
// was freed.
TFindRectEntityInQTreeByXY* TGraphicEditor::GetQTFinder() {
  if (!qt_finder_.Get()) {
    auto* finder = New<TFindRectEntityInQTreeByXY>();
    AddElement(finder);
    qt_finder_ = finder;
  }
  return qt_finder_.Get();
}

// Bytes from 0x80 up pass, so accented UTF-8 letters are accepted, while spaces, quotes and
// punctuation other than the underscore are not. An empty name passes.
bool IsPlainLayerName(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
           (u >= 'a' && u <= 'z') || u == '_';
  });
}

TEntity* EntityOfResultLine(const std::string& result) {
  int64_t number = 0;
  auto [end, ec] = std::from_chars(result.data(), result.data() + result.size(), number);
  // The whole text has to be one positive number within int32: "42" is looked up, while "", "0",
  // "-3" and "42 x" give null.
  if (ec != std::errc() || end != result.data() + result.size() || number <= 0 ||
      number > INT32_MAX)
    return nullptr;
  // The number is a handle: a stale or unknown one names nothing.
  return ElementAs<TEntity>(ElementByHandle(THandle(number)));
}

TEntity* RunLevelPath(const std::string& line, TEntity* input) {
  ElementPtr<TCommandLine> interpreter(New<TCommandLine>());
  interpreter->SetLine(line);
  if (input) interpreter->SetInput(input);
  interpreter->DoIt();
  return EntityOfResultLine(interpreter->GetResultLine());
}

// Replaces each $USR, in upper or lower case, by _USR: with _USR "k1", "a$usrb" becomes "ak1b". A
// name that is not plain gives null before any line is run.
TEntity* TGraphicEditor::FindLevel(const std::string& path) {
  std::string line;
  for (size_t i = 0; i < path.size();) {
    std::string head = path.substr(i, 4);
    std::transform(head.begin(), head.end(), head.begin(), ::toupper);
    if (head == "$USR") {
      if (!IsPlainLayerName(_USR)) return nullptr;
      line += _USR;
      i += 4;
    } else {
      line += path[i++];
    }
  }
  return RunLevelPath(line, nullptr);
}

// The path is run as written, without replacing $USR, and `entity` is the input it starts from.
TEntity* TGraphicEditor::FindLevelInEntity(TEntity* entity, const std::string& path) {
  return RunLevelPath(path, entity);
}

}  // namespace ulmar
