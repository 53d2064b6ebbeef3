#pragma once
// The map-manager frame (a drop-down list of the thematic maps and a button with a menu,
// which switches the map shown) and the thematic-maps editor (the maps listed, one frame per
// layer of the selected map, where layers are switched on and off and get their colours,
// line options and label properties). Edits take effect on the layers at once.
#include <string>

#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/forms.h"
#include "platform/gui/menus.h"
#include "platform/gui/views.h"
#include "render/thematic/thematic_maps.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

class TMapManager_Frame : public TFrame {
public:
  explicit TMapManager_Frame(TComponent* owner);

  TComboBox* Combo = nullptr;
  TButton* SpeedButton1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
};

class TMapManagerFrame : public TUlmarFrame {
  ULMAR_CLASS(TMapManagerFrame, TUlmarFrame)

  // The scripts of the menu, run by the main tool.
  static constexpr const char* kNewMapsScript = "QOV\\NewMaps.KEL";
  static constexpr const char* kSwitchOffScript = "QOV\\Maps_Actual_SwitchOff.KEL";
  static constexpr const char* kSwitchOnScript = "QOV\\Maps_Actual_SwitchOn.KEL";

  void CreateFrame() override;
  TMapManager_Frame* ManagerFrame() const { return dynamic_cast<TMapManager_Frame*>(Frame()); }

  TThematicMaps* GetMaps() const { return maps_.Get(); }
  // Refills the list and switches the display to the set's map once.
  void SetMaps(TThematicMaps* maps);
  // Switches to the map selected in the list.
  void SetMapChange(bool value);
  // Opens the thematic-maps editor on the maps.
  void SetSetting(bool value);
  // The menu's switch actions: their script, the pending messages twice, the editor.
  void SwitchAll(bool on);

  static void DescribeProperties(PropertyBuilder<TMapManagerFrame>& b);

private:
  TWeakRef<TThematicMaps> maps_;
  bool setting_maps_ = false;
};

// One layer or one layer link (every thematic layer among its children).
class TThematicLayerEditor_Frame : public TFrame {
public:
  explicit TThematicLayerEditor_Frame(TComponent* owner);

  TLabel* l_LayerName = nullptr;
  TCheckBox* cb_Active = nullptr;
  TPanel* ColorPanel = nullptr;
  TCheckBox* cb_UseColor = nullptr;
  TColorDialog* ColorDialog = nullptr;  // the form's

  TElement* Element() const { return element_.Get(); }
  // Fills the frame from the layer or link; anything else hides the check boxes and colour.
  virtual void SetElement(TElement* element);
  // The layer the frame shows: the layer, or a link's first thematic layer.
  TThematicLayer* Layer();
  // The layers an edit changes: the layer, or every thematic layer of the link.
  std::vector<TThematicLayer*> Layers();
  // Clicking the colour panel.
  void ChooseColor();

protected:
  virtual void Fill(TThematicLayer* layer);
  bool updating_ = false;

private:
  TWeakRef<TElement> element_;
};

class TThematicLinesLayerEditor_Frame : public TThematicLayerEditor_Frame {
public:
  explicit TThematicLinesLayerEditor_Frame(TComponent* owner);

  TCheckBox* cb_LinePoints = nullptr;
  TCheckBox* cb_SimpleLines = nullptr;
  TCheckBox* cb_Barva0 = nullptr;

protected:
  void Fill(TThematicLayer* layer) override;
};

class TThematicLayerTextEditor_Frame : public TThematicLayerEditor_Frame {
public:
  explicit TThematicLayerTextEditor_Frame(TComponent* owner);

  TComboBox* Combo = nullptr;
  TEdit* ed_PropName = nullptr;
  TEdit* ed_Size = nullptr;

protected:
  void Fill(TThematicLayer* layer) override;
};

class TThematicMapsEditor_Form : public TULMARForm {
public:
  explicit TThematicMapsEditor_Form(TComponent* owner = nullptr);

  TListView* MapList = nullptr;
  TScrollBox* LayerPanel = nullptr;
  TColorDialog* ColorDialog = nullptr;
  TButton* b_ReView = nullptr;
  TButton* b_Close = nullptr;
  std::string AddCaption;

  // Shows the map's layers, one frame each, the first child uppermost.
  void ShowMap(TThematicMap* map);
  std::vector<TThematicLayerEditor_Frame*> LayerFrames() const;
};

class TThematicMapsEditor : public TUlmarDialog {
  ULMAR_CLASS(TThematicMapsEditor, TUlmarDialog)

  bool DirectPost = false;
  std::string AddCaption;

  void CreateForm() override;
  TThematicMapsEditor_Form* EditorForm() const;
  // With a set of maps as Input: the list filled and its map shown, then the dialog modally.
  void DoIt() override;

  TTool* GetPostTool() const { return post_tool_.Get(); }
  void SetPostTool(TTool* tool) { post_tool_ = tool; }
  // Asks the post tool (or its owners) to redraw.
  void SetReView(bool value);

  static void DescribeProperties(PropertyBuilder<TThematicMapsEditor>& b);

private:
  TWeakRef<TTool> post_tool_;
};

void RegisterThematicEditorClasses();

}  // namespace ulmar
