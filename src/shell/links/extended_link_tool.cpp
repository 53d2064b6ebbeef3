/*
 * Routes messages through monitors, the active sub-tool and the link tool itself, and switches
 * sub-tools on request. SetActionList fills a group with tools and ties each action to
 * ActionExecute, which posts the tool to the group's owners; on_tm_ToolSelected then settles the
 * old tool, its flash partner and the checked actions before it activates the new one. The active
 * tool is held on two levels: the link tool's active technology is a group, and that group has an
 * active tool of its own.
 */
#include "shell/links/extended_link_tool.h"

#include <exception>

#include "model/core/message_kinds.h"
#include "model/core/world_hooks.h"
#include "platform/text/text_case.h"
#include "shell/actions/ulmar_actions.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExtendedLinkToolGroup, "t_ExtendedLinkTool")
ULMAR_DEFINE_CLASS(TExtendedLinkTool, "t_ExtendedLinkTool")

// ---- the group ----

void TExtendedLinkToolGroup::DescribeProperties(PropertyBuilder<TExtendedLinkToolGroup>& b) {
  using G = TExtendedLinkToolGroup;
  b.String("NewScriptAction", nullptr, [](G&, const std::string&) {}).Command();
  b.String("NewToolAction", nullptr, [](G&, const std::string&) {}).Command();
  b.String("NewSeparator", nullptr, [](G&, const std::string&) {}).Command();
  b.String("FindActionName", nullptr, &G::SetFindActionName).Command();
  b.Boolean("ActualVisible", &G::GetActualVisible, &G::SetActualVisible).StoredNever();
  b.String("ActualScript", &G::GetActualScript, &G::SetActualScript).StoredNever();
  // A write is accepted and ignored, since the tool follows from the actual action.
  b.Element<TTool>("ActualTool", &G::GetActualTool, [](G&, TTool*) {}).StoredNever();
  b.Integer("ActualImageIndex", &G::GetActualImageIndex, &G::SetActualImageIndex).StoredNever();
  b.String("ActualCaption", &G::GetActualCaption, &G::SetActualCaption).StoredNever();
  b.String("ActualHint", &G::GetActualHint, &G::SetActualHint).StoredNever();
  b.String("ActualShortCut", &G::GetActualShortCut, &G::SetActualShortCut).StoredNever();
}

void TExtendedLinkToolGroup::SetActionList(TActionList* list) {
  // Setting the same list again keeps the existing tools instead of creating them anew.
  if (list == action_list_.Get()) return;
  if (action_list_.Get()) SetEmpty(true);
  action_list_ = list;
  if (!list) return;
  TExtendedLinkTool* link = ext_link_tool_.Get();
  for (TAction* action : list->Actions()) {
    auto* tool_action = dynamic_cast<TToolAction*>(action);
    if (!tool_action) continue;
    tool_action->CreateTool();
    // Read after CreateTool, which is what provides the tool; an action that still has none is
    // passed over.
    TTool* tool = tool_action->Tool();
    if (!tool) continue;
    AddTool(tool);
    if (auto* device_tool = dynamic_cast<TDeviceTool*>(tool); device_tool && link)
      device_tool->SetDevice(link->GetDevice());
    // The action can outlive the group, so its handler holds a weak reference and does nothing
    // once the group is gone.
    TWeakRef<TExtendedLinkToolGroup> self = this;
    tool_action->OnExecute = [self](TComponent& sender) {
      if (TExtendedLinkToolGroup* group = self.Get()) group->ActionExecute(sender);
    };
    // The index test keeps a tool from being listed twice. A monitor tool then belongs to both the
    // group and the monitors, so emptying the group does not end it.
    if (TTechnology* monitors = link ? link->GetMonitors() : nullptr;
        tool_action->UlmarMonitor && monitors && monitors->GetTools()->IndexOf(tool) < 0)
      monitors->AddTool(tool);
  }
  TTechnology::SetActiveTool(nullptr);
}

TAction* TExtendedLinkToolGroup::FindActionByTool(TTool* tool) {
  TActionList* list = action_list_.Get();
  if (!list || !tool) return nullptr;
  for (TAction* action : list->Actions())
    if (auto* tool_action = dynamic_cast<TToolAction*>(action);
        tool_action && tool_action->Tool() == tool)
      return action;
  return nullptr;
}

void TExtendedLinkToolGroup::SetEmpty(bool empty) {
  // Passing false does nothing; a group is filled through its tools, not through this switch.
  if (!empty) return;
  actual_action_ = nullptr;
  // The active tool is cleared before the tools are freed, so that the group does not keep a freed
  // one active.
  TTechnology::SetActiveTool(nullptr);
  if (TTools* tools = KnownTools())
    while (!tools->NoElements()) tools->FreeElementIndex(tools->ElementsCount() - 1);
}

void TExtendedLinkToolGroup::ActionExecute(TComponent& sender) {
  auto* action = dynamic_cast<TToolAction*>(&sender);
  if (!action || !action->Tool()) return;
  // Nothing is switched here. The active tool changes when the link tool gets this message in
  // on_tm_ToolSelected.
  PostMsgToOwners(tm_ToolSelected, action->Tool(), false);
}

void TExtendedLinkToolGroup::SetFindActionName(const std::string& name) {
  // Cleared first, so a name that matches no action leaves none selected. The Actual getters then
  // return false, an empty string, null or -1, and the setters do nothing.
  actual_action_ = nullptr;
  if (TActionList* list = action_list_.Get())
    for (TAction* action : list->Actions())
      if (AnsiSameText(action->Name(), name)) {
        actual_action_ = action;
        return;
      }
}

bool TExtendedLinkToolGroup::GetActualVisible() {
  return ActualAction() && ActualAction()->Visible();
}
void TExtendedLinkToolGroup::SetActualVisible(bool visible) {
  if (TAction* a = ActualAction()) a->SetVisible(visible);
}
std::string TExtendedLinkToolGroup::GetActualScript() {
  auto* a = dynamic_cast<TScriptAction*>(ActualAction());
  return a ? a->Script : std::string();
}
void TExtendedLinkToolGroup::SetActualScript(const std::string& script) {
  if (auto* a = dynamic_cast<TScriptAction*>(ActualAction())) a->Script = script;
}
TTool* TExtendedLinkToolGroup::GetActualTool() {
  auto* a = dynamic_cast<TToolAction*>(ActualAction());
  return a ? a->Tool() : nullptr;
}
int32_t TExtendedLinkToolGroup::GetActualImageIndex() {
  return ActualAction() ? ActualAction()->ImageIndex : -1;
}
void TExtendedLinkToolGroup::SetActualImageIndex(int32_t index) {
  if (TAction* a = ActualAction()) a->ImageIndex = index;
}
std::string TExtendedLinkToolGroup::GetActualCaption() {
  return ActualAction() ? ActualAction()->Name() : std::string();
}
void TExtendedLinkToolGroup::SetActualCaption(const std::string& caption) {
  if (TAction* a = ActualAction()) a->SetCaption(caption);
}
std::string TExtendedLinkToolGroup::GetActualHint() {
  return ActualAction() ? ActualAction()->Hint() : std::string();
}
void TExtendedLinkToolGroup::SetActualHint(const std::string& hint) {
  if (TAction* a = ActualAction()) a->SetHint(hint);
}
std::string TExtendedLinkToolGroup::GetActualShortCut() {
  return ActualAction() ? ShortCutToText(ActualAction()->ShortCut()) : std::string();
}
void TExtendedLinkToolGroup::SetActualShortCut(const std::string& text) {
  if (TAction* a = ActualAction()) a->SetShortCut(TextToShortCut(text));
}

void TExtendedLinkToolGroup::HandleMessage(TUlmarMessage*& message, bool& handled) {
  const int owners = GetOwnersCount();
  // The message is passed by reference and an owner may clear it, so it is tested again before
  // each owner.
  for (int i = 0; i < owners && !handled && message; ++i)
    if (TEntity* owner = GetOwnerEntity(i)) owner->HandleMessage(message, handled);
  // Set whatever the owners answered, so the caller does not carry on with a message that has
  // already gone up the chain.
  handled = true;
}

// ---- the link tool ----

void TExtendedLinkTool::DescribeProperties(PropertyBuilder<TExtendedLinkTool>& b) {
  using L = TExtendedLinkTool;
  b.String("Text", &L::GetText, &L::SetText).StoredNever();
  b.Element<TTools>("Groups", &L::GetGroups, [](L&, TTools*) {}).StoredNever();
  b.String("NewGroupName", nullptr, &L::SetNewGroupName).Command();
  b.Element<TExtendedLinkToolGroup>("LinkTools", &L::GetLinkTools, nullptr).StoredNever();
  b.Element<TTechnology>("Monitors", &L::GetMonitors, nullptr).StoredNever();
  b.Element<TTechnology>("FrameSelectors", &L::GetFrameSelectors, nullptr).StoredNever();
}

// Returns the group the field refers to, or makes and names one. The field is only a weak
// reference: it is AddTool that places the group among the link tool's own, and a group that has
// been freed is made again at the next call.
TTechnology* TExtendedLinkTool::Group(TWeakRef<TTechnology>& field, const char* name, bool link) {
  if (TTechnology* group = field.Get()) return group;
  TTechnology* group = nullptr;
  if (link) {
    auto* tools = New<TExtendedLinkToolGroup>();
    tools->SetExtLinkTool(this);
    group = tools;
  } else {
    group = New<TTechnology>();
  }
  group->SetName(name);
  TTechnology::AddTool(group);
  field = group;
  return group;
}

TExtendedLinkToolGroup* TExtendedLinkTool::GetLinkTools() {
  // The static cast holds because link_tools_ is set only by this call, where the true argument
  // makes Group create a TExtendedLinkToolGroup.
  return static_cast<TExtendedLinkToolGroup*>(Group(link_tools_, "LINKTOOLS", true));
}
TTechnology* TExtendedLinkTool::GetMonitors() { return Group(monitors_, "MONITORS", false); }
TTechnology* TExtendedLinkTool::GetFrameSelectors() {
  return Group(frame_selectors_, "FRAMESELECTORS", false);
}

void TExtendedLinkTool::SetNewGroupName(const std::string& name) {
  if (TTools* tools = KnownTools())
    for (int i = 0; i < tools->ElementsCount(); ++i)
      if (AnsiSameText(tools->Get(i)->GetName(), name)) return;
  auto* group = New<TExtendedLinkToolGroup>();
  group->SetName(name);
  TTechnology::AddTool(group);
}

TExtendedLinkToolGroup* TExtendedLinkTool::GetActiveGroup() {
  // The monitors and frame selectors are plain technologies, so neither would count as the active
  // group; the result is then null.
  return dynamic_cast<TExtendedLinkToolGroup*>(TTechnology::GetActiveTool());
}

TTool* TExtendedLinkTool::GetActiveTool() {
  TExtendedLinkToolGroup* group = GetActiveGroup();
  return group ? group->GetActiveTool() : nullptr;
}

namespace {
// A tool may have several owners. The search is for the group class, so a monitor tool resolves to
// its action group and not to the monitors' plain technology.
TExtendedLinkToolGroup* GroupOf(TTool* tool) {
  return tool ? dynamic_cast<TExtendedLinkToolGroup*>(
                    tool->FindClassInOwners(TExtendedLinkToolGroup::StaticClass()))
              : nullptr;
}
void CheckAction(TAction* action, bool checked) {
  if (action) action->SetChecked(checked);
}
}  // namespace

void TExtendedLinkTool::SetActiveTool(TTool* tool) {
  if (!tool) {
    // Only the link tool's level is cleared; the group itself still remembers its own active tool.
    SetActiveGroup(nullptr);
    return;
  }
  TExtendedLinkToolGroup* group = GroupOf(tool);
  if (!group) {
    PostProtocolText("Tool " + tool->GetName() + " is not component of " + GetName());
    return;
  }
  SetActiveGroup(group);
  // The qualified call sets the group's active tool directly, without going through an override.
  group->TTechnology::SetActiveTool(tool);
}

void TExtendedLinkTool::on_tm_ShowText(TUlmarMessage*& message, bool& handled) {
  if (auto* text = dynamic_cast<TUlmarTextMessage*>(message)) {
    SetText(text->Text);
    handled = true;
  }
}

// Needs a message that is not null, which HandleMessage ensures. Only a completed switch sets
// handled; a command, a refusal, a reselected tool and an empty selection return earlier and leave
// it as it was.
void TExtendedLinkTool::on_tm_ToolSelected(TUlmarMessage*& message, bool& handled) {
  auto* tool = dynamic_cast<TTool*>(message->Data.Get());
  // The old group, action and tool are read before anything changes, because the switch below
  // overwrites all three.
  TExtendedLinkToolGroup* active_group = GetActiveGroup();
  TAction* group_action = active_group ? active_group->ActualAction() : nullptr;
  auto* old = dynamic_cast<TInterfaceTool*>(GetActiveTool());
  if (!tool) {
    if (old) CheckAction(group_action, false);
    SetActiveGroup(nullptr);
    SetCursor(0);
    return;
  }
  TExtendedLinkToolGroup* group = GroupOf(tool);
  if (!group) {
    PostProtocolText("Tool: " + tool->GetName() + " is not component of " + GetName());
    return;
  }
  TAction* action = group->FindActionByTool(tool);
  auto* next = dynamic_cast<TInterfaceTool*>(tool);
  if (!next) {  // a command runs once with its button down
    CheckAction(action, true);
    tool->DoIt();
    CheckAction(action, false);
    // A command does not replace the active tool, so that tool's action is shown as checked again.
    if (old) CheckAction(group_action, true);
    return;
  }
  // Example: A and B allow flash tools, Y and Z can be flash tools. A to Z is flash_in: A is
  // suspended, not deactivated. Z back to A is flash_back, and A resumes. Z to B is leave_flash,
  // which ends both Z and the waiting A. Z to Y is flash_swap: only Z ends and A now waits for Y.
  // Any other pair is plain.
  enum class Switch { plain, flash_in, flash_back, leave_flash, flash_swap } kind = Switch::plain;
  TInterfaceTool* partner = old ? old->GetFlashTool() : nullptr;
  if (old) {
    CheckAction(group_action, false);
    // Selecting the active tool again only restores its check mark; it is not deactivated or
    // activated a second time.
    if (next == old) {
      CheckAction(group_action, true);
      return;
    }
    // The order of these tests matters: a pair that fits several cases takes the first, so
    // flash_in wins whenever the old tool allows a flash tool and the new one can be it.
    if (old->AllowFlash && next->CanBeFlash)
      kind = Switch::flash_in;
    else if (old->CanBeFlash && partner && next->AllowFlash && next == partner)
      kind = Switch::flash_back;
    else if (old->CanBeFlash && partner && next->AllowFlash)
      kind = Switch::leave_flash;
    else if (old->CanBeFlash && partner && next->CanBeFlash)
      kind = Switch::flash_swap;
    // On flash_in the old tool is only suspended, so it is not asked whether it may be
    // deactivated.
    if (kind != Switch::flash_in) {
      // The waiting partner is asked only for leave_flash, the one case that ends it as well. That
      // case requires a partner, so the pointer is not null here.
      const bool partner_agrees = kind != Switch::leave_flash || partner->IsPossibleToDeactivate();
      if (!partner_agrees || !old->IsPossibleToDeactivate()) {
        // After a refusal the new action ends unchecked and the old one checked. No flash link,
        // active tool or device has been changed yet, which is why the question comes before the
        // switch below.
        CheckAction(action, true);
        CheckAction(action, false);
        CheckAction(group_action, true);
        return;
      }
    }
    switch (kind) {
      case Switch::flash_in:
        old->SetFlashTool(next);
        next->SetFlashTool(old);
        old->StartFlashTool();
        break;
      case Switch::flash_swap:
        // Both directions are relinked, so that a later return from the new flash tool to the
        // partner is recognised as flash_back.
        next->SetFlashTool(partner);
        partner->SetFlashTool(next);
        break;
      case Switch::flash_back:
        old->SetFlashTool(nullptr);
        next->SetFlashTool(nullptr);
        break;
      default: break;
    }
  }
  if (action) {
    CheckAction(action, true);
    std::string text = action->Hint();
    // Marks a flash tool in the text: the hint "Zoom" is shown as "Zoom > F".
    if (kind == Switch::flash_in || kind == Switch::flash_swap) text += " > F";
    SetText(text);
  }
  // Stored even when null, so that the next switch does not uncheck the action of a tool used
  // earlier in this group.
  group->SetActualAction(action);
  if (old) {
    // The suspended partner is deactivated before the flash tool that was laid over it.
    if (kind == Switch::leave_flash) partner->On_DeActivate();
    if (kind != Switch::flash_in) old->On_DeActivate();
  }
  // Reset before the new tool starts, so that a cursor it asks for during activation is not
  // overwritten.
  SetCursor(0);
  // Done before activation, so that GetActiveTool already returns the new tool while On_Activate
  // or EndFlashTool runs.
  SetActiveTool(next);
  if (kind == Switch::flash_back) {
    // The tool was only suspended, so it resumes with the device and input it had instead of being
    // activated afresh.
    next->EndFlashTool();
  } else {
    next->SetDevice(GetDevice());
    next->SetInput(GetInput());
    next->On_Activate();
  }
  handled = true;
}

void TExtendedLinkTool::ReportSubToolFailure(TTool* tool, const char* what) {
  // The tool may be null when the failure came before one was reached; the name is then left
  // empty.
  PostProtocolText(std::string("Nástroj ") + (tool ? tool->GetName() : std::string()) + ": " +
                   what);
}

// The incoming value of handled is discarded. A monitor that handles the message keeps it from the
// link tool itself, but not from the other monitors or the active sub-tool.
void TExtendedLinkTool::HandleMessage(TUlmarMessage*& message, bool& handled) {
  handled = false;
  if (!message) return;
  // Tracks the tool being called, so that the handlers below can name the one that failed.
  TTool* current = nullptr;
  try {
    TTechnology* monitors = GetMonitors();
    if (TTools* list = monitors->GetNoTools() ? nullptr : monitors->GetTools())
      for (int i = 0; i < list->ElementsCount() && message; ++i)
        if (auto* monitor = dynamic_cast<TTool*>(list->Get(i))) {
          current = monitor;
          // Each monitor gets a fresh flag, so it does not see that an earlier one has handled the
          // message; the answers are joined afterwards.
          bool seen = false;
          monitor->HandleMessage(message, seen);
          handled = handled || seen;
        }
    current = GetActiveTool();
    if (current && message && message->Message != tm_Review && message->Message != tm_Cursor)
      current->HandleMessage(message, handled);
  } catch (const std::exception& e) {
    // A failure in a monitor also skips the remaining monitors and the active sub-tool for this
    // message. Unless it was already handled, the message then goes on to the link tool.
    ReportSubToolFailure(current, e.what());
  } catch (...) {
    ReportSubToolFailure(current, "neznámá chyba");
  }
  if (handled || !message) return;
  TInterfaceTool::HandleMessage(message, handled);
  if (handled || !message) return;
  // Reached only when the inherited handling left the message open, so these two kinds act as a
  // fallback.
  if (message->Message == tm_ToolSelected)
    on_tm_ToolSelected(message, handled);
  else if (message->Message == tm_ShowText)
    on_tm_ShowText(message, handled);
}

}  // namespace ulmar
