/*
 * Lets the user pick the thematic map shown and edit its layers. The manager tool fills a
 * drop-down list from a set of maps, stores the chosen name in the set and posts messages to its
 * owners; it also opens the editor dialog, which builds one frame per editable child of a map. The
 * frames write straight to the layers, and the editor's redraw request goes back through its post
 * tool. Tools and elements are reached by weak references or handles, since they may vanish while
 * a window is open, and flags keep filling the controls apart from edits by the user.
 */
#include "shell/thematic/thematic_editors.h"

#include <algorithm>

#include "model/core/class_registry.h"
#include "model/core/message_kinds.h"
#include "model/core/property_text.h"
#include "model/core/world_hooks.h"
#include "model/text/text_helpers.h"
#include "platform/numbers/float_text.h"
#include "platform/text/text_case.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TMapManagerFrame, "thematic_editors")
ULMAR_DEFINE_CLASS(TThematicMapsEditor, "thematic_editors")

namespace {

// The owner makes the control and the parent shows it, with left and top counted inside the
// parent.
template <class T>
T* Placed(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width,
          int height) {
  T& made = owner->Create<T>(name);
  made.SetParent(parent);
  made.SetBounds(left, top, width, height);
  return &made;
}

// The size is fixed at 110 by 20; a box without a caption is narrowed by its caller.
TCheckBox* Check(TFrame* frame, const char* name, const char* caption, int left, int top) {
  auto* box = Placed<TCheckBox>(frame, frame, name, left, top, 110, 20);
  box->SetCaption(caption);
  return box;
}

}  // namespace

// ---- the map-manager frame ----

TMapManager_Frame::TMapManager_Frame(TComponent* owner) : TFrame(owner) {
  SetName("MapManager_Frame");
  SetBounds(0, 0, 260, 26);
  Combo = Placed<TComboBox>(this, this, "Combo", 2, 2, 220, 22);
  // The user can pick from the list but not type, so the text shown is one of the maps' names.
  Combo->Style = TComboBoxStyle::csDropDownList;
  Combo->DropDownCount = 20;
  Combo->SetHint("Výběr mapy pro zobrazení");
  SpeedButton1 = Placed<TButton>(this, this, "SpeedButton1", 226, 2, 24, 22);
  SpeedButton1->SetCaption("...");
  SpeedButton1->SetHint("Nastavení map a zobrazení vrstev");
  PopupMenu1 = &Create<TPopupMenu>("PopupMenu1");
  TMenuItem& items = PopupMenu1->Items();
  // CreateFrame finds these items by their captions, not by their names, and uses the result
  // unchecked: a caption changed here must be changed there too.
  items.Add("N_Setting", "Nastavení vrstev");
  items.Add("N_SwitchOff", "Vypnout všechny vrstvy");
  items.Add("N_SwitchOn", "Zapnout všechny vrstvy");
  items.Add("N_NewMaps", "Obnovit mapy");
  // One menu serves both controls: a right click on the list offers the same actions as the
  // button.
  SpeedButton1->PopupMenu = PopupMenu1;
  Combo->PopupMenu = PopupMenu1;
}

void TMapManagerFrame::CreateFrame() {
  auto* frame = new TMapManager_Frame(nullptr);
  SetFrame(frame);
  // The handlers reach the tool by its handle: the frame may outlive it in a window.
  TWeakRef<TMapManagerFrame> self = this;
  // Wraps an action into an event handler that looks the tool up at each event and does nothing
  // once it is gone. The lambdas take the tool as a parameter, so none of them captures this.
  auto run = [self](auto action) {
    return [self, action](TComponent&) {
      if (TMapManagerFrame* tool = self.Get()) action(*tool);
    };
  };
  frame->Combo->OnChange = run([](TMapManagerFrame& t) { t.SetMapChange(true); });
  frame->Combo->OnDblClick = run([](TMapManagerFrame& t) { t.SetSetting(true); });
  frame->SpeedButton1->OnClick = run([](TMapManagerFrame& t) { t.SetSetting(true); });
  TMenuItem& items = frame->PopupMenu1->Items();
  items.Find("Nastavení vrstev")->OnClick = run([](TMapManagerFrame& t) { t.SetSetting(true); });
  items.Find("Vypnout všechny vrstvy")->OnClick =
      run([](TMapManagerFrame& t) { t.SwitchAll(false); });
  items.Find("Zapnout všechny vrstvy")->OnClick =
      run([](TMapManagerFrame& t) { t.SwitchAll(true); });
  // The script is posted, not run here; the handler returns before the maps are renewed.
  items.Find("Obnovit mapy")->OnClick =
      run([](TMapManagerFrame& t) { t.PostTextMsg(tm_Run, kNewMapsScript, nullptr); });
}

void TMapManagerFrame::SetMaps(TThematicMaps* maps) {
  maps_ = maps;
  TMapManager_Frame* frame = ManagerFrame();
  // The set is already kept at this point, so GetMaps answers even without a frame to show it.
  if (!frame) return;
  TComboBox* combo = frame->Combo;
  combo->ClearItems();
  // Stays -1 when no map bears the set's name; SetMapChange then finds no chosen map and posts
  // nothing.
  int selected = -1;
  if (maps)
    for (int i = 0; i < maps->ElementsCount(); ++i)
      if (auto* map = dynamic_cast<TThematicMap*>(maps->Get(i))) {
        // The count before adding is the index this map is about to get. Children that are no maps
        // take no place: for a map, another element and a map, the second map gets 1, not 2.
        if (map->GetName() == maps->MapName) selected = combo->Items().Count();
        combo->AddItem(map->GetName());
      }
  // The set's own map is selected, so its name equals MapName; the flag gets SetMapChange past its
  // test for an unchanged map, and the display is switched anyway.
  setting_maps_ = true;
  combo->SetItemIndex(selected);
  SetMapChange(true);
  setting_maps_ = false;
}

void TMapManagerFrame::SetMapChange(bool value) {
  TThematicMaps* maps = GetMaps();
  TMapManager_Frame* frame = ManagerFrame();
  if (!value || !maps || !frame) return;
  // The list holds the maps only, in the set's order.
  const int index = frame->Combo->ItemIndex();
  TThematicMap* chosen = nullptr;
  // n grows only on a map, because the cast is tested first, and so follows the list's index and
  // not the child's. With index 1 and the children map, other, map, the third child is chosen.
  for (int i = 0, n = 0; i < maps->ElementsCount() && !chosen; ++i)
    if (auto* map = dynamic_cast<TThematicMap*>(maps->Get(i)); map && n++ == index) chosen = map;
  if (!chosen) return;
  // Picking the map already shown again causes no redraw.
  if (!setting_maps_ && AnsiSameText(chosen->GetName(), maps->MapName)) return;
  // Stored before the messages go out, so that their receivers read the new name from the set.
  maps->MapName = chosen->GetName();
  // Processing messages may free this tool; the weak reference is tested before the tool is used
  // again.
  const TWeakRef<TMapManagerFrame> self = this;
  PostMsgToOwners(tm_ChangeThematic, nullptr, false);
  // The change of map is handled before the redraw is posted, so the redraw does not meet the old
  // map.
  ProcessPendingMessages();
  if (self.Get()) PostMsgToOwners(tm_BreakAndReview, nullptr, false);
}

void TMapManagerFrame::SetSetting(bool value) {
  if (!value) return;
  // The editor lives for this one call: DoIt returns when the dialog is closed, and the pointer
  // then lets the editor go.
  ElementPtr<TThematicMapsEditor> editor(New<TThematicMapsEditor>());
  editor->SetInput(GetMaps());
  // With DirectPost left false, a redraw asked for in the editor goes to the owners of this tool.
  editor->SetPostTool(this);
  editor->DoIt();
}

void TMapManagerFrame::SwitchAll(bool on) {
  PostTextMsg(tm_Run, on ? kSwitchOnScript : kSwitchOffScript, nullptr);
  const TWeakRef<TMapManagerFrame> self = this;
  // The script was merely posted, so messages are processed before the editor opens and can show
  // the layers as switched. The tool may be gone afterwards, hence the test below.
  ProcessPendingMessages();
  ProcessPendingMessages();
  if (self.Get()) SetSetting(true);
}

void TMapManagerFrame::DescribeProperties(PropertyBuilder<TMapManagerFrame>& b) {
  using T = TMapManagerFrame;
  b.Element<TThematicMaps>("Maps", &T::GetMaps, &T::SetMaps).StoredNever();
  // These two have no getter: writing true performs the action and writing false does nothing.
  b.Boolean("MapChange", nullptr, &T::SetMapChange).Command();
  b.Boolean("Setting", nullptr, &T::SetSetting).Command();
}

// ---- the layer frames ----

TThematicLayerEditor_Frame::TThematicLayerEditor_Frame(TComponent* owner) : TFrame(owner) {
  SetBounds(0, 0, 360, 28);
  l_LayerName = Placed<TLabel>(this, this, "l_LayerName", 4, 4, 120, 20);
  cb_Active = Check(this, "cb_Active", "", 128, 4);
  cb_Active->SetWidth(20);
  ColorPanel = Placed<TPanel>(this, this, "ColorPanel", 152, 2, 50, 22);
  ColorPanel->SetCaption("COLOR");
  cb_UseColor = Check(this, "cb_UseColor", "Použít barvu", 206, 4);
  OnDragOver = [](TComponent&, TComponent*, int, int, bool& accept) { accept = true; };
  cb_Active->OnClick = [this](TComponent&) {
    if (updating_) return;
    // The box says active while the layer stores the opposite, hence the negation. For a link, all
    // its layers take the box's state.
    for (TThematicLayer* layer : Layers()) layer->SwitchedOff = !cb_Active->Checked();
  };
  ColorPanel->OnClick = [this](TComponent&) { ChooseColor(); };
  // The panel's colour is written along with the flag, so the layers take the colour the user
  // sees. In a link whose layers differ in colour, this makes them alike.
  cb_UseColor->OnClick = [this](TComponent&) {
    if (updating_) return;
    for (TThematicLayer* layer : Layers()) {
      layer->SetUseColor(cb_UseColor->Checked());
      layer->SetColor(static_cast<int32_t>(ColorPanel->Color()));
    }
  };
}

void TThematicLayerEditor_Frame::SetElement(TElement* element) {
  element_ = element;
  l_LayerName->SetCaption(element ? element->GetName() : std::string());
  const bool editable =
      dynamic_cast<TThematicLayer*>(element) || dynamic_cast<TThematicConnection*>(element);
  cb_Active->SetVisible(editable);
  ColorPanel->SetVisible(editable);
  cb_UseColor->SetVisible(editable);
  // Setting a control may raise the same event as a click. Without the flag, filling the frame of
  // a link would write its first layer's values into all the others.
  updating_ = true;
  // Virtual: the derived frames fill their own controls in the same call and under the same flag.
  Fill(Layer());
  updating_ = false;
}

TThematicLayer* TThematicLayerEditor_Frame::Layer() {
  TElement* element = Element();
  if (auto* layer = dynamic_cast<TThematicLayer*>(element)) return layer;
  const std::vector<TThematicLayer*> layers = Layers();
  return layers.empty() ? nullptr : layers.front();
}

// Collected anew on each call from the weak reference, so an element freed meanwhile gives an
// empty list and an edit then changes nothing.
std::vector<TThematicLayer*> TThematicLayerEditor_Frame::Layers() {
  std::vector<TThematicLayer*> layers;
  TElement* element = Element();
  if (auto* layer = dynamic_cast<TThematicLayer*>(element)) {
    layers.push_back(layer);
  } else if (auto* link = dynamic_cast<TThematicConnection*>(element)) {
    for (int i = 0; i < link->ElementsCount(); ++i)
      if (auto* linked = dynamic_cast<TThematicLayer*>(link->Get(i))) layers.push_back(linked);
  }
  return layers;
}

// A link without a layer shows active and no colour.
void TThematicLayerEditor_Frame::Fill(TThematicLayer* layer) {
  cb_Active->SetChecked(!layer || !layer->SwitchedOff);
  ColorPanel->SetColor(layer ? static_cast<TColor>(layer->Color) : clBtnFace);
  cb_UseColor->SetChecked(layer && layer->UseColor);
}

void TThematicLayerEditor_Frame::ChooseColor() {
  // The frame does not make the dialog; ShowMap hands it over. Without one the click does nothing.
  if (!ColorDialog) return;
  ColorDialog->Color = ColorPanel->Color();
  if (!ColorDialog->Execute()) return;
  ColorPanel->SetColor(ColorDialog->Color);
  for (TThematicLayer* layer : Layers()) {
    // Choosing a colour does not switch its use on: with the box unchecked the colour is stored
    // and the flag stays off.
    layer->SetUseColor(cb_UseColor->Checked());
    layer->SetColor(static_cast<int32_t>(ColorDialog->Color));
  }
}

TThematicLinesLayerEditor_Frame::TThematicLinesLayerEditor_Frame(TComponent* owner)
    : TThematicLayerEditor_Frame(owner) {
  // Room for a second row of controls below the base frame's.
  SetHeight(52);
  cb_LinePoints = Check(this, "cb_LinePoints", "Lomové body", 4, 28);
  cb_SimpleLines = Check(this, "cb_SimpleLines", "Tenké linie", 118, 28);
  cb_Barva0 = Check(this, "cb_Barva0", "Barva 0", 232, 28);
  // Builds a handler from a setter of the layer, so the three boxes share one body. The sender is
  // cast without a check: attach the result to check boxes alone.
  auto each = [this](auto set) {
    return [this, set](TComponent& sender) {
      if (updating_) return;
      const bool on = static_cast<TCheckBox&>(sender).Checked();
      for (TThematicLayer* layer : Layers()) (layer->*set)(on);
    };
  };
  cb_LinePoints->OnClick = each(&TThematicLayer::SetLinePoints);
  cb_SimpleLines->OnClick = each(&TThematicLayer::SetSimpleLines);
  cb_Barva0->OnClick = each(&TThematicLayer::SetFillBackGround);
}

void TThematicLinesLayerEditor_Frame::Fill(TThematicLayer* layer) {
  // The base part comes first; a null layer leaves the three boxes below unchecked.
  TThematicLayerEditor_Frame::Fill(layer);
  cb_LinePoints->SetChecked(layer && layer->LinePoints);
  cb_SimpleLines->SetChecked(layer && layer->SimpleLines);
  cb_Barva0->SetChecked(layer && layer->FillBackGround);
}

TThematicLayerTextEditor_Frame::TThematicLayerTextEditor_Frame(TComponent* owner)
    : TThematicLayerEditor_Frame(owner) {
  SetHeight(52);
  Placed<TLabel>(this, this, "l_Combo", 4, 30, 100, 20)->SetCaption("Položka pro text:");
  Combo = Placed<TComboBox>(this, this, "Combo", 106, 28, 90, 22);
  Combo->Style = TComboBoxStyle::csDropDownList;
  ed_PropName = Placed<TEdit>(this, this, "ed_PropName", 200, 28, 80, 22);
  Placed<TLabel>(this, this, "l_Size", 284, 30, 50, 20)->SetCaption("Velikost:");
  ed_Size = Placed<TEdit>(this, this, "ed_Size", 334, 28, 40, 22);
  // Picking an item just copies its text into the edit field, whose own change handler stores it
  // in the layers. A name missing from the list can thus be typed as well.
  Combo->OnChange = [this](TComponent&) {
    if (!updating_ && Combo->ItemIndex() >= 0) ed_PropName->SetText(Combo->Text());
  };
  ed_PropName->OnChange = [this](TComponent&) {
    if (updating_) return;
    for (TThematicLayer* layer : Layers()) layer->SetPropertyName(ed_PropName->Text());
  };
  ed_Size->OnChange = [this](TComponent&) {
    if (updating_) return;
    // A size being typed may be no number yet.
    double size = 0;
    // Text that is no number leaves the layers with their last size, and no message interrupts the
    // typing.
    if (!TryStrToFloat(ed_Size->Text(), size)) return;
    for (TThematicLayer* layer : Layers()) layer->SetTextSize(size);
  };
}

void TThematicLayerTextEditor_Frame::Fill(TThematicLayer* layer) {
  TThematicLayerEditor_Frame::Fill(layer);
  // The layer keeps its choices as one comma-separated string; without a layer the list is empty.
  Combo->SetItems(layer ? SplitCommaList(layer->ItemsString) : std::vector<std::string>{});
  ed_PropName->SetText(layer ? layer->PropertyName : std::string());
  ed_Size->SetText(layer ? FloatToStr(layer->TextSize) : std::string());
}

// ---- the thematic-maps editor ----

TThematicMapsEditor_Form::TThematicMapsEditor_Form(TComponent* owner) : TULMARForm(owner) {
  SetName("ThematicMapsEditor_Form");
  BorderStyle = TFormBorderStyle::bsToolWindow;
  SetBounds(0, 0, 560, 400);
  MapList = Placed<TListView>(this, this, "MapList", 0, 0, 160, 360);
  MapList->ViewStyle = TViewStyle::vsReport;
  MapList->ReadOnly = true;
  MapList->RowSelect = true;
  MapList->AddColumn("Mapy:", 150);
  LayerPanel = Placed<TScrollBox>(this, this, "LayerPanel", 164, 0, 390, 360);
  ColorDialog = &Create<TColorDialog>("ColorDialog");
  b_ReView = Placed<TButton>(this, this, "b_ReView", 300, 366, 110, 26);
  b_ReView->SetCaption("&Přezobrazit");
  b_Close = Placed<TButton>(this, this, "b_Close", 420, 366, 110, 26);
  b_Close->SetCaption("&Zavřít");
  // The button ends the modal dialog, and as the cancel button it answers Esc too. Edits are
  // already in the layers, so closing takes none of them back.
  b_Close->ModalResult = mrCancel;
  b_Close->Cancel = true;
  MapList->OnSelectItem = [this](TComponent&, int item, bool selected) {
    // The event also comes for the item losing the selection; acting on it would show the map
    // being left.
    if (!selected || item < 0 || item >= MapList->Count()) return;
    // The items hold handles, not pointers, so an element freed while the dialog is open is not
    // followed. A child that is no map leaves the panel as it is.
    if (auto* map = dynamic_cast<TThematicMap*>(
            ElementByHandle(static_cast<THandle>(MapList->Item(item).Data))))
      ShowMap(map);
  };
  b_ReView->OnClick = [this](TComponent&) {
    // Set by name, so the form needs no knowledge of the editor's type; it ends in SetReView.
    if (TTool* tool = Tool()) tool->SetPropertyBooleanByName("ReView", true);
    // Lets the redraw happen now, while the modal dialog stays open.
    ProcessPendingMessages();
  };
}

void TThematicMapsEditor_Form::ShowMap(TThematicMap* map) {
  // LayerFrames returns a list of its own, so deleting frames does not disturb the loop. The old
  // frames must go first, as the new ones use the same names.
  for (TThematicLayerEditor_Frame* frame : LayerFrames()) delete frame;
  SetCaption(AddCaption + " " + map->GetName());
  // Top-aligned controls stack in the order they join the panel.
  for (int i = 0; i < map->ElementsCount(); ++i) {
    TElement* child = map->Get(i);
    auto* layer = dynamic_cast<TThematicLayer*>(child);
    auto* link = dynamic_cast<TThematicConnection*>(child);
    // A link gets a frame only from ConnectionType 1 up; with 0, or for other kinds of children,
    // the child is passed over.
    if (!layer && !(link && link->ConnectionType >= 1)) continue;
    TThematicLayerEditor_Frame* frame = nullptr;
    // Numbered by the child's place in the map, so names are unique but may have gaps.
    const std::string name = "ThematicLayer_" + std::to_string(i);
    // Text is tested before lines: a line layer shown as text gets the text frame.
    if (layer && layer->AsText)
      frame = &LayerPanel->Create<TThematicLayerTextEditor_Frame>(name);
    else if (layer && layer->IsLines())
      frame = &LayerPanel->Create<TThematicLinesLayerEditor_Frame>(name);
    else
      frame = &LayerPanel->Create<TThematicLayerEditor_Frame>(name);
    frame->SetParent(LayerPanel);
    frame->SetAlign(TAlign::alTop);
    frame->ColorDialog = ColorDialog;
    // Comes last because it fills the controls and hides them where they do not apply.
    frame->SetElement(child);
  }
}

// From the upper edge down.
std::vector<TThematicLayerEditor_Frame*> TThematicMapsEditor_Form::LayerFrames() const {
  std::vector<TThematicLayerEditor_Frame*> frames;
  for (TControl* control : LayerPanel->Controls())
    if (auto* frame = dynamic_cast<TThematicLayerEditor_Frame*>(control)) frames.push_back(frame);
  // Sorted by position, so the result does not depend on the order in which the panel holds its
  // controls.
  std::sort(frames.begin(), frames.end(),
            [](const TControl* a, const TControl* b) { return a->Top() < b->Top(); });
  return frames;
}

void TThematicMapsEditor::CreateForm() {
  auto* form = new TThematicMapsEditor_Form(nullptr);
  // Without its tool the form's redraw button would do nothing but process messages.
  form->SetTool(this);
  SetForm(form);
}

TThematicMapsEditor_Form* TThematicMapsEditor::EditorForm() const {
  return dynamic_cast<TThematicMapsEditor_Form*>(Form());
}

void TThematicMapsEditor::DoIt() {
  TThematicMapsEditor_Form* form = EditorForm();
  auto* maps = dynamic_cast<TThematicMaps*>(GetInput());
  if (form && maps) {
    form->MapList->ClearItems();
    int selected = -1;
    // Every child is listed, map or not, so an item's index equals the child's index and selected
    // serves both the list and the set below. The manager's drop-down list differs in this.
    for (int i = 0; i < maps->ElementsCount(); ++i) {
      TElement* child = maps->Get(i);
      TListItem item;
      item.Caption = child->GetName();
      item.Data = child->Handle();
      // The first child bearing the set's name wins; later ones of the same name are listed but
      // not selected.
      if (selected < 0 && AnsiSameText(child->GetName(), maps->MapName)) {
        selected = i;
        form->SetCaption(child->GetName());
      }
      form->MapList->AddItem(item);
    }
    // Must be set before ShowMap, which builds the window's caption from it: "Layers of" and a map
    // "Roads" give "Layers of Roads", replacing the plain name set above.
    form->AddCaption = AddCaption;
    if (selected >= 0) {
      form->MapList->SetItemIndex(selected);
      if (auto* map = dynamic_cast<TThematicMap*>(maps->Get(selected))) form->ShowMap(map);
    }
  }
  // Runs in every case: without a set of maps as input the dialog opens with nothing filled in.
  TUlmarDialog::DoIt();
}

void TThematicMapsEditor::SetReView(bool value) {
  TTool* tool = GetPostTool();
  if (!value || !tool) return;
  // Directly, the post tool itself gets the redraw message; otherwise it goes to that tool's
  // owners, as when the map manager opens the editor.
  if (DirectPost)
    tool->PostMsg(tm_Review, tool, nullptr, false);
  else
    tool->PostMsgToOwners(tm_Review, nullptr, false);
}

void TThematicMapsEditor::DescribeProperties(PropertyBuilder<TThematicMapsEditor>& b) {
  using T = TThematicMapsEditor;
  b.Element<TTool>("PostTool", &T::GetPostTool, &T::SetPostTool).StoredNever();
  b.Boolean("DirectPost", &T::DirectPost, &T::DirectPost);
  // A trigger without a getter, written by the form's redraw button under this very name; renaming
  // it here alone would cut the button off.
  b.Boolean("ReView", nullptr, &T::SetReView).Command();
  b.String("AddCaption", &T::AddCaption, &T::AddCaption);
}

void RegisterThematicEditorClasses() {
  RegisterToolClass<TMapManagerFrame>();
  RegisterToolClass<TThematicMapsEditor>();
}

}  // namespace ulmar
