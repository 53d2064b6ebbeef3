// Peers of the controls with items: combo and list boxes, string grids, header controls,
// tree and list views, and page controls.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/gui/grids.h"
#include "platform/gui/pages.h"
#include "platform/gui/qt/qt_images.h"
#include "platform/gui/qt/qt_text.h"
#include "platform/gui/qt/widget_peer.h"
#include "platform/gui/views.h"

namespace ulmar {
namespace {

// Pairs each control kind it knows with a Qt widget and keeps the two in step, with the control as
// the authority. Signals of the widget go to the control through its User... methods, and
// Changed() then puts back whatever the control refused or altered. Sync() carries state the other
// way, and since its own writes raise the same signals, handlers for signals that it can raise
// test Syncing() first. The combo, tree and list view peers also remember what they last showed,
// to avoid refilling the widget on every sync. MakeListPeer at the end chooses the pair from the
// control's runtime type.
QStringList ToQtList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << ToQt(item);
  return list;
}

// A combo box that tells its control before its list drops down.
class DropDownCombo : public QComboBox {
public:
  explicit DropDownCombo(QWidget* parent) : QComboBox(parent) {}
  // May be empty, in which case the list just opens. It runs before the base class builds the
  // popup, so items added by the callback are already there.
  std::function<void()> before_popup;

protected:
  void showPopup() override {
    if (before_popup) before_popup();
    QComboBox::showPopup();
  }
};

// The control's text and index are the truth; the widget's line edit and current item are
// rewritten from them on a sync, and shown_ tells whether the list itself has to be refilled.
class ComboPeer : public KindPeer<TComboBox, QComboBox> {
public:
  ComboPeer(TComboBox& combo, DropDownCombo* widget) : KindPeer(combo, widget) {
    // The handler may fill the list; the peer shows it at once, before the popup opens.
    widget->before_popup = [this] { c.UserDropDown(); };
    // Qt sends activated for a choice by the user and not for setCurrentIndex, so no Syncing()
    // test is needed here. On a refusal the widget already shows the new item, and Changed() takes
    // it back.
    QObject::connect(widget, &QComboBox::activated, [this](int index) {
      if (!c.UserSelect(index)) Changed();
    });
    QObject::connect(widget, &QComboBox::editTextChanged, [this](const QString& text) {
      // Refilling the list, setting the index and setting the text in Sync() can all change the
      // edit text. The comparison also stops an echo when the control already holds what the
      // widget shows.
      if (Syncing() || FromQt(text) == c.Text()) return;
      if (!c.UserSetText(FromQt(text))) Changed();
    });
  }
  ~ComboPeer() override {
    // The widget may outlive the peer until Qt is done with it.
    if (auto* combo = static_cast<DropDownCombo*>(Widget())) combo->before_popup = nullptr;
  }
  void Sync() override {
    w->setEditable(c.Style != TComboBoxStyle::csDropDownList);
    // Refilling closes over the whole list, so it is done just when the strings differ from those
    // last put in; an unchanged list keeps its items and their icons.
    if (c.Items().Items() != shown_) {
      w->clear();
      w->addItems(ToQtList(c.Items().Items()));
      shown_ = c.Items().Items();
      // clear() took the icons away with the items. Without this reset SyncImages() could find the
      // same pictures as before, return early and leave the new items bare.
      shown_images_ = {};
    }
    SyncImages();
    // The index goes first because selecting an item in an editable combo box overwrites the edit
    // text with that item's. Text that matches no item, say "abc" with index -1, therefore has to
    // be written afterwards.
    w->setCurrentIndex(c.ItemIndex());
    if (w->isEditable() && FromQt(w->currentText()) != c.Text()) w->setEditText(ToQt(c.Text()));
  }

private:
  // The pictures the items show; the list has no change count, so its size stands for one.
  struct ShownImages {
    const TImageList* images = nullptr;
    int count = 0;
    std::vector<intptr_t> indices;
    bool operator==(const ShownImages&) const = default;
  };
  // Needs the widget's items to match the control's already, since the loop over w->count() reads
  // now.indices at the same positions; that is why Sync() refills the list before calling it.
  void SyncImages() {
    ShownImages now{c.Images(), c.Images() ? c.Images()->Count() : 0, {}};
    // The number stored as an item's object is taken as the index of its picture. Without an image
    // list the indices stay empty, and the loop below sets empty icons instead of reading them.
    if (now.images)
      for (int i = 0; i < c.Items().Count(); ++i) now.indices.push_back(c.Items().Object(i));
    if (now == shown_images_) return;
    if (now.images) w->setIconSize(QSize(now.images->Width(), now.images->Height()));
    for (int i = 0; i < w->count(); ++i)
      w->setItemIcon(
          i, now.images ? QIcon(ImagePixmap(now.images, int(now.indices[size_t(i)]))) : QIcon());
    shown_images_ = std::move(now);
  }

  std::vector<std::string> shown_;
  ShownImages shown_images_;
};

// Rows and items correspond by position, so a row number from the widget serves directly as an
// index into the control.
class ListBoxPeer : public KindPeer<TListBox, QListWidget> {
public:
  ListBoxPeer(TListBox& list, QListWidget* widget) : KindPeer(list, widget) {
    QObject::connect(widget, &QListWidget::itemClicked, [this](QListWidgetItem* item) {
      // The widget has already changed its own selection by the time of the click; the sync that
      // follows replaces it with the one the control settled on.
      c.UserSelect(w->row(item));
      Changed();
    });
    QObject::connect(widget, &QListWidget::itemChanged, [this](QListWidgetItem* item) {
      // itemChanged reports text as well as check state, and Sync() writes both, so its own writes
      // must not come back as clicks.
      if (Syncing()) return;
      const int row = w->row(item);
      // The signal doesn't say what changed. A click is passed on just when the box and the
      // control disagree, so a change of anything else doesn't count as one.
      if ((item->checkState() == Qt::Checked) != c.Checked(row)) c.UserClickCheck(row);
      Changed();
    });
  }
  void Sync() override {
    w->setSelectionMode(c.MultiSelect ? QAbstractItemView::MultiSelection
                                      : QAbstractItemView::SingleSelection);
    // Items are made anew on a change of count alone. With an equal count the loop below rewrites
    // the text in place, which also covers renamed or reordered items.
    if (w->count() != c.Items().Count()) {
      w->clear();
      w->addItems(ToQtList(c.Items().Items()));
    }
    for (int i = 0; i < w->count(); ++i) {
      QListWidgetItem* item = w->item(i);
      item->setText(ToQt(c.Items()[i]));
      if (c.CheckBoxes) item->setCheckState(c.Checked(i) ? Qt::Checked : Qt::Unchecked);
      item->setSelected(c.Selected(i));
    }
  }
};

// Qt names a cell by row and then column, the control by column and then row, so the arguments
// swap places at every crossing between them.
class GridPeer : public KindPeer<TStringGrid, QTableWidget> {
public:
  GridPeer(TStringGrid& grid, QTableWidget* widget) : KindPeer(grid, widget) {
    widget->horizontalHeader()->hide();
    widget->verticalHeader()->hide();
    QObject::connect(widget, &QTableWidget::cellChanged, [this](int row, int col) {
      // Creating items, setting text and setting flags in Sync() all raise cellChanged; without
      // this test a sync would report its own writes as edits by the user.
      if (Syncing()) return;
      const QTableWidgetItem* item = w->item(row, col);
      // A cell without an item counts as empty text. When the control refuses the edit, the sync
      // writes the old text back over what was typed.
      if (!c.UserEditCell(col, row, item ? FromQt(item->text()) : std::string())) Changed();
    });
    QObject::connect(widget, &QTableWidget::cellDoubleClicked,
                     [this](int, int) { c.UserDblClick(); });
    QObject::connect(widget->horizontalHeader(), &QHeaderView::sectionResized,
                     [this](int col, int, int width) {
                       if (!Syncing() && !c.UserSizeColumn(col, width)) Changed();
                     });
  }
  void Sync() override {
    // The size comes before the cells, because the table takes items only at positions inside it.
    w->setColumnCount(c.ColCount());
    w->setRowCount(c.RowCount());
    w->setShowGrid((c.Options & (goVertLine | goHorzLine)) != 0);
    // An editor that opened on the first press would take the double click from the grid.
    w->setEditTriggers((c.Options & goEditing)
                           ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed
                           : QAbstractItemView::NoEditTriggers);
    // This raises sectionResized for a width that differs, which the handler in the constructor
    // ignores while syncing.
    for (int col = 0; col < c.ColCount(); ++col) w->setColumnWidth(col, c.ColWidth(col));
    for (int row = 0; row < c.RowCount(); ++row) {
      w->setRowHeight(row, c.DefaultRowHeight);
      for (int col = 0; col < c.ColCount(); ++col) {
        const QString text = ToQt(c.Cell(col, row));
        QTableWidgetItem* item = w->item(row, col);
        // A table widget starts with no item in its cells, so one is made on the first visit;
        // setItem gives it to the table, which frees it.
        if (!item) w->setItem(row, col, item = new QTableWidgetItem);
        if (item->text() != text) item->setText(text);
        // With one fixed column and one fixed row, cells (0, 5) and (5, 0) are fixed and (1, 1) is
        // not. A fixed cell can be neither selected nor edited, whatever the edit triggers above
        // allow.
        const bool fixed = col < c.FixedCols || row < c.FixedRows;
        item->setFlags(fixed ? Qt::ItemIsEnabled
                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      }
    }
  }
};

// A bare header view has no sections of its own: it shows one for each column of its model, so a
// model without rows stands behind it just to supply count and titles.
class HeaderPeer : public KindPeer<THeaderControl, QHeaderView> {
public:
  HeaderPeer(THeaderControl& header, QHeaderView* widget)
      : KindPeer(header, widget), model_(new QStandardItemModel(widget)) {
    widget->setModel(model_);
    widget->setSectionResizeMode(QHeaderView::Interactive);
    widget->setStretchLastSection(false);
    QObject::connect(widget, &QHeaderView::sectionResized, [this](int index, int, int width) {
      if (Syncing()) return;
      // The control gets the new width first and then has the last word, as the sync sets each
      // section to the width the control holds.
      c.UserDragSection(index, width);
      Changed();
    });
    QObject::connect(widget, &QHeaderView::sectionClicked,
                     [this](int index) { c.UserClickSection(index); });
  }
  void Sync() override {
    const auto& sections = c.Sections();
    // The columns must exist before their titles and widths are set, since the view has no section
    // to resize until the model has the column.
    model_->setColumnCount(int(sections.size()));
    for (size_t i = 0; i < sections.size(); ++i) {
      model_->setHeaderData(int(i), Qt::Horizontal, ToQt(sections[i].Text));
      w->resizeSection(int(i), sections[i].Width);
    }
  }

private:
  // Owned by the header view as its Qt parent, so it goes with the widget and is not deleted here.
  QStandardItemModel* model_;
};

// An item that knows its node; the node may be gone, so it is only compared, or used once
// the tree says it still holds it.
class NodeItem : public QTreeWidgetItem {
public:
  NodeItem(TTreeNode* n, const QString& text) : QTreeWidgetItem(QStringList{text}), node(n) {}
  TTreeNode* node;
  // The pictures the icon shows, so that an unchanged one is not made anew.
  const TImageList* images = nullptr;
  // These starting values equal those of a node with no image list and both indices at -1, so
  // SyncImage() leaves such an item untouched.
  int image = -1;
  int selected = -1;
};

// Keeps the items of the nodes from one change to the next: a level whose nodes are the
// same keeps its items, new nodes get new ones, and only the items of freed nodes go, so a
// tree of many nodes is not built anew when one is selected or expanded. An item in the
// widget looks itself up among its siblings whenever it changes or is asked its state, so
// items get their text before they go in, and the peer keeps which ones it opened.
class TreePeer : public KindPeer<TTreeView, QTreeWidget> {
public:
  TreePeer(TTreeView& tree, QTreeWidget* widget) : KindPeer(tree, widget) {
    widget->setHeaderHidden(true);
    widget->setUniformRowHeights(true);
    QObject::connect(widget, &QTreeWidget::itemClicked, [this](QTreeWidgetItem* item, int) {
      c.UserSelect(NodeOf(item));
      Changed();
    });
    QObject::connect(widget, &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* item) {
      if (Syncing()) return;
      // UserToggle() flips the state, so it is called just when the node disagrees with the
      // widget. For a node that is already expanded it would fold the branch the user has just
      // opened.
      if (TTreeNode* n = NodeOf(item); n && !n->Expanded()) c.UserToggle(n);
      Changed();
    });
    QObject::connect(widget, &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* item) {
      if (Syncing()) return;
      if (TTreeNode* n = NodeOf(item); n && n->Expanded()) c.UserToggle(n);
      Changed();
    });
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, [this](const QPoint& at) {
      // A click below the last item gives a null item, for which NodeOf() gives null too, and no
      // right click is reported.
      if (TTreeNode* n = NodeOf(w->itemAt(at))) c.UserRightClick(n);
      Changed();
    });
  }
  void Sync() override {
    // Levels, texts and pictures are gone through just when the tree's structure number has moved;
    // selecting or expanding goes straight to the steps below.
    if (c.Structure() != structure_) {
      if (const TImageList* images = c.Images())
        w->setIconSize(QSize(images->Width(), images->Height()));
      SyncLevel(nullptr, w->invisibleRootItem());
      structure_ = c.Structure();
    }
    // The items to be open are collected first and compared with those opened last time. If A and
    // B were open and now B and C are, A is folded and C unfolded. This has to come after
    // SyncLevel(), which fills items_ and takes freed items out of expanded_.
    std::unordered_set<QTreeWidgetItem*> open;
    for (const TTreeNode* n : c.Nodes())
      if (n->Expanded())
        if (QTreeWidgetItem* item = ItemOf(n)) open.insert(item);
    for (QTreeWidgetItem* item : expanded_)
      if (!open.count(item)) item->setExpanded(false);
    for (QTreeWidgetItem* item : open)
      if (!expanded_.count(item)) item->setExpanded(true);
    expanded_ = std::move(open);
    // With nothing selected ItemOf() finds no entry and returns null, which clears the widget's
    // current item.
    QTreeWidgetItem* selected = ItemOf(c.Selected());
    if (w->currentItem() != selected) w->setCurrentItem(selected);
    if (selected && !selected->isSelected()) selected->setSelected(true);
  }

private:
  // The node of the item while the tree holds it.
  TTreeNode* NodeOf(QTreeWidgetItem* item) const {
    // The pointer is handed to the tree for a check and not followed here, since the node may have
    // been freed after the item was made.
    TTreeNode* n = item ? static_cast<NodeItem*>(item)->node : nullptr;
    return c.Contains(n) ? n : nullptr;
  }
  QTreeWidgetItem* ItemOf(const TTreeNode* n) const {
    const auto found = items_.find(n);
    return found == items_.end() ? nullptr : found->second;
  }
  static const TTreeNode* Shown(QTreeWidgetItem* item) {
    return static_cast<NodeItem*>(item)->node;
  }

  // Brings the items under holder in line with the children of parent, then descends. A null
  // parent stands for the top level, whose holder is the widget's invisible root.
  void SyncLevel(const TTreeNode* parent, QTreeWidgetItem* holder) {
    const int count = parent ? parent->Count() : c.TopCount();
    auto node_at = [&](int i) { return parent ? parent->Item(i) : c.TopItem(i); };
    bool same = holder->childCount() == count;
    // The level is unchanged if it holds the same nodes in the same order. Texts don't count here;
    // the last loop compares them.
    for (int i = 0; same && i < count; ++i) same = Shown(holder->child(i)) == node_at(i);
    // Marks the items made in this call, whose text was given at construction and need not be
    // compared again.
    std::vector<bool> fresh(size_t(count), false);
    if (!same) {
      // Taken out together, sorted into kept and dropped, and put back in one go. If the level
      // showed A, B, C and the nodes are now A, C, D, the items of A and C are used again, D gets
      // a new one and that of B is freed.
      const QList<QTreeWidgetItem*> shown = holder->takeChildren();
      std::unordered_set<QTreeWidgetItem*> here;
      here.reserve(size_t(shown.size()));
      for (QTreeWidgetItem* item : shown) here.insert(item);
      QList<QTreeWidgetItem*> kept;
      kept.reserve(count);
      std::unordered_set<QTreeWidgetItem*> reused;
      items_.reserve(items_.size() + size_t(count));
      for (int i = 0; i < count; ++i) {
        TTreeNode* n = node_at(i);
        QTreeWidgetItem* item = here.empty() ? nullptr : ItemOf(n);
        // Only an item of this level is taken again (a freed node's place may hold a new one).
        if (item && here.count(item) && !reused.count(item)) {
          reused.insert(item);
        } else {
          item = new NodeItem(n, ToQt(n->Text()));
          // May overwrite the entry of a freed node that had the same address; Forget() relies on
          // this when the old item goes later.
          items_[n] = item;
          fresh[size_t(i)] = true;
        }
        kept.push_back(item);
      }
      if (reused.empty() && holder == w->invisibleRootItem()) {
        // Nothing kept at the top: every item goes.
        items_.clear();
        // Clearing both tables is right at the top alone, where they can hold nothing but items
        // about to be deleted; on a deeper level it would lose the items of other branches. It
        // saves a walk through the old tree with Forget(), but also wipes the entries just made,
        // so the next line adds them again.
        expanded_.clear();
        for (int i = 0; i < count; ++i) items_[node_at(i)] = kept[i];
        qDeleteAll(shown);
      } else {
        for (QTreeWidgetItem* item : shown)
          if (!reused.count(item)) Drop(item);
      }
      holder->addChildren(kept);
    }
    // Runs for an unchanged level too, because a text, a picture or a deeper level may still have
    // changed.
    for (int i = 0; i < count; ++i) {
      const TTreeNode* n = node_at(i);
      QTreeWidgetItem* item = holder->child(i);
      if (!fresh[size_t(i)]) {
        const QString text = ToQt(n->Text());
        if (item->text(0) != text) item->setText(0, text);
      }
      SyncImage(*n, static_cast<NodeItem*>(item));
      // The second test matters for a node that lost its last child: its item still has items
      // below, and the call with a count of zero drops them.
      if (n->HasChildren() || item->childCount() > 0) SyncLevel(n, item);
    }
  }
  void SyncImage(const TTreeNode& n, NodeItem* item) const {
    if (item->images == c.Images() && item->image == n.ImageIndex() &&
        item->selected == n.SelectedIndex())
      return;
    item->images = c.Images();
    item->image = n.ImageIndex();
    item->selected = n.SelectedIndex();
    item->setIcon(0, ImageIcon(item->images, item->image, item->selected));
  }
  // Frees the item with those below it.
  void Drop(QTreeWidgetItem* item) {
    // Must come before the delete, which frees the items below as well and would leave their
    // pointers in both tables.
    Forget(item);
    delete item;
  }
  void Forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
    // The entry goes only if it still leads to this item. When a new node took a freed one's
    // address, the entry already points to the new item and has to stay.
    if (auto found = items_.find(Shown(item)); found != items_.end() && found->second == item)
      items_.erase(found);
    expanded_.erase(item);
  }

  std::unordered_map<const TTreeNode*, QTreeWidgetItem*> items_;
  std::unordered_set<QTreeWidgetItem*> expanded_;
  // Starts at the largest value so that the first sync differs from a structure number counting up
  // from a small one, and fills the tree.
  uint64_t structure_ = ~uint64_t(0);
};

// A flat list in a tree widget: row i of the widget is item i of the control, with the caption in
// column 0 and the subitems after it.
class ListViewPeer : public KindPeer<TListView, QTreeWidget> {
public:
  ListViewPeer(TListView& view, QTreeWidget* widget) : KindPeer(view, widget) {
    widget->setRootIsDecorated(false);
    widget->setUniformRowHeights(true);
    QObject::connect(widget, &QTreeWidget::itemClicked, [this](QTreeWidgetItem* item, int) {
      // A selection runs the scripts pending, which may free the view and this peer.
      const auto life = c.LifeToken();
      c.UserSelect(w->indexOfTopLevelItem(item));
      if (life.expired()) return;
      c.UserClick();
      if (life.expired()) return;
      Changed();
    });
    QObject::connect(widget, &QTreeWidget::itemChanged, [this](QTreeWidgetItem* item, int) {
      if (Syncing()) return;
      c.UserCheck(w->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
      Changed();
    });
    QObject::connect(widget->header(), &QHeaderView::sectionClicked,
                     [this](int index) { c.UserColumnClick(index); });
  }
  void Sync() override {
    const auto& columns = c.Columns();
    // An item in the widget tells its model of each change, which looks the item up among
    // all: many changes at once are cheaper as a new fill.
    const bool rebuild = c.Structure() != structure_ || c.Checkboxes != checkboxes_ ||
                         w->topLevelItemCount() != c.Count() || ChecksToChange() > kFewChanges;
    // A rebuild makes the items outside the widget and adds them together. The other branch
    // touches check states alone, which suffices because texts and pictures are set only on a
    // rebuild.
    if (rebuild) {
      w->clear();
      if (const TImageList* images = c.Images())
        w->setIconSize(QSize(images->Width(), images->Height()));
      // At least one column is kept, as a view without columns of its own still has to show the
      // captions.
      w->setColumnCount(std::max<int>(1, int(columns.size())));
      QStringList labels;
      for (const auto& col : columns) labels << ToQt(col.Caption);
      w->setHeaderLabels(labels);
      QList<QTreeWidgetItem*> items;
      items.reserve(c.Count());
      for (int i = 0; i < c.Count(); ++i) {
        const TListItem& li = c.Item(i);
        auto* item = new QTreeWidgetItem;
        item->setText(0, ToQt(li.Caption));
        if (c.Images()) item->setIcon(0, ImageIcon(c.Images(), li.ImageIndex, -1));
        // Shifted by one for the caption: SubItems[0] goes to column 1, SubItems[1] to column 2.
        for (size_t s = 0; s < li.SubItems.size(); ++s)
          item->setText(int(s + 1), ToQt(li.SubItems[s]));
        if (c.Checkboxes) item->setCheckState(0, li.Checked ? Qt::Checked : Qt::Unchecked);
        items.push_back(item);
      }
      w->addTopLevelItems(items);
      structure_ = c.Structure();
      checkboxes_ = c.Checkboxes;
      // Sized once the items are in, the check boxes taking room in the first column.
      for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].AutoSize)
          w->resizeColumnToContents(int(i));
        else
          w->setColumnWidth(int(i), columns[i].Width);
      }
    } else if (c.Checkboxes) {
      for (int i = 0; i < c.Count(); ++i)
        if (QTreeWidgetItem* item = w->topLevelItem(i); item->checkState(0) != State(i))
          item->setCheckState(0, State(i));
    }
    w->setHeaderHidden(c.ViewStyle != TViewStyle::vsReport);
    w->header()->setSectionsClickable(c.ColumnClick);
    // An index of -1, or one past the last row, selects nothing.
    QTreeWidgetItem* selected = c.ItemIndex() >= 0 && c.ItemIndex() < w->topLevelItemCount()
                                    ? w->topLevelItem(c.ItemIndex())
                                    : nullptr;
    if (w->currentItem() != selected) w->setCurrentItem(selected);
  }

private:
  static constexpr int kFewChanges = 64;
  Qt::CheckState State(int i) const { return c.Item(i).Checked ? Qt::Checked : Qt::Unchecked; }
  // Counts the boxes that differ, stopping once the limit is passed: 64 differences are set one by
  // one, while the 65th ends the loop and makes Sync() rebuild. Differing row counts give 0, since
  // rows can't be compared then and Sync() rebuilds for that reason anyway.
  int ChecksToChange() const {
    if (!c.Checkboxes || w->topLevelItemCount() != c.Count()) return 0;
    int changes = 0;
    for (int i = 0; i < c.Count() && changes <= kFewChanges; ++i)
      changes += w->topLevelItem(i)->checkState(0) != State(i);
    return changes;
  }

  uint64_t structure_ = ~uint64_t(0);
  bool checkboxes_ = false;
};

// The widget is a plain container with a tab bar along its top edge; tab i stands for page i of
// the control.
class PagesPeer : public KindPeer<TPageControl, QWidget> {
public:
  PagesPeer(TPageControl& pages, QWidget* widget)
      : KindPeer(pages, widget), tabs_(new QTabBar(widget)) {
    QObject::connect(tabs_, &QTabBar::currentChanged, [this](int index) {
      if (Syncing()) return;
      c.UserSelectPage(index);
      Changed();
    });
  }
  // Moves the client area below the tab bar, using the same height that Sync() gives the bar.
  QPoint ClientOffset() const override { return {0, TPageControl::kTabHeight}; }
  void Sync() override {
    const auto pages = c.Pages();
    // Adding the first tab or removing the current one changes the current tab, which would
    // otherwise be announced as a choice by the user. The block lasts to the end of Sync().
    QSignalBlocker block(tabs_);
    while (tabs_->count() > int(pages.size())) tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < int(pages.size())) tabs_->addTab(QString());
    // Tabs are matched to pages by position. Going from three pages to five adds two blank tabs
    // above, and this loop then writes every title anew, so pages that were reordered or renamed
    // come out right as well.
    for (size_t i = 0; i < pages.size(); ++i) {
      tabs_->setTabText(int(i), ToQt(pages[i]->Caption()));
      // A hidden page keeps its tab, merely made invisible, so the numbers of the tabs after it
      // don't shift.
      tabs_->setTabVisible(int(i), pages[i]->TabVisible());
    }
    tabs_->setCurrentIndex(c.ActivePageIndex());
    tabs_->setGeometry(0, 0, c.Width(), TPageControl::kTabHeight);
  }

private:
  QTabBar* tabs_;
};

}  // namespace

// The first matching type wins, so a control derived from one of these gets the peer of its base.
// Each widget is created under parent, and a control of another kind gives null, which the caller
// has to expect.
std::unique_ptr<WidgetPeer> MakeListPeer(TControl& control, QWidget* parent) {
  if (auto* x = dynamic_cast<TComboBox*>(&control))
    return std::make_unique<ComboPeer>(*x, new DropDownCombo(parent));
  if (auto* x = dynamic_cast<TListBox*>(&control))
    return std::make_unique<ListBoxPeer>(*x, new QListWidget(parent));
  if (auto* x = dynamic_cast<TStringGrid*>(&control))
    return std::make_unique<GridPeer>(*x, new QTableWidget(parent));
  if (auto* x = dynamic_cast<THeaderControl*>(&control))
    return std::make_unique<HeaderPeer>(*x, new QHeaderView(Qt::Horizontal, parent));
  if (auto* x = dynamic_cast<TTreeView*>(&control))
    return std::make_unique<TreePeer>(*x, new QTreeWidget(parent));
  if (auto* x = dynamic_cast<TListView*>(&control))
    return std::make_unique<ListViewPeer>(*x, new QTreeWidget(parent));
  if (auto* x = dynamic_cast<TPageControl*>(&control))
    return std::make_unique<PagesPeer>(*x, new QWidget(parent));
  return nullptr;
}

}  // namespace ulmar
