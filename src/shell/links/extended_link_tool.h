#pragma once
// The base of the map frame's controller: sub-tools in named groups, monitor tools that see
// every message, frame selectors, and the routing of each message through the monitors, the
// active sub-tool and the tool itself. A group can be filled from an action list, one
// sub-tool per tool action; the action of the active sub-tool stays checked.
#include <string>

#include "platform/gui/actions.h"
#include "shell/tools/interface_tool.h"

namespace ulmar {

class TExtendedLinkTool;

class TExtendedLinkToolGroup : public TTechnology {
  ULMAR_CLASS(TExtendedLinkToolGroup, TTechnology)

  TAction* ActualAction() const { return actual_action_.Get(); }
  void SetActualAction(TAction* action) { actual_action_ = action; }
  TActionList* ActionList() const { return action_list_.Get(); }
  // Empties the group, then each tool action of the list makes its tool, which joins the
  // group (and the monitors when the action asks), draws on the link tool's device and is
  // selected when its action runs.
  void SetActionList(TActionList* list);
  TExtendedLinkTool* ExtLinkTool() const { return ext_link_tool_.Get(); }
  void SetExtLinkTool(TExtendedLinkTool* tool) { ext_link_tool_ = tool; }
  // The first tool action of the list holding the tool; none without a list or match.
  TAction* FindActionByTool(TTool* tool);
  // Frees the group's tools; a tool that another owner keeps survives there.
  void SetEmpty(bool empty);
  bool GetEmpty() { return GetNoTools(); }
  // Posts kind 4 with the action's tool to the group's owners.
  void ActionExecute(TComponent& sender);
  void SetFindActionName(const std::string& name);

  bool GetActualVisible();
  void SetActualVisible(bool visible);
  std::string GetActualScript();
  void SetActualScript(const std::string& script);
  TTool* GetActualTool();
  int32_t GetActualImageIndex();
  void SetActualImageIndex(int32_t index);
  std::string GetActualCaption();
  void SetActualCaption(const std::string& caption);
  std::string GetActualHint();
  void SetActualHint(const std::string& hint);
  std::string GetActualShortCut();
  void SetActualShortCut(const std::string& text);

  // Up the owner chain until an owner handles it.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;
  // Groups are not built from tool models.
  void CreateSelfByModel() override {}
  TTool* CreateToolByModel(TToolModel*) override { return nullptr; }

  static void DescribeProperties(PropertyBuilder<TExtendedLinkToolGroup>& b);

private:
  TComponentRef<TAction> actual_action_;
  TComponentRef<TActionList> action_list_;
  TWeakRef<TExtendedLinkTool> ext_link_tool_;
};

class TExtendedLinkTool : public TInterfaceTool {
  ULMAR_CLASS(TExtendedLinkTool, TInterfaceTool)

  // Each made on first use and held as one of the groups.
  TExtendedLinkToolGroup* GetLinkTools();
  TTechnology* GetMonitors();
  TTechnology* GetFrameSelectors();
  TTools* GetGroups() { return GetTools(); }
  // An empty group of that name unless one exists (any letter case).
  void SetNewGroupName(const std::string& name);

  TExtendedLinkToolGroup* GetActiveGroup();
  void SetActiveGroup(TExtendedLinkToolGroup* group) { TTechnology::SetActiveTool(group); }
  TTool* GetActiveFrameSelector() { return GetFrameSelectors()->GetActiveTool(); }
  void SetActiveFrameSelector(TTool* tool) { GetFrameSelectors()->SetActiveTool(tool); }

  // The active group's active tool.
  TTool* GetActiveTool() override;
  // The tool's group becomes active and the tool its active one; a tool of no group is
  // written to the protocol and changes nothing.
  void SetActiveTool(TTool* tool) override;

  virtual std::string GetText() { return {}; }
  virtual void SetText(const std::string&) {}
  virtual void RemoveLinkTools() { GetLinkTools()->SetEmpty(true); }
  // Switches the active sub-tool to the message's data, flash tools included.
  virtual void on_tm_ToolSelected(TUlmarMessage*& message, bool& handled);
  virtual void on_tm_ShowText(TUlmarMessage*& message, bool& handled);
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}

  // Monitors, then the active sub-tool (not kinds 34 and 77), then the tool itself.
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;

  static void DescribeProperties(PropertyBuilder<TExtendedLinkTool>& b);

private:
  TTechnology* Group(TWeakRef<TTechnology>& field, const char* name, bool link);
  // Hands a failure of a sub-tool to the protocol; the message goes on.
  void ReportSubToolFailure(TTool* tool, const char* what);

  TWeakRef<TTechnology> link_tools_;
  TWeakRef<TTechnology> monitors_;
  TWeakRef<TTechnology> frame_selectors_;
};

}  // namespace ulmar
