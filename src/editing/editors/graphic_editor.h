#pragma once
// The base of the interactive editors of the map window: an editor state, a select sub-tool
// that picks the element to edit, a store tool, a modal dialog, a confirmation text, an XOR
// overlay colour and the resolution of level paths. An element taken for editing leaves its
// owners while it is edited; the editor remembers them and puts the element back whatever
// ends the edit (a store, an abandon, an exception out of a handler, the editor's end),
// unless the element was deliberately deleted.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/index/qtree_tools.h"
#include "shell/forms/form_tools.h"
#include "shell/tools/frame_tool.h"

namespace ulmar {

enum TGraphicEditorStatus : int32_t {
  gesPrepare = 0,
  gesSelect = 1,
  gesEdit = 2,
  gesAdd = 3,
  gesSetup = 4,
};

class TGraphicEditor : public TFrameTool {
  ULMAR_CLASS(TGraphicEditor, TFrameTool)

  bool CanCreateNewObject = false;
  TColor Color = 0;
  bool Modified = false;
  std::string ConfirmText;
  TGraphicEditorStatus EditorStatus = gesPrepare;

  void BeforeDestruction() override;

  // Draws the overlay with an XOR pen; drawn again it erases it.
  virtual void XORDraw() {}
  virtual void StartEditing() {}
  virtual void CreateNewObject() {}
  // A new element copied from the edited one (the registry's copy of Input).
  virtual TElement* CreateObjectCopy();
  virtual void On_tm_ElementSelected(TUlmarMessage*& message, bool& handled);
  virtual void ExecuteDialog() {}

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  // To each owner in owner order.
  void On_tm_Cursor(TUlmarMessage*& message, bool& handled) override;
  void On_Activate() override;
  bool IsPossibleToDeactivate() override { return EditorStatus != gesPrepare; }
  void EndFlashTool() override;
  void BeforeFlashReview() override { XORDraw(); }

  // Detaches the element from each of its owners, last first, remembering them.
  void RemoveElementOwners(TElement* element);
  // Puts the detached element back into the owners it left (those still alive), at its
  // former places, once; nothing when none is remembered or the element has owners again.
  void PutBackDetached();
  // The element is gone for good (deleted): its former owners are forgotten.
  void ForgetDetached();
  TElement* GetDetached() const { return detached_.Get(); }

  TFindRectEntityInQTreeByXY* GetQTFinder();
  // A level path of the line-script language, "$USR" (any case) standing for the edit
  // layer's name; the entity whose handle its result line holds, else none.
  TEntity* FindLevel(const std::string& path);
  // The path run with the entity as the interpreter's input.
  TEntity* FindLevelInEntity(TEntity* entity, const std::string& path);

  bool GetNewObject() const { return GetInput() == nullptr; }
  TInterfaceTool* GetSelectTool() const { return select_tool_.Get(); }
  void SetSelectTool(TInterfaceTool* tool);
  TTool* GetStoreTool() const { return store_tool_.Get(); }
  void SetStoreTool(TTool* tool);
  TUlmarDialog* GetDialog() const { return dialog_.Get(); }
  void SetDialog(TUlmarDialog* dialog);
  TInterfaceTool* GetActiveSubTool() const { return active_sub_tool_.Get(); }

  static void DescribeProperties(PropertyBuilder<TGraphicEditor>& b);

protected:
  // Frees the old owned tool and holds the new one as a child.
  template <class T>
  void Exchange(TWeakRef<T>& field, T* tool) {
    T* old = field.Get();
    if (old == tool) return;
    field = tool;
    if (old) FreeElement(old);
    if (tool && IndexOf(tool) < 0) AddElement(tool);
  }

private:
  TWeakRef<TInterfaceTool> select_tool_;
  TWeakRef<TTool> store_tool_;
  TWeakRef<TUlmarDialog> dialog_;
  TWeakRef<TInterfaceTool> active_sub_tool_;
  TWeakRef<TFindRectEntityInQTreeByXY> qt_finder_;
  TWeakRef<TElement> detached_;
  struct FormerOwner {
    TWeakRef<TEntity> owner;
    int index;  // the element's place among the owner's children
  };
  std::vector<FormerOwner> former_owners_;
};

// The entity whose handle a line-script result line holds (a stale or unknown handle, or a
// text that is no number, names none).
TEntity* EntityOfResultLine(const std::string& result);
// Runs the line (with the entity as the interpreter's input when given) and resolves its
// result line so.
TEntity* RunLevelPath(const std::string& line, TEntity* input);

// The edit layer's name as it may stand in a path: none when it holds a character of the
// path syntax, which would change what the path names.
bool IsPlainLayerName(const std::string& name);

}  // namespace ulmar
