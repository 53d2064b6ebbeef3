#pragma once
// The stand-alone map window: an extended form tool with a window of its own (a menu bar,
// the map frame and a status bar of two panels) whose map is driven by the graphic link tool
// it holds, so the window draws, zooms, shifts and takes its keys as the host's map frame
// does. It adds a lower limit of the scale for fitting an element, status texts in its
// status bar, and frees its window when it quits.
#include <string>

#include "shell/links/graphic_link_tool.h"
#include "shell/map_window/extended_form.h"

namespace ulmar {

class TGraphic_Form : public TExtendedULMAR_Form {
public:
  explicit TGraphic_Form(TComponent* owner = nullptr);

  TMenuBar* MenuBar1 = nullptr;  // in TopBar, flat, captions shown
  TUlmarGraphic_Frame* Map = nullptr;
};

class TGraphicForm : public TExtendedFormTool {
  ULMAR_CLASS(TGraphicForm, TExtendedFormTool)

  double MinScale = 0;  // 0 or less: no lower limit

  // The window, then the map tool bound to its frame.
  void AfterConstruction() override;
  void CreateForm() override;
  TExtendedLinkTool* CreateLinkTool() override { return New<TGraphicLinkTool>(); }

  TGraphic_Form* GraphicForm() const;
  TGraphicLinkTool* Map() const { return dynamic_cast<TGraphicLinkTool*>(LinkTool()); }

  void SetInput(TElement* element) override;
  // Shows the window with its group bars and draws the map.
  void DoIt() override;
  void SetVisible(bool visible) override;

  // True frees the window.
  void SetFreeForm(bool free);
  // Fits the element, not beyond MinScale.
  void SetElementForProjection(TElement* element);

  void on_tm_QuitTask(TUlmarMessage*& message, bool& handled) override;
  // The map that ended its quit is freed, and the window with the tool's own quit.
  void on_tm_EndTask(TUlmarMessage*& message, bool& handled) override;

  static void DescribeProperties(PropertyBuilder<TGraphicForm>& b);
};

}  // namespace ulmar
