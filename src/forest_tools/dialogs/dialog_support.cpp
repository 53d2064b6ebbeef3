/*
 * Gives the forest dialogs their common steps: finding the area behind an input, turning numbers
 * and colour lists into field text and back, and laying out, checking and running a form. The
 * functions keep no state between calls; the colours live in child lists of the owner. A check
 * hooked on with CheckFieldsOnOk runs when the form that RunDialogForm shows is about to close.
 */
#include "forest_tools/dialogs/dialog_support.h"

#include "geometry/layers/geometry_elements.h"
#include "geometry/shapes/poly_elements.h"
#include "model/values/value_lists.h"
#include "platform/application/user_service.h"
#include "platform/numbers/float_text.h"
#include "shell/forms/form_tools.h"

namespace ulmar {

// A geometry element whose geometry is no area gives none yet still fills `element`, so the result
// tells whether there is an area, not `element`.
TAreaElement* DialogArea(TElement* input, TGeometryElement*& element) {
  element = nullptr;
  if (auto* area = ElementAs<TAreaElement>(input)) return area;
  auto* holder = ElementAs<TGeometryElement>(input);
  if (!holder) return nullptr;
  element = holder;
  return ElementAs<TAreaElement>(holder->GetGeometry());
}

// Four fixed decimals are cut back: 12.5 goes from "12.5000" to "12.5", 3 from "3.0000" over "3."
// to "3", and -0.00001 ends as "-0", which becomes "0".
std::string FormatArea(double value) {
  std::string text = FloatToFixed(value, 4);
  const size_t separator = text.find_first_of(".,");
  if (separator == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.size() == separator + 1) text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

namespace {

// Finds the list or makes it, so even reading a colour can add a child list to the owner.
TIntegerListElement* ColorList(TEntity& owner, const std::string& name) {
  return ElementAs<TIntegerListElement>(
      owner.FindOrCreateElementName(TIntegerListElement::StaticClass(), name));
}

}  // namespace

std::string GetColorListText(TEntity& owner, const std::string& name) {
  TIntegerListElement* list = ColorList(owner, name);
  std::string text;
  for (int i = 0; list && i < list->ElementsCount(); ++i) {
    if (i > 0) text += ',';
    text += IntToStr(list->GetInteger(i));
  }
  return text;
}

void SetColorListText(TEntity& owner, const std::string& name, const std::string& text) {
  TIntegerListElement* list = ColorList(owner, name);
  if (!list) return;
  if (!text.empty()) {
    // A refused text leaves the colours as they were.
    ElementPtr<TIntegerListElement> trial(New<TIntegerListElement>());
    // A bad part raises here, on a throwaway list, before FreeAll has emptied the real one.
    trial->SetValuesString(text);
  }
  list->FreeAll();
  if (!text.empty()) list->SetValuesString(text);
}

int32_t ColorListEntry(TEntity& owner, const std::string& name, int64_t index) {
  TIntegerListElement* list = ColorList(owner, name);
  if (!list || index < 0 || index >= list->ElementsCount()) return 0;
  return list->GetInteger(static_cast<int>(index));
}

}  // namespace ulmar

namespace ulmar {

int32_t RunDialogForm(TUlmarDialog& dialog, int32_t results) {
  TULMARForm* form = dialog.Form();
  if (!form) return 0;
  const TWeakRef<TUlmarDialog> self = &dialog;
  const int answer = form->ShowModal();
  if (!self.Get()) return 0;  // a script of the dialog freed it
  // With `results` 4, answer 3 stays 3 while 7 becomes 2; 0 is kept for a missing form or dialog.
  return answer >= 1 && answer <= results ? answer : 2;
}

bool ReadIntegerField(const std::string& text, int64_t min, int64_t max, int32_t& value) {
  int64_t number = 0;
  // `value` is written only on success. The test runs in 64 bits, so `min` and `max` must fit
  // int32_t for the cast to keep the number.
  if (!TryStrToInt(text, number) || number < min || number > max) return false;
  value = static_cast<int32_t>(number);
  return true;
}

}  // namespace ulmar

namespace ulmar {

TLabel* PlaceLabel(TWinControl& parent, int left, int top, const std::string& text, int width) {
  return PlaceControl<TLabel>(parent, "", left, top, width, 14, text);
}

void CheckFieldsOnOk(TForm& form, std::function<TControl*(std::string& reason)> refused) {
  // The handler lives with the form.
  form.OnCloseQuery = [&form, refused = std::move(refused)](TComponent&, bool& canClose) {
    std::string reason;
    // Cancel and the other answers close unchecked, so a bad entry cannot hold the user in the
    // form.
    if (form.ModalResult() != mrOk) return;
    if (TControl* field = refused(reason)) {
      ShowError(reason);
      field->SetFocus();
      canClose = false;
    }
  };
}

void EnterMovesTo(TControl* from, TControl* to) {
  from->OnKeyDown = [to](TComponent&, uint16_t& key, TShiftState) {
    if (key == VK_RETURN) to->SetFocus(), key = 0;
  };
}

}  // namespace ulmar
