/*
 * Turns raw input and cursor choices into posted events and passes the messages that arrive on to
 * virtual handlers. HandleMessage lets the base class try first and then picks a handler by
 * message kind. The redraw handlers work through the renderer in interpret_, whose busy state
 * decides between interrupting a running pass and posting a new redraw. Cursors live in a child
 * list, and CursorIndex, -1 for none, chooses among them.
 */
#include "shell/tools/interface_tool.h"

#include "model/core/world_hooks.h"
#include "model/register/system_register.h"
#include "model/values/type_elements.h"
#include "model/world/world.h"
#include "shell/input/input_events.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TInterfaceTool, "t_InterfaceTool")

void TInterfaceTool::DescribeProperties(PropertyBuilder<TInterfaceTool>& b) {
  b.Boolean("Active", &TInterfaceTool::GetActive, &TInterfaceTool::SetActive).StoredNever();
  b.Element<TInterpret>("Interpret", &TInterfaceTool::GetInterpret, &TInterfaceTool::SetInterpret);
  b.Integer("Cursor", &TInterfaceTool::GetCursor, &TInterfaceTool::SetCursor).StoredNever();
  b.Integer("CursorIndex", &TInterfaceTool::GetCursorIndex, &TInterfaceTool::SetCursorIndex)
      .StoredNever();
  b.String("NextCursorName", nullptr, &TInterfaceTool::SetNextCursorName).Command();
  b.Boolean("CanBeFlash", &TInterfaceTool::CanBeFlash, &TInterfaceTool::CanBeFlash);
  b.Boolean("AllowFlash", &TInterfaceTool::AllowFlash, &TInterfaceTool::AllowFlash);
  b.Element<TInterfaceTool>("FlashTool", &TInterfaceTool::GetFlashTool,
                            &TInterfaceTool::SetFlashTool)
      .StoredNever();
  b.Boolean("ShareInput", &TInterfaceTool::ShareInput, &TInterfaceTool::ShareInput);
  b.Boolean("ReRegisterCursors", nullptr, &TInterfaceTool::SetReRegisterCursors).Command();
  // The name the later tools use for NextCursorName.
  b.String("NewCursorname", nullptr, &TInterfaceTool::SetNextCursorName).Command();
}

// RegisterCursors is virtual, so it is called once the object is complete and not from the
// constructor, where a subclass's override would not be reached. The index is reset last, so a
// choice made while registering does not survive.
void TInterfaceTool::AfterConstruction() {
  inherited::AfterConstruction();
  RegisterCursors();
  CursorIndex = -1;
}

void TInterfaceTool::BeforeDestruction() {
  // The partner may refer back to this tool, so its reference is cleared as well as this tool's
  // own. With AllowFlash off this is skipped.
  if (AllowFlash)
    if (TInterfaceTool* flash = flash_tool_.Get()) {
      flash->SetFlashTool(nullptr);
      flash_tool_ = nullptr;
    }
  inherited::BeforeDestruction();
}

void TInterfaceTool::SetInterpret(TInterpret* interpret) {
  // Setting the same renderer again must stop here, as the steps below would free it and then
  // store it.
  if (interpret == interpret_.Get()) return;
  if (TInterpret* old = interpret_.Get()) {
    // Device and input have to be read from the old renderer before it is freed.
    if (interpret) {
      interpret->SetDevice(old->GetDevice());
      interpret->SetInput(old->GetInput());
    }
    // The reference is cleared before the free, so code that runs during it finds no renderer
    // through GetInterpret.
    interpret_ = nullptr;
    FreeElement(old);
  } else if (interpret) {
    interpret->SetDevice(GetDevice());
    interpret->SetInput(GetInput());
  }
  interpret_ = interpret;
  // A renderer that is already a child is not added twice.
  if (interpret && IndexOf(interpret) < 0) AddElement(interpret);
}

void TInterfaceTool::SetInput(TElement* element) {
  inherited::SetInput(element);
  // The renderer has to draw the element the tool works on, so it gets the new input too.
  if (TInterpret* interpret = interpret_.Get()) interpret->SetInput(element);
}

// An inactive tool is not asked IsPossibleToDeactivate; the base class's consent is enough.
bool TInterfaceTool::IsPossibleToQuit() {
  if (!inherited::IsPossibleToQuit()) return false;
  return !GetActive() || IsPossibleToDeactivate();
}

// ---- input ----

void TInterfaceTool::PostMouseEvent(int32_t kind, TElement* receiver, int32_t button, int32_t shift,
                                    int32_t x, int32_t y, bool windowActive) {
  // Button 1 is the right one and 2 the middle one; 0 and other numbers count as left.
  const auto b = button == 1   ? TMouseButton::mbRight
                 : button == 2 ? TMouseButton::mbMiddle
                               : TMouseButton::mbLeft;
  TUlmarMouseEvent::Create(kind, this, receiver, TShiftState(shift), b, x, y, windowActive)->Post();
}

void TInterfaceTool::PostKeyEvent(int32_t kind, TElement* receiver, int32_t key, int32_t shift) {
  // The key is cut to its low 16 bits: 65601 would arrive as 65.
  TUlmarKeyEvent::Create(kind, this, receiver, TShiftState(shift), uint16_t(key))->Post();
}

void TInterfaceTool::PostExternalDeviceEvent(int32_t kind, TElement* receiver, int32_t button,
                                             double x, double y) {
  TUlmarExternalDeviceEvent::Create(kind, this, receiver, button, x, y)->Post();
}

void TInterfaceTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  handled = false;
  inherited::HandleMessage(message, handled);
  // The base class may have handled the message or set the pointer to null, which the reference
  // parameter allows, so both are checked before the kind is read.
  if (handled || !message) return;
  switch (message->Message) {
    case tm_BreakInterpret: On_tm_BreakInterpret(message, handled); break;
    case tm_Review: On_tm_Review(message, handled); break;
    case tm_ReviewByElement: On_tm_ReviewByElement(message, handled); break;
    case tm_BreakAndReview: On_tm_BreakAndReview(message, handled); break;
    case tm_Resize: On_tm_Resize(handled); break;
    case tm_Keydown: On_tm_Keydown(message, handled); break;
    case tm_MouseDown: On_tm_MouseDown(message, handled); break;
    case tm_MouseUp: On_tm_MouseUp(message, handled); break;
    case tm_MouseMove: On_tm_MouseMove(message, handled); break;
    case tm_StartDrag: On_tm_StartDrag(message, handled); break;
    case tm_DragOver: On_tm_DragOver(message, handled); break;
    case tm_DragDrop: On_tm_DragDrop(message, handled); break;
    case tm_DragEnd: On_tm_DragEnd(message, handled); break;
    case tm_Cursor: On_tm_Cursor(message, handled); break;
    case tm_ExternalDeviceDown: On_tm_ExternalDeviceDown(message, handled); break;
    case tm_ExternalDeviceMove: On_tm_ExternalDeviceMove(message, handled); break;
    default: break;
  }
}

void TInterfaceTool::On_tm_Cursor(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_Keydown(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_MouseDown(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_MouseUp(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_MouseMove(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_StartDrag(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_DragOver(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_DragDrop(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_DragEnd(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_ExternalDeviceMove(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_ExternalDeviceDown(TUlmarMessage*&, bool&) {}
void TInterfaceTool::On_tm_Resize(bool& handled) { handled = false; }

// ---- redraws ----

void TInterfaceTool::On_tm_Review(TUlmarMessage*& message, bool& handled) {
  if (GetIdle() || !GetInput()) return;
  if (TInterpret* interpret = interpret_.Get()) interpret->On_tm_ReView(message, handled);
}

void TInterfaceTool::On_tm_ReviewByElement(TUlmarMessage*& message, bool& handled) {
  if (GetIdle() || !GetInput()) return;
  if (TInterpret* interpret = interpret_.Get()) interpret->On_tm_ReViewByElement(message, handled);
}

// With a renderer the message counts as handled even when no pass is running; without one, handled
// stays as it came.
void TInterfaceTool::On_tm_BreakInterpret(TUlmarMessage*&, bool& handled) {
  TInterpret* interpret = interpret_.Get();
  if (!interpret) return;
  if (interpret->GetBusy()) interpret->SetBreak(true);
  handled = true;
}

void TInterfaceTool::On_tm_BreakAndReview(TUlmarMessage*& message, bool& handled) {
  TInterpret* interpret = interpret_.Get();
  if (!interpret) return;
  TElement* receiver = message->Receiver.Get();
  TElement* data = message->Data.Get();
  try {
    // A pass on the stack sees the request at its next check and starts again.
    if (interpret->GetBusy())
      interpret->SetState(st_BREAK_AND_DOIT, true);
    else
      PostMsg(tm_Review, receiver, data, false);
  } catch (const std::exception& e) {
    // A failure is written to the protocol and the redraw is still posted, so the request is not
    // lost.
    PostProtocolText(std::string("Překreslení: ") + e.what());
    PostMsg(tm_Review, receiver, data, false);
  }
  handled = true;
}

// ---- cursors ----

TIntegerListElement* TInterfaceTool::CursorList(bool make) {
  // The list is looked up by name on each call, so no pointer to it has to be kept. A child of
  // that name but of another type counts as no list.
  auto* list = dynamic_cast<TIntegerListElement*>(FindElementName("CURSORS"));
  if (!list && make) {
    list = New<TIntegerListElement>();
    list->SetName("CURSORS");
    AddElement(list);
  }
  return list;
}

int TInterfaceTool::CursorCount() {
  TIntegerListElement* list = CursorList(false);
  return list ? list->ElementsCount() : 0;
}

// The entry is appended even when the name is unknown or there is no World, so the cursors after
// it keep their index. Adding 1 keeps the first register entry, at IndexOf 0, apart from the 0 for
// unknown.
void TInterfaceTool::SetNextCursorName(const std::string& name) {
  int32_t number = 0;
  if (World)
    if (TStringListElement* known = World->GetSysReg()->GetCursors())
      if (TStringElement* entry = known->GetStringElementByName(name))
        number = known->IndexOf(entry) + 1;
  CursorList(true)->AddElement(TIntegerElement::Create(name, number));
}

int32_t TInterfaceTool::GetCursors(int index) {
  TIntegerListElement* list = CursorList(false);
  if (!list || index < 0 || index >= list->ElementsCount()) return 0;
  auto* entry = dynamic_cast<TIntegerElement*>(list->Get(index));
  return entry ? entry->Value : 0;
}

int32_t TInterfaceTool::GetCursor() { return GetCursors(CursorIndex < 0 ? 0 : CursorIndex); }

void TInterfaceTool::SetCursorIndex(int32_t index) {
  // An index out of range becomes -1: with two cursors, asking for 5 stores -1 and posts 0. Asking
  // for 5 again differs from -1, so it posts once more.
  if (index == CursorIndex) return;
  int32_t number = 0;
  if (index >= 0 && index < CursorCount()) {
    CursorIndex = index;
    number = int16_t(GetCursors(index));  // screen cursors are 16-bit numbers
  } else {
    CursorIndex = -1;
  }
  const int owners = GetOwnersCount();
  for (int i = 0; i < owners; ++i)
    if (TEntity* owner = GetOwnerEntity(i))
      TUlmarCursorEvent::Create(tm_Cursor, this, owner, number)->Post();
}

bool TInterfaceTool::GetNoCursors() { return CursorCount() == 0; }

// Passing false does nothing. True frees the entries but keeps the list element; CursorIndex is
// not changed and no event is posted.
void TInterfaceTool::SetNoCursors(bool empty) {
  if (!empty) return;
  if (TIntegerListElement* list = CursorList(false)) list->FreeAll();
}

void TInterfaceTool::SetReRegisterCursors(bool again) {
  if (!again) return;
  // Emptying first keeps RegisterCursors from adding the same names a second time.
  SetNoCursors(true);
  RegisterCursors();
}

// ---- activation ----

void TInterfaceTool::On_Activate() {
  // Without this reset SetCursorIndex(0) would return at once for a tool whose index is already 0,
  // and the owners would not get its cursor event.
  CursorIndex = -1;
  SetCursorIndex(0);
  if (GetNoCursors()) PostProtocolText("a tool " + GetName() + " has no cursors !");
  SetActive(true);
}

void TInterfaceTool::On_DeActivate() { SetActive(false); }

void TInterfaceTool::Select() { PostMsgToOwners(tm_ToolSelected, this, false); }

}  // namespace ulmar
