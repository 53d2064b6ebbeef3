/*
 * Shows the properties of one element as name and value rows in three grids and writes an edited
 * value back. The form's handlers only post messages through the tool: HandleMessage turns
 * tm_EditProperty into EditSelected, and tm_EndTask into the end of an editor. EditSelected takes
 * the name and text of the active grid's selected row, finds the property by name in the input's
 * class and, after a write or a refusal, has Fill read everything again. An element-valued
 * property opens a nested editor, which this one owns and frees when its end is reported.
 */
#include "workbench/explorer/property_editor.h"

#include "model/classes/class_info.h"
#include "model/classes/published_property.h"
#include "model/core/class_registry.h"
#include "model/core/element_handles.h"
#include "model/core/message_kinds.h"
#include "model/core/property_text.h"
#include "model/core/ulmar_message.h"
#include "platform/application/user_service.h"

namespace ulmar {

ULMAR_DEFINE_CLASS(TObjectPropertyEditor, "t_Explorer")

namespace {

// The nearest element base class of the element, in the order the editor names them.
const ClassInfo* ElementBase(const TElement& element) {
  // The first class found wins, so the order of the names decides which base an element gets. A
  // name the registry does not know is skipped.
  for (const char* name :
       {"TOwnerEntity", "TNameEntity", "TEntity", "TOwnerElement", "TNameElement", "TElement"})
    if (const ClassInfo* base = GetUlmarClass(name);
        base && element.ClassType()->InheritsFrom(base))
      return base;
  // Without a base, Fill counts no base properties and hides the first page.
  return nullptr;
}

// The text of a property: an element-valued one by the element's name, "nil" for none.
std::string ValueText(TElement& element, const PropInfo& info) {
  // Every kind but tkClass has a text of its own, asked for by name. An element-valued property is
  // read through its getter, and without one it shows as empty, not as "nil".
  if (info.Kind != tkClass) return element.GetPropertyStringByName(info.Name);
  if (!info.Get) return {};
  const PropValue value = info.Get(element);
  const int32_t* handle = std::get_if<int32_t>(&value);
  // The getter yields a handle, not a pointer. A handle whose element cannot be found ends as
  // "nil", just like a value that holds no handle.
  TElement* target = handle ? ElementByHandle(THandle(*handle)) : nullptr;
  return target ? target->GetName() : "nil";
}

// The property layer's text for a value it would not store but replace.
std::string RefusalOf(const PropInfo& info, const std::string& text) {
  // The text is quoted as typed: "12a" for an integer property gives "'12a' is not a valid integer
  // value". Kinds without a wording of their own are named by their type.
  if (info.Kind == tkInteger || info.Kind == tkInt64)
    return "'" + text + "' is not a valid integer value";
  if (info.Kind == tkFloat) return "'" + text + "' is not a valid floating point value";
  return "'" + text + "' is not a valid " + info.TypeName + " value";
}

void FillGrid(TStringGrid& grid, const std::vector<std::pair<std::string, std::string>>& rows) {
  // Row 0 is the header, so pair i goes to row i + 1: two pairs make three rows, and none leaves
  // the header alone.
  grid.SetRowCount(int(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    grid.SetCell(0, int(i) + 1, rows[i].first);
    grid.SetCell(1, int(i) + 1, rows[i].second);
  }
}

}  // namespace

TFProp::TFProp(TObjectPropertyEditor* tool) : tool_(tool) {
  SetName("FProp");
  SetCaption("Properties");
  SetBounds(0, 0, 360, 420);
  lbClassName = &Create<TLabel>("lbClassName");
  lbClassName->SetAlign(TAlign::alTop);
  lbClassName->SetHeight(20);
  auto& buttons = Create<TPanel>("Buttons");
  buttons.SetAlign(TAlign::alBottom);
  buttons.SetHeight(32);
  buttons.SetCaption("");
  auto button = [&](const char* name, const char* caption, int left, int32_t code) {
    TButton& b = buttons.Create<TButton>(name);
    b.SetCaption(caption);
    b.SetBounds(left, 4, 80, 24);
    // The input is asked for at the click, not when the button is made, so the message carries the
    // element the editor has by then. With the tool or its input gone the click does nothing.
    b.OnClick = [this, code](TComponent&) {
      TObjectPropertyEditor* editor = tool_.Get();
      if (TElement* element = editor ? editor->GetInput() : nullptr)
        editor->PostMsg(code, nullptr, element, false);
    };
    return &b;
  };
  btExplore = button("btExplore", "Model", 4, tm_Explore);
  btZobraz = button("btZobraz", "Zobraz", 88, tm_AddView);
  btOwners = button("btOwners", "Vlastníci", 172, tm_ExploreOwners);
  PageControl = &Create<TPageControl>("PageControl");
  PageControl->SetAlign(TAlign::alClient);
  ElementSheet = &PageControl->Create<TTabSheet>("ElementSheet");
  ElementSheet->SetCaption("El.vlastnosti");
  AscSheet = &PageControl->Create<TTabSheet>("AscSheet");
  AscSheet->SetCaption("Vlastnosti");
  MethodSheet = &PageControl->Create<TTabSheet>("MethodSheet");
  MethodSheet->SetCaption("Metody");
  sgElementProperties = &MakeGrid(*ElementSheet, "sgElementProperties");
  sgAscProperties = &MakeGrid(*AscSheet, "sgAscProperties");
  sgMethods = &MakeGrid(*MethodSheet, "sgMethods");
  // Closing does not free anything here. It posts tm_EndTask to the editor, which asks its owners
  // to free it, and the form goes with the tool.
  OnClose = [this](TComponent&, TCloseAction&) {
    if (TObjectPropertyEditor* editor = tool_.Get())
      editor->PostMsg(tm_EndTask, editor, nullptr, false);
  };
}

TFProp::~TFProp() { BeginDestroy(); }

TStringGrid& TFProp::MakeGrid(TTabSheet& sheet, const char* name) {
  auto& grid = sheet.Create<TStringGrid>(name);
  grid.SetAlign(TAlign::alClient);
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.FixedCols = 0;
  grid.FixedRows = 1;
  grid.Options |= goEditing;
  grid.SetColWidth(0, 130);
  grid.SetColWidth(1, 200);
  grid.SetCell(0, 0, "Vlastnost");
  grid.SetCell(1, 0, "Hodnota");
  // The names cannot be selected, only the values.
  grid.OnSelectCell = [](TComponent&, int col, int, bool& can) { can = col != 0; };
  // Double click and Enter share this handler. Text typed into a cell stays in the grid until one
  // of them posts tm_EditProperty, and the next Fill overwrites it otherwise.
  auto post = [this](TComponent&) {
    if (TObjectPropertyEditor* editor = tool_.Get())
      editor->PostMsg(tm_EditProperty, editor, nullptr, false);
  };
  grid.OnDblClick = post;
  grid.OnKeyDown = [post](TComponent& sender, uint16_t& key, TShiftState) {
    if (key == VK_RETURN) post(sender);
  };
  return grid;
}

// The third grid is also the answer when no page is active, so callers need no null check.
TStringGrid* TFProp::ActiveGrid() const {
  TTabSheet* page = PageControl->ActivePage();
  if (page == ElementSheet) return sgElementProperties;
  if (page == MethodSheet) return sgMethods;
  return sgAscProperties;
}

int TFProp::SelRow() const { return ActiveGrid()->Row(); }

// The header row and a row outside the grid both give "", which EditSelected takes as nothing to
// edit.
std::string TFProp::PropName() const {
  const int row = SelRow();
  return row > 0 && row < ActiveGrid()->RowCount() ? ActiveGrid()->Cell(0, row) : std::string();
}

std::string TFProp::PropString() const {
  const int row = SelRow();
  return row > 0 && row < ActiveGrid()->RowCount() ? ActiveGrid()->Cell(1, row) : std::string();
}

// ---- the tool ----

void TObjectPropertyEditor::DescribeProperties(PropertyBuilder<TObjectPropertyEditor>& b) {
  DescribeFormPlacement(b);
}

TFProp* TObjectPropertyEditor::Form() { return form_.Get(this); }

void TObjectPropertyEditor::BeforeDestruction() {
  // The form goes first, while the tool that its handlers refer to still exists.
  form_.Free();
  inherited::BeforeDestruction();
}

void TObjectPropertyEditor::Fill() {
  TFProp* form = Form();
  TElement* input = GetInput();
  std::vector<std::pair<std::string, std::string>> base, own, methods;
  if (input) {
    const ClassInfo* base_class = ElementBase(*input);
    // The split goes by position and relies on the base class's properties standing first in the
    // derived class's list. With 4 base properties out of 7, indices 0 to 3 go to the first grid
    // and 4 to 6 to the other two. An event method among the first 4 stays in the first grid.
    const size_t base_count = base_class ? base_class->Properties().size() : 0;
    const auto& properties = input->ClassType()->Properties();
    // Holds the name of the property being read, so that the message can tell which one threw. The
    // exception ends the loop, and the rows read before it are still shown.
    std::string reading;
    try {
      for (size_t i = 0; i < properties.size(); ++i) {
        const PropInfo& info = *properties[i];
        reading = info.Name;
        auto row = std::make_pair(info.Name, ValueText(*input, info));
        if (i < base_count)
          base.push_back(std::move(row));
        else if (info.Kind == tkMethod)
          methods.push_back(std::move(row));
        else
          own.push_back(std::move(row));
      }
    } catch (const Exception&) {
      ShowMessage("Error filling property form (" + reading + ")");
    }
    form->lbClassName->SetCaption(input->ClassName() + " : " + input->GetName());
    form->ElementSheet->SetTabVisible(base_class != nullptr);
    if (base_class) form->ElementSheet->SetCaption(base_class->Name());
  } else {
    form->lbClassName->SetCaption("");
  }
  // Reached without an input too: the lists are then empty, and the grids are cut down to their
  // headers.
  FillGrid(*form->sgElementProperties, base);
  FillGrid(*form->sgAscProperties, own);
  FillGrid(*form->sgMethods, methods);
}

void TObjectPropertyEditor::DoIt() {
  if (!GetInput()) return;
  Fill();
  Form()->Show();
}

void TObjectPropertyEditor::EditSelected() {
  TFProp* form = Form();
  TElement* input = GetInput();
  const std::string name = form->PropName();
  if (!input) {
    Fill();  // the element is gone: nothing to show or write
    return;
  }
  if (name.empty()) return;
  const ClassInfo* cls = input->ClassType();
  // The property is looked up by name because a row number says nothing about its index: the
  // properties are spread over three grids.
  const int index = cls->PropertyIndex(name);
  const PropInfo* info = index >= 0 ? cls->Properties()[size_t(index)] : nullptr;
  // The cell's text is not used for an element-valued property. If the handle finds an element an
  // editor opens on it, otherwise nothing happens.
  if (info && info->Kind == tkClass) {
    const PropValue value = info->Get ? info->Get(*input) : PropValue();
    const int32_t* handle = std::get_if<int32_t>(&value);
    if (TElement* target = handle ? ElementByHandle(THandle(*handle)) : nullptr) {
      auto* nested = New<TObjectPropertyEditor>();
      // Ownership is what lets HandleMessage find the nested editor with IndexOf and free it.
      // nested_ only refers to the one opened last.
      AddElement(nested);
      nested->SetInput(target);
      nested->DoIt();
      nested_ = nested;
    }
    return;
  }
  // The text is checked before the write, so a refused one never reaches SetPropByString.
  const std::string text = form->PropString();
  if (info && !PropertyTakesText(*info, text))
    ShowMessage(RefusalOf(*info, text));
  else if (info)
    SetPropByString(input, info, text);
  // Runs after a refusal as well, so the grid goes back to the value the element really holds.
  Fill();
}

void TObjectPropertyEditor::HandleMessage(TUlmarMessage*& message, bool& handled) {
  if (message && message->Message == tm_EditProperty) {
    EditSelected();
    handled = true;
    return;
  }
  if (message && message->Message == tm_EndTask) {
    // Its own end is asked of its owners, which free it (the main tool, or the editor that
    // opened it); the end of an editor it opened it does itself.
    handled = true;
    // An end reported by a sender that is neither this editor nor one it owns is dropped, though
    // still marked as handled.
    TElement* sender = message->Sender.Get();
    if (!sender || sender == this)
      PostMsgToOwners(tm_EndTask, nullptr, false);
    else if (IndexOf(sender) >= 0)
      FreeElement(sender);
    return;
  }
  inherited::HandleMessage(message, handled);
}

}  // namespace ulmar
