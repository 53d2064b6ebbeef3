#pragma once
// Controls of the GUI model: position and size inside the parent, visibility, enabling,
// text, alignment and anchors, fonts, and the input events. A container lays out its
// aligned children itself (top, bottom, left, right, then client, in child order) and
// moves its anchored ones when it is resized, so the layout is the same headless and on
// screen. Input injected through the User... operations reaches only a control that shows
// and is enabled, as a user's would; the plain setters act whatever the state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/color.h"
#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/pixel_geometry.h"
#include "platform/exception.h"
#include "platform/gui/actions.h"
#include "platform/gui/component.h"

namespace ulmar {

class TWinControl;
class TForm;
class TPopupMenu;
class TImageList;

enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Screen cursors by number: the platform's own are negative, 0 is the default, and the
// cursors loaded from files take the positive numbers (platform/gui/cursors.h).
using TCursor = int16_t;
constexpr TCursor crDefault = 0, crArrow = -2, crCross = -3, crIBeam = -4, crSizeAll = -22,
                  crDrag = -12, crNoDrop = -13, crHourGlass = -11, crHandPoint = -21;

using TStartDragEvent = std::function<void(TComponent& sender)>;
// The drag's position is in the sender's client coordinates; `accept` starts true.
using TDragOverEvent =
    std::function<void(TComponent& sender, TComponent* source, int x, int y, bool& accept)>;
using TDragDropEvent = std::function<void(TComponent& sender, TComponent* source, int x, int y)>;
// The target is none when the drag ended outside every control that accepted it.
using TEndDragEvent = std::function<void(TComponent& sender, TComponent* target, int x, int y)>;
using TDropFilesEvent =
    std::function<void(TComponent& sender, const std::vector<std::string>& files)>;
using TAnchors = uint8_t;
constexpr TAnchors akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;

class TControl : public TComponent {
public:
  // A control made with a container as its owner lies on it.
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Places the control on another container (none: on none). A backend shows it anew there.
  void SetParent(TWinControl* parent);
  // The form the control lies on (itself for a form), none when it lies on none.
  TForm* ParentForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  // Visible and enabled, and so is every container it lies on.
  bool Showing() const;
  bool CanReceiveInput() const;

  // The window text: a caption, or an edit's text.
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& text) { SetText(text); }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors) { anchors_ = anchors; }
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);

  // Whether Tab stops at the control: set for the kinds that take input, never for those
  // that only show; a control without it still takes the focus by a click or in code.
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool tab_stop);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  TCursor DragCursor = crDrag;

  // A drag of the control over itself, as the platform's drag manager runs it: OnStartDrag
  // at once, the drag proper once the mouse has moved `threshold` pixels (at once when
  // `immediate`), then OnDragOver while the mouse moves over the control, OnDragDrop when it
  // is released over it with the drop accepted, and OnEndDrag in any case. While a drag is
  // begun the mouse-up goes to the drag, not to OnMouseUp. Nothing when one is begun already.
  void BeginDrag(bool immediate, int threshold = 5);
  bool Dragging() const { return drag_ != DragState::none; }

  void SetFocus();
  bool Focused() const;
  // The focus left: fired on the control that had it and on each container of it that the
  // new focus lies outside of, innermost first, once the focus has moved.
  TNotifyEvent OnExit;
  // The menu that a right click (or the menu key) pops up.
  TPopupMenu* PopupMenu = nullptr;
  // The user asks for the context menu at (x, y) of the control; whether one popped up.
  bool UserContextMenu(int x, int y);

  // Programmatic events: they fire whatever the state.
  virtual void Click();
  virtual void DblClick();
  // Input as a user gives it; false (and nothing happens) when the control cannot take it.
  virtual bool UserClick();
  bool UserDblClick();
  bool MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  bool MouseMove(TShiftState shift, int x, int y);
  bool MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  bool MouseWheel(TShiftState shift, int delta, int x, int y);
  bool KeyDown(uint16_t& key, TShiftState shift);
  bool KeyPress(char& key);

  // Client points on the screen and back: the screen is the one the forms' positions are
  // given in, the control's client origin its place within its parents.
  TPoint ClientToScreen(TPoint point) const;
  TPoint ScreenToClient(TPoint point) const;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnResize;
  TStartDragEvent OnStartDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;

protected:
  // The text changed (by a setter or by the user).
  virtual void TextChanged() {}
  // Sets the text without the change event (an item chosen in code).
  void AssignText(const std::string& text);
  virtual void Resize() { Fire(OnResize, *this); }
  // The size changed by (dw, dh); a container moves what it holds, before OnResize.
  virtual void SizeChanged(int, int) {}
  // Lets a form hold its size within its constraints.
  virtual void ConstrainSize(int& width, int& height) const;

private:
  friend class TWinControl;
  enum class DragState : uint8_t { none, pending, active };
  // The drag's part of a mouse move and of a mouse-up; whether the drag took it.
  void DragMove(int x, int y);
  void DragRelease(int x, int y);
  bool Over(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  DragState drag_ = DragState::none;
  int drag_threshold_ = 0;
  int drag_x_ = 0;
  int drag_y_ = 0;
  bool drag_accepted_ = false;
  TCursor cursor_ = crDefault;
  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  std::string hint_;
  TAlign align_ = TAlign::alNone;
  TAnchors anchors_ = akLeft | akTop;
  TColor color_ = clBtnFace;
  TFont font_;
  bool tab_stop_ = false;
};

// Where the mouse is on the screen: where the last mouse event that a control took happened
// (the backend hands the user's every move over a control to the model).
TPoint MouseCursorPos();
void SetMouseCursorPos(TPoint point);

// A control that holds other controls.
class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* owner) : TControl(owner) {}
  ~TWinControl() override;

  // The controls on it, in creation order.
  const std::vector<TControl*>& Controls() const { return controls_; }
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* FindControl(const std::string& name) const;

  virtual int ClientWidth() const { return Width(); }
  virtual int ClientHeight() const { return Height(); }
  // Places the aligned controls in the client area.
  void AlignControls();

  // Files dropped from the desktop reach OnDropFiles only while the control accepts them.
  bool AcceptFiles() const { return accept_files_; }
  void SetAcceptFiles(bool accept);
  // The user drops files (full paths, in the desktop's order); whether the control took them.
  bool UserDropFiles(const std::vector<std::string>& files);
  TDropFilesEvent OnDropFiles;

protected:
  void SizeChanged(int dw, int dh) override;

private:
  friend class TControl;
  bool Holds(const TControl* control) const;
  void Insert(TControl* control);
  void Remove(TControl* control);

  std::vector<TControl*> controls_;
  bool accept_files_ = false;
  bool aligning_ = false;
  bool realign_ = false;
};

class TLabel : public TControl {
public:
  explicit TLabel(TComponent* owner);
  TControl* FocusControl = nullptr;
  bool AutoSize = true;
};

// A button, with a modal result that it gives its form when clicked, and an action whose
// caption, enabling and handler it takes.
class TButton : public TControl, public TActionClient {
public:
  explicit TButton(TComponent* owner);

  int ModalResult = mrNone;
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel = false;

  void Click() override;
  void ActionChanged(TAction& action) override;

private:
  bool default_ = false;
};

class TEdit : public TControl {
public:
  explicit TEdit(TComponent* owner);
  bool ReadOnly = false;
  int MaxLength = 0;  // 0: any length
  char PasswordChar = 0;
  // The user types a new text (a read-only edit refuses it).
  bool UserSetText(const std::string& text);
  TNotifyEvent OnChange;

protected:
  void TextChanged() override { Fire(OnChange, *this); }
};

enum class TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TEdit {
public:
  explicit TMemo(TComponent* owner);
  // Lines of the text, split at CR LF, LF or CR.
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  bool WordWrap = true;
  TScrollStyle ScrollBars = TScrollStyle::ssNone;
  // The text is UTF-8, not Windows-1250: an editor that must keep every character the user
  // types, whether the code page has it or not.
  bool Unicode = false;
  // The caret where the user left it: its line and column, each from 1.
  int CaretLine() const { return caret_line_; }
  int CaretColumn() const { return caret_column_; }
  // The user moves the caret; OnCaretChange follows a move.
  void UserSetCaret(int line, int column);
  TNotifyEvent OnCaretChange;

private:
  int caret_line_ = 1;
  int caret_column_ = 1;
};

// The side of a check box's or radio button's caption.
enum class TLeftRight : uint8_t { taLeftJustify, taRightJustify };

class TCheckBox : public TControl, public TActionClient {
public:
  explicit TCheckBox(TComponent* owner);
  TLeftRight Alignment = TLeftRight::taRightJustify;
  bool Checked() const { return checked_; }
  // A change of the state clicks the box.
  virtual void SetChecked(bool checked);
  bool UserClick() override;  // toggles

  void ActionChanged(TAction& action) override;

protected:
  bool checked_ = false;
};

// Radio buttons on one container exclude each other.
class TRadioButton : public TCheckBox {
public:
  explicit TRadioButton(TComponent* owner) : TCheckBox(owner) {}
  // Checking one unchecks the others on its container.
  void SetChecked(bool checked) override;
  bool UserClick() override;  // checks
};

class TGroupBox : public TWinControl {
public:
  explicit TGroupBox(TComponent* owner);
};

enum class TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
  explicit TPanel(TComponent* owner);
  TBevelCut BevelOuter = TBevelCut::bvRaised;
};

// A list of texts, each with an object number beside it.
class TStrings {
public:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int i) const { return items_.at(size_t(i)); }
  intptr_t Object(int i) const { return objects_.at(size_t(i)); }
  const std::vector<std::string>& Items() const { return items_; }
  // Letter case ignored, as the platform's lists look up; -1 for none.
  int IndexOf(const std::string& text) const;
  void Add(const std::string& text, intptr_t object = 0);
  void Insert(int index, const std::string& text, intptr_t object = 0);
  void Delete(int index);
  void Set(int index, const std::string& text);
  void Clear();
  void Assign(const std::vector<std::string>& texts);
  void Sort();  // Czech order, letter case ignored

private:
  std::vector<std::string> items_;
  std::vector<intptr_t> objects_;
};

// A group of radio buttons given as a list of captions.
class TRadioGroup : public TWinControl {
public:
  explicit TRadioGroup(TComponent* owner);
  const TStrings& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);
  int ItemIndex() const { return item_index_; }
  // A new index clicks the group.
  void SetItemIndex(int index);
  bool UserSelect(int index);
  int Columns = 1;

private:
  TStrings items_;
  int item_index_ = -1;
};

// The items of a combo box or a list box, with the chosen one.
class TItemsControl : public TControl {
public:
  explicit TItemsControl(TComponent* owner) : TControl(owner) {}
  const TStrings& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);
  void AddItem(const std::string& text, intptr_t object = 0);
  void ClearItems();
  int ItemIndex() const { return item_index_; }
  virtual void SetItemIndex(int index);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);

protected:
  virtual void ItemsChanged();
  TStrings items_;
  int item_index_ = -1;
  bool sorted_ = false;
};

enum class TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList };

class TComboBox : public TItemsControl {
public:
  explicit TComboBox(TComponent* owner);
  TComboBoxStyle Style = TComboBoxStyle::csDropDown;
  int DropDownCount = 8;
  // Choosing an item takes its text.
  void SetItemIndex(int index) override;
  // The text typed (only an editable box takes it) or an item chosen by the user.
  bool UserSetText(const std::string& text);
  bool UserSelect(int index);
  // The history rule: the text goes first in the list, once, and is chosen.
  void AddHistory(const std::string& text);
  TNotifyEvent OnChange;

  // The pictures its items show, an item's object number being its picture's index; none
  // (the default): no pictures. The list is the caller's and must outlive the box.
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  // Fired before the list drops down, so a handler may fill it first.
  TNotifyEvent OnDropDown;
  // The user opens the list; false when the box cannot take input.
  bool UserDropDown();

protected:
  void TextChanged() override { Fire(OnChange, *this); }

private:
  TImageList* images_ = nullptr;
};

class TListBox : public TItemsControl {
public:
  explicit TListBox(TComponent* owner);
  bool MultiSelect = false;
  // With MultiSelect: shift and control extend the selection as in a file list.
  bool ExtendedSelect = true;
  // Check boxes beside the items (the check list box).
  bool CheckBoxes = false;
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
  void SetItemIndex(int index) override;
  // The user clicks an item (and its check box, with `check`).
  bool UserSelect(int index, TShiftState shift = 0);
  bool UserClickCheck(int index);
  TNotifyEvent OnClickCheck;

protected:
  void ItemsChanged() override;

private:
  std::vector<bool> selected_;
  std::vector<bool> checked_;
};

// The picture control: a bitmap that a drawing device draws into, shown as it is (or
// stretched to the control). Refresh tells the backend to show the bitmap's pixels anew.
class TImage : public TControl {
public:
  explicit TImage(TComponent* owner);
  TBitmap& Bitmap() { return *bitmap_; }
  const TBitmap& Bitmap() const { return *bitmap_; }
  bool Stretch = false;
  bool Center = false;
  void Refresh();
  int RefreshCount() const { return refreshes_; }

private:
  std::unique_ptr<TBitmap> bitmap_;
  int refreshes_ = 0;
};

// Drags the edge of the control aligned before it on the same side.
class TSplitter : public TControl {
public:
  explicit TSplitter(TComponent* owner);
  int MinSize = 30;
  // The control the splitter resizes, none when it has none.
  TControl* Neighbour() const;
  // Moves the splitter by `delta` pixels to the right (or down); the neighbour keeps at
  // least MinSize. Whether anything moved.
  bool DragBy(int delta);
  TNotifyEvent OnMoved;
};

// A container whose content may be larger than itself.
class TScrollBox : public TWinControl {
public:
  explicit TScrollBox(TComponent* owner);
  bool AutoScroll = true;
  // Whether each scroll bar is shown.
  bool HorzScrollBar = true;
  bool VertScrollBar = true;
  // The extent of the controls on it.
  int ContentWidth() const;
  int ContentHeight() const;
  int ScrollX() const { return scroll_x_; }
  int ScrollY() const { return scroll_y_; }
  // Scrolls within the content; the position stays in range.
  void ScrollTo(int x, int y);

private:
  int scroll_x_ = 0;
  int scroll_y_ = 0;
};

struct TStatusPanel {
  std::string Text;
  int Width = 50;
};

class TStatusBar : public TControl {
public:
  explicit TStatusBar(TComponent* owner);
  const std::vector<TStatusPanel>& Panels() const { return panels_; }
  void AddPanel(const std::string& text, int width);
  void SetPanelText(int index, const std::string& text);
  void SetPanelWidth(int index, int width);
  bool SimplePanel = false;

private:
  std::vector<TStatusPanel> panels_;
};

// A progress gauge: Progress between MinValue and MaxValue, drawn in ForeColor on BackColor.
class TGauge : public TControl {
public:
  explicit TGauge(TComponent* owner);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  int Progress() const { return progress_; }
  void SetMinValue(int value);
  void SetMaxValue(int value);
  // Held within the range.
  void SetProgress(int value);
  TColor ForeColor() const { return fore_; }
  TColor BackColor() const { return back_; }
  void SetForeColor(TColor color);
  void SetBackColor(TColor color);

private:
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
  TColor fore_ = clBlack;
  TColor back_ = clWhite;
};

}  // namespace ulmar
