#pragma once
// The base of every interactive tool: a device tool that owns a renderer bound to its
// device, keeps named cursors, and turns the input, redraw and resize messages it receives
// into calls of handlers that subclasses override. The handlers of the base do nothing.
#include <cstdint>
#include <string>

#include "model/values/value_lists.h"
#include "render/interprets/interpret.h"

namespace ulmar {

class TInterfaceTool : public TDeviceTool {
  ULMAR_CLASS(TInterfaceTool, TDeviceTool)

  bool CanBeFlash = false;
  bool AllowFlash = false;
  bool ShareInput = false;

  // The constructor's virtual part: RegisterCursors, then no cursor chosen.
  void AfterConstruction() override;
  void BeforeDestruction() override;

  TInterpret* GetInterpret() const { return interpret_.Get(); }
  // The new renderer takes the old one's device and input (else the tool's), the old one is
  // freed, and the tool holds the new one as a child.
  virtual void SetInterpret(TInterpret* interpret);
  // Subclasses add their cursors here through SetNextCursorName.
  virtual void RegisterCursors() {}
  // The current cursor's screen number: with no cursor chosen the first one's, 0 without any.
  virtual int32_t GetCursor();
  virtual void SetCursor(int32_t) {}  // the cursor follows the index
  virtual void PostExternalDeviceEvent(int32_t kind, TElement* receiver, int32_t button, double x,
                                       double y);
  void PostMouseEvent(int32_t kind, TElement* receiver, int32_t button, int32_t shift, int32_t x,
                      int32_t y, bool windowActive) override;
  void PostKeyEvent(int32_t kind, TElement* receiver, int32_t key, int32_t shift) override;

  virtual void On_tm_Cursor(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_Keydown(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_MouseDown(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_MouseUp(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_MouseMove(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_StartDrag(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_DragOver(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_DragDrop(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_DragEnd(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_ExternalDeviceMove(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_ExternalDeviceDown(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_Review(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_ReviewByElement(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_Resize(bool& handled);
  virtual void On_tm_BreakInterpret(TUlmarMessage*& message, bool& handled);
  virtual void On_tm_BreakAndReview(TUlmarMessage*& message, bool& handled);
  // Chooses the first cursor (posting it to the owners) and becomes active.
  virtual void On_Activate();
  virtual void On_DeActivate();
  virtual bool IsPossibleToDeactivate() { return true; }
  virtual void StartFlashTool() {}
  virtual void EndFlashTool() {}
  virtual void BeforeFlashReview() {}

  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  void SetInput(TElement* element) override;
  bool IsPossibleToQuit() override;

  bool GetActive() const { return HasState(st_BUSY); }
  void SetActive(bool active) { SetState(st_BUSY, active); }
  int32_t GetCursorIndex() const { return CursorIndex; }
  // Chooses the cursor and posts its number (0 when there is none) to every owner; nothing
  // when the index stays.
  void SetCursorIndex(int32_t index);
  // Appends a cursor: its value is the 1-based place of the name in the system register's
  // cursor list, 0 when the register does not know it.
  void SetNextCursorName(const std::string& name);
  // The value of cursor entry i (0 outside the list).
  int32_t GetCursors(int index);
  int CursorCount();
  bool GetNoCursors();
  void SetNoCursors(bool empty);
  // True empties the list and registers the cursors anew.
  void SetReRegisterCursors(bool again);
  TInterfaceTool* GetFlashTool() const { return flash_tool_.Get(); }
  void SetFlashTool(TInterfaceTool* tool) { flash_tool_ = tool; }
  // Posts kind 4 to the owners with the tool as data (a menu item's or button's click).
  void Select();

  static void DescribeProperties(PropertyBuilder<TInterfaceTool>& b);

protected:
  int32_t CursorIndex = -1;

private:
  // "CURSORS", made on first use when `make`.
  TIntegerListElement* CursorList(bool make);

  TWeakRef<TInterpret> interpret_;
  TWeakRef<TInterfaceTool> flash_tool_;
};

}  // namespace ulmar
