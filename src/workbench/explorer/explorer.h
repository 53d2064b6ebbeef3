#pragma once
// The model explorer: the element tree on the left, opened lazily down through children or
// up through owners, and the selected element's children (or owners) on the right, with
// the columns its class model's sub-class names. Its menu asks the main tool to show,
// edit, explore or script the selected element. Tree nodes and list items keep their
// elements by handle, so an element freed meanwhile is never reached, and Refresh follows
// the model.
#include <memory>
#include <string>

#include "model/tools/tool.h"
#include "platform/gui/forms.h"
#include "platform/gui/image_list.h"
#include "platform/gui/menus.h"
#include "platform/gui/views.h"
#include "workbench/explorer/element_nodes.h"
#include "workbench/explorer/tool_form.h"
#include "workbench/script/watch_form.h"

namespace ulmar {

class TExplorer;

class TExplorerForm : public TForm {
public:
  explicit TExplorerForm(TExplorer* tool = nullptr);
  ~TExplorerForm() override;

  TTreeView* TreeView = nullptr;
  TSplitter* Splitter = nullptr;
  TListView* ListView = nullptr;
  TStatusBar* StatusBar = nullptr;
  TPopupMenu* PopupMenu = nullptr;
  // The tool bar: the list shown or hidden, the watch window, and the list's three views.
  TPanel* ToolBar = nullptr;
  TButton* BitBtn1 = nullptr;
  TButton* b_W = nullptr;
  TButton* SpeedButton1 = nullptr;  // icons
  TButton* SpeedButton2 = nullptr;  // list
  TButton* SpeedButton3 = nullptr;  // list with properties
  // The pictures of the system register's image list, which the class models' image
  // indices name, grey transparent.
  TImageList ImageList;

  bool ShowOwners() const { return nodes_->ShowOwners; }
  void SetShowOwners(bool on) { nodes_->ShowOwners = on; }
  bool DontShowList() const { return dont_show_list_; }
  void SetDontShowList(bool hide);
  // One top node for the element, selected, its content in the list.
  void SetModel(TElement* element);
  // The element of the selected node, none when it is gone.
  TElement* Selected() const;
  // The element of a list item, none when it is gone.
  TElement* ListElement(int index) const;
  // The list shown as icons, as a list or as a list with properties, refilled.
  void SetViewStyle(TViewStyle style);
  // Brings the tree and the list in line with the model.
  void Refresh();
  // Opens a watch window on the selected element, or closes the open one.
  bool ToggleWatch();
  TWatchForm* Watch() const { return watch_.get(); }

private:
  void Build();
  void BuildToolBar();
  void SelectionChanged(TTreeNode* node);
  void FillList(TElement* element);
  void LoadImages();
  // The class model's pictures of the element's class: unselected and selected; -1: none.
  std::pair<int, int> ImagesOf(const TElement& element) const;
  // The columns of the class model's sub-class: the names of its property models.
  std::vector<std::string> ExtraColumns(TElement* element) const;
  // The menu item posts the message to the main tool with the selected element.
  void AddPosting(const char* name, const char* caption, int32_t code);

  TWeakRef<TExplorer> tool_;
  std::unique_ptr<TElementNodes> nodes_;
  std::unique_ptr<TWatchForm> watch_;
  bool dont_show_list_ = false;
};

class TExplorer : public TTool {
  ULMAR_CLASS(TExplorer, TTool)

  bool Modal = false;
  bool ShowOwners = false;
  bool DontShowList = false;

  void BeforeDestruction() override;
  // The form, made on first use.
  TExplorerForm* Form();
  // Shows the form on the input; nothing without one.
  void DoIt() override;

  static void DescribeProperties(PropertyBuilder<TExplorer>& b);

private:
  TToolForm<TExplorerForm> form_;
};

}  // namespace ulmar
