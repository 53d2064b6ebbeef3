#pragma once
// The object property editor: every published property of an element in three grids (those
// of the element base classes, the class's own, and the event methods), a value edited in
// its grid written back by name; a bad value is refused with the property layer's message,
// and an element-valued property opens a second editor on that element. The editor keeps
// its element by handle: one freed meanwhile leaves the grids empty and is never written.
#include <memory>
#include <string>

#include "model/tools/tool.h"
#include "platform/gui/forms.h"
#include "platform/gui/grids.h"
#include "platform/gui/pages.h"
#include "workbench/explorer/tool_form.h"

namespace ulmar {

class TObjectPropertyEditor;

class TFProp : public TForm {
public:
  explicit TFProp(TObjectPropertyEditor* tool);
  ~TFProp() override;

  TPageControl* PageControl = nullptr;
  TTabSheet* ElementSheet = nullptr;
  TTabSheet* AscSheet = nullptr;
  TTabSheet* MethodSheet = nullptr;
  TStringGrid* sgElementProperties = nullptr;
  TStringGrid* sgAscProperties = nullptr;
  TStringGrid* sgMethods = nullptr;
  TLabel* lbClassName = nullptr;
  TButton* btExplore = nullptr;
  TButton* btZobraz = nullptr;
  TButton* btOwners = nullptr;

  // The grid of the active page, its selected row, and that row's name and value ("" for the
  // header row).
  TStringGrid* ActiveGrid() const;
  int SelRow() const;
  std::string PropName() const;
  std::string PropString() const;

private:
  TStringGrid& MakeGrid(TTabSheet& sheet, const char* name);
  TWeakRef<TObjectPropertyEditor> tool_;
};

class TObjectPropertyEditor : public TTool {
  ULMAR_CLASS(TObjectPropertyEditor, TTool)

  void BeforeDestruction() override;
  TFProp* Form();
  // Fills the grids from the input and shows the form; nothing without an input.
  void DoIt() override;
  // Writes the selected row's value by name (kind 74); an element-valued property opens a
  // second editor instead. The grids are filled anew.
  void EditSelected();
  // The editors opened on element-valued properties.
  TObjectPropertyEditor* LastNested() const { return nested_.Get(); }
  // Kind 74 writes the selected row; kind 1 frees the editor (closing its form posts it).
  void HandleMessage(TUlmarMessage*& message, bool& handled) override;

  static void DescribeProperties(PropertyBuilder<TObjectPropertyEditor>& b);

private:
  void Fill();

  TToolForm<TFProp> form_;
  TWeakRef<TObjectPropertyEditor> nested_;
};

}  // namespace ulmar
