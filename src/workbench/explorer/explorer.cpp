/*
 * Shows a model as a tree beside a list of the selected element's contents, with a status line, a
 * toolbar and an optional watch window. DoIt sets the form up and hands it the input; from then on
 * the selection drives the rest, as SelectionChanged updates status, watch and list. TElementNodes
 * fills the tree, and ImagesOf picks the pictures for both views. The popup menu's commands are
 * not carried out here but posted through the tool with the selected element.
 */
#include "workbench/explorer/explorer.h"

#include "model/core/class_registry.h"
#include "model/core/element_handles.h"
#include "model/core/entity.h"
#include "model/core/message_kinds.h"
#include "model/core/owner_entity.h"
#include "model/register/system_register.h"
#include "model/text/path_helpers.h"
#include "model/world/world.h"
#include "platform/canvas/picture_io.h"
#include "platform/files/paths.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TExplorer, "t_Explorer")

TExplorerForm::TExplorerForm(TExplorer* tool) : tool_(tool) { Build(); }

// The destructor body runs before the members are destroyed, so nodes_ and watch_ still exist if
// BeginDestroy raises events.
TExplorerForm::~TExplorerForm() { BeginDestroy(); }

void TExplorerForm::Build() {
  SetName("ExplorerForm");
  SetCaption("Prohlížeč modelu");
  SetBounds(0, 0, 560, 400);
  StatusBar = &Create<TStatusBar>("StatusBar");
  StatusBar->SetAlign(TAlign::alBottom);
  StatusBar->SimplePanel = true;
  StatusBar->AddPanel("", 400);
  BuildToolBar();
  TreeView = &Create<TTreeView>("TreeView");
  TreeView->SetAlign(TAlign::alLeft);
  TreeView->SetWidth(220);
  TreeView->HideSelection = false;
  TreeView->RightClickSelect = true;
  Splitter = &Create<TSplitter>("Splitter");
  Splitter->SetAlign(TAlign::alLeft);
  ListView = &Create<TListView>("ListView");
  ListView->SetAlign(TAlign::alClient);
  ListView->ViewStyle = TViewStyle::vsReport;
  LoadImages();
  TreeView->SetImages(&ImageList);
  ListView->SetImages(&ImageList);
  // nodes_ must exist before the tree's events are connected, since their handlers and
  // SelectionChanged use it without a check.
  nodes_ = std::make_unique<TElementNodes>(*TreeView);
  nodes_->OnPrepare = [this](TTreeNode& node, TElement& element) {
    const auto [image, selected] = ImagesOf(element);
    node.SetImageIndex(image);
    node.SetSelectedIndex(selected);
  };
  TreeView->OnExpanding = [this](TComponent&, TTreeNode* node, bool&) { nodes_->Expand(node); };
  TreeView->OnCollapsed = [this](TComponent&, TTreeNode* node) { nodes_->Collapse(node); };
  TreeView->OnChange = [this](TComponent&, TTreeNode* node) { SelectionChanged(node); };
  PopupMenu = &Create<TPopupMenu>("PopupMenu");
  TreeView->PopupMenu = PopupMenu;
  AddPosting("Zobraz1", "Zobraz", tm_AddView);
  AddPosting("EditProperties", "Vlastnosti", tm_EditElement);
  AddPosting("ExploreFromHere", "Prohlížej model odtud", tm_Explore);
  AddPosting("ExploreOwners", "Prohlížej &vlastníky", tm_ExploreOwners);
  AddPosting("KEL1", "KEL", tm_KEL);
  AddPosting("Load1", "Load", 27);
  AddPosting("Save1", "Save", 26);
  OnClose = [this](TComponent&, TCloseAction&) {
    watch_.reset();
    if (TExplorer* tool = tool_.Get()) tool->PostMsg(tm_QuitTask, tool, nullptr, false);
  };
}

void TExplorerForm::LoadImages() {
  ImageList.TransparentColor = RGB(128, 128, 128);
  TStringListElement* names = World ? World->GetSysReg()->GetImages() : nullptr;
  if (!names) return;
  for (int i = 0; i < names->ElementsCount(); ++i) {
    // A picture that cannot be read keeps its place, so the indices after it stay right.
    std::unique_ptr<TBitmap> picture;
    if (const auto host = ToHostPath(GetAbsolutePath(names->GetString(i)))) {
      try {
        picture = LoadBitmapFile(*host);
      } catch (const Exception&) {
      }
    }
    // A path that does not resolve or a file that fails to load gives a bitmap of the list's size
    // in the transparent colour. If picture 2 of 5 fails, picture 3 is still at index 3, where a
    // class model's ImageIndex expects it.
    if (!picture) {
      picture = std::make_unique<TBitmap>(ImageList.Width(), ImageList.Height());
      for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
          picture->SetPixelRGB(x, y, ImageList.TransparentColor);
    }
    ImageList.Add(*picture);
  }
}

std::pair<int, int> TExplorerForm::ImagesOf(const TElement& element) const {
  // The pair of -1 stands for no picture: there is no world, or the register has no model of the
  // class.
  if (!World) return {-1, -1};
  TRegisterClassModel* model =
      World->GetSysReg()->GetClassModels()->GetClassModel(element.ClassType());
  if (!model) return {-1, -1};
  return {model->ImageIndex, model->ImageSelectedIndex};
}

void TExplorerForm::BuildToolBar() {
  ToolBar = &Create<TPanel>("ToolBar");
  ToolBar->SetAlign(TAlign::alTop);
  ToolBar->SetHeight(28);
  ToolBar->SetCaption("");
  // Each button is 60 wide with a gap of 2, so the five stand at 2, 64, 126, 188 and 250.
  int left = 2;
  auto button = [&](const char* name, const char* caption, const char* hint, auto click) {
    TButton& b = ToolBar->Create<TButton>(name);
    b.SetBounds(left, 2, 60, 24);
    left += 62;
    b.SetCaption(caption);
    b.SetHint(hint);
    // click is copied into the handler because the handler outlives this call; a captured
    // reference to it would dangle.
    b.OnClick = [this, click](TComponent&) { click(); };
    return &b;
  };
  BitBtn1 = button("BitBtn1", "Detail", "Zapne / Vypne zobrazení druhého okna (toho s detaily)",
                   [this] { SetDontShowList(!dont_show_list_); });
  b_W = button("b_W", "Sledovat",
               "Zobrazí separátní okénko pro sledování vlastností vybraného elementu",
               [this] { ToggleWatch(); });
  SpeedButton1 = button("SpeedButton1", "Ikony", "Obsah pravého okna zobrazí jako ikony",
                        [this] { SetViewStyle(TViewStyle::vsIcon); });
  SpeedButton2 = button("SpeedButton2", "Seznam", "Obsah pravého okna zobrazí jako seznam",
                        [this] { SetViewStyle(TViewStyle::vsList); });
  SpeedButton3 =
      button("SpeedButton3", "Detaily", "Obsah pravého okna zobrazí jako seznam s vlastnostmi",
             [this] { SetViewStyle(TViewStyle::vsReport); });
}

void TExplorerForm::SetViewStyle(TViewStyle style) {
  ListView->ViewStyle = style;
  if (!dont_show_list_) FillList(Selected());
}

void TExplorerForm::AddPosting(const char* name, const char* caption, int32_t code) {
  TMenuItem& item = PopupMenu->Items().Add(name, caption);
  item.OnClick = [this, code](TComponent&) {
    // The selection is looked up at the click, not when the menu is built, so an element freed
    // meanwhile is not posted.
    TElement* element = Selected();
    TExplorer* tool = tool_.Get();
    // Without its tool the form posts nothing.
    if (element && tool) tool->PostMsg(code, nullptr, element, false);
  };
}

void TExplorerForm::SetDontShowList(bool hide) {
  dont_show_list_ = hide;
  ListView->SetVisible(!hide);
  Splitter->SetVisible(!hide);
  TreeView->SetAlign(hide ? TAlign::alClient : TAlign::alLeft);
  if (!hide) {
    // The tree filled the form while the list was hidden, so its width is worked out again: 560
    // less a list of 340 gives 220, while a list of 540 would leave 20 and is raised to 50.
    TreeView->SetWidth(std::max(50, ClientWidth() - ListView->Width()));
    FillList(Selected());
  }
}

void TExplorerForm::SetModel(TElement* element) {
  TTreeNode* top = nodes_->SetTop(element);
  // Selecting the top node leads to SelectionChanged through OnChange. Without a top node it is
  // called directly, to clear the status line and the list.
  if (top)
    TreeView->SetSelected(top);
  else
    SelectionChanged(nullptr);
}

TElement* TExplorerForm::Selected() const { return TElementNodes::ElementOf(TreeView->Selected()); }

TElement* TExplorerForm::ListElement(int index) const {
  if (index < 0 || index >= ListView->Count()) return nullptr;
  return ElementByHandle(THandle(ListView->Item(index).Data));
}

void TExplorerForm::Refresh() {
  TreeView->BeginUpdate();
  nodes_->Resync();
  TreeView->EndUpdate();
  // Selection changes caused by deleting nodes are ignored while Deleting is true, so the update
  // is made here once. It also refills the list when the selection stayed but its contents
  // changed.
  SelectionChanged(TreeView->Selected());
}

bool TExplorerForm::ToggleWatch() {
  const bool open = ToggleWatchForm(watch_);
  if (open) {
    watch_->SetActiveElement(Selected());
    watch_->Run();
  }
  return open;
}

void TExplorerForm::SelectionChanged(TTreeNode* node) {
  if (nodes_->Deleting()) return;
  TElement* element = TElementNodes::ElementOf(node);
  StatusBar->SetPanelText(0, element ? TElementNodes::StatusOf(*element) : std::string());
  // With no element the watch window stays on the one it had, while the status line is cleared.
  if (watch_ && element) {
    watch_->SetActiveElement(element);
    watch_->Run();
  }
  if (!dont_show_list_) FillList(element);
}

// The path goes from the element's class model to the class named by its SubClass, and then to
// that class's own model, whose properties become the columns. A break at any of these steps gives
// no extra columns.
std::vector<std::string> TExplorerForm::ExtraColumns(TElement* element) const {
  std::vector<std::string> names;
  if (!World || !element) return names;
  TRegisterClassModels* models = World->GetSysReg()->GetClassModels();
  TRegisterClassModel* model = models->GetClassModel(element->ClassType());
  const ClassInfo* sub = model ? GetUlmarClass(model->SubClass) : nullptr;
  TRegisterClassModel* sub_model = sub ? models->GetClassModel(sub) : nullptr;
  if (!sub_model) return names;
  TOwnerEntity* properties = sub_model->GetPropertyModels();
  for (int i = 0; i < properties->ElementsCount(); ++i)
    if (TElement* property = properties->Get(i)) names.push_back(property->GetName());
  return names;
}

// Columns depend on the element and the mode, so they are rebuilt with the rows. A null element
// leaves headings and no rows.
void TExplorerForm::FillList(TElement* element) {
  ListView->BeginUpdate();
  ListView->ClearItems();
  ListView->ClearColumns();
  ListView->AddColumn("Name", 120);
  if (nodes_->ShowOwners) {
    ListView->AddColumn("Count", 60);
    ListView->AddColumn("Owners", 60);
    // Count is how many elements the owner holds, 0 if it is not an entity. Owners is how many
    // owners it has itself, which for an envelope is 0 or 1.
    for (TElement* owner : nodes_->Relatives(element)) {
      auto* entity = dynamic_cast<TEntity*>(owner);
      auto* envelope = dynamic_cast<TEnvelopeEntity*>(owner);
      const int owners = envelope ? (envelope->GetOwner() ? 1 : 0) : owner->GetOwnersCount();
      TListItem item{owner->GetName(),
                     {std::to_string(entity ? entity->ElementsCount() : 0), std::to_string(owners)},
                     intptr_t(owner->Handle())};
      item.ImageIndex = ImagesOf(*owner).first;
      ListView->AddItem(std::move(item));
    }
  } else {
    const std::vector<std::string> extra = ExtraColumns(element);
    for (const std::string& name : extra) ListView->AddColumn(name, 80);
    // Children are read straight from the entity and not through Relatives, so StopClasses does
    // not empty the list.
    if (auto* entity = dynamic_cast<TEntity*>(element)) {
      for (int i = 0; i < entity->ElementsCount(); ++i) {
        TElement* child = entity->Get(i);
        if (!child) continue;
        TListItem item{child->GetName(), {}, intptr_t(child->Handle())};
        item.ImageIndex = ImagesOf(*child).first;
        for (const std::string& name : extra)
          item.SubItems.push_back(child->GetPropertyStringByName(name));
        ListView->AddItem(std::move(item));
      }
    }
  }
  ListView->EndUpdate();
}

// ---- the tool ----

void TExplorer::DescribeProperties(PropertyBuilder<TExplorer>& b) {
  using T = TExplorer;
  b.Boolean("Modal", &T::Modal, &T::Modal);
  DescribeFormPlacement(b);
  b.Boolean("ShowOwners", &T::ShowOwners, &T::ShowOwners);
  b.Boolean("DontShowList", &T::DontShowList, &T::DontShowList);
}

TExplorerForm* TExplorer::Form() { return form_.Get(this); }

void TExplorer::BeforeDestruction() {
  // The form is freed while the tool is still whole, since its handlers reach back to the tool.
  form_.Free();
  inherited::BeforeDestruction();
}

void TExplorer::DoIt() {
  TElement* input = GetInput();
  if (!input) return;
  TExplorerForm* form = Form();
  // The mode and the list setting come before SetModel, since the top node's first child and the
  // filling of the list depend on them.
  form->SetShowOwners(ShowOwners);
  form->SetDontShowList(DontShowList);
  form->SetModel(input);
  if (Modal)
    form->ShowModal();
  else
    form->Show();
}

}  // namespace ulmar
